#pragma once
// The process-wide front of OpenGL ES 2.0. Compiles each shader file once, links each pair once,
// filters redundant program, blend and attribute-array changes, and owns the frame's quad batch.
// All drawing uses client-side vertex arrays on texture unit 0 with the fixed attribute slots
// "Position" 0, "TexCoordinate" 1, "SourceColor" 2. Main thread only, after the context exists.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zel/core/Geometry.h"
#include "zel/render/Material.h"
#include "zel/render/RenderTarget.h"
#include "zel/render/ShaderProgram.h"

namespace zel {

class Renderer {
public:
    static Renderer& instance();

    // Viewport from Screen, default program, blending on, depth test and culling off, the
    // normal blend pair and the clear colour (20/255, 202/255, 237/255, 1).
    void initialize();

    uint32_t useProgram(const std::string& vertexPath, const std::string& fragmentPath);
    void bindProgram(const ShaderProgram& program);
    uint32_t getShader(const std::string& path, uint32_t shaderType);
    uint32_t compileShader(const std::string& path, uint32_t shaderType);
    void setBlendFunc(uint32_t source, uint32_t destination);
    void bindTexture(uint32_t texture);
    void setPositionArray(const void* pointer, int components, int stride);
    void setTexCoordArray(const void* pointer, int components, int stride);
    void setColorArray(const void* pointer, int components, int stride);
    // Orthographic: window pixel (0, 0) -> clip (-1, +1), (W, H) -> (+1, -1).
    Mat4 projection() const;
    // Blend, program, then every uniform the program declares; returns the program name.
    uint32_t applyMaterial(const Material& material);

    RenderTarget batch;

    static constexpr float ClearR = 20.0f / 255.0f;
    static constexpr float ClearG = 202.0f / 255.0f;
    static constexpr float ClearB = 237.0f / 255.0f;

private:
    Renderer();
    struct CompiledShader { uint32_t name; std::string path; };

    std::vector<ShaderProgram> m_programs;
    std::map<std::string, CompiledShader> m_shaders;
    uint32_t m_currentProgram = 0xFFFFFFFFu;
    uint32_t m_blendSrc = 0xFFFFFFFFu;
    uint32_t m_blendDst = 0xFFFFFFFFu;
    bool m_attribEnabled[3] = {false, false, false};
};

}  // namespace zel
