#pragma once
// How something is drawn: shader pair, texture, blend mode, priority over the owner's children,
// and named uniform values. Held by value by every display object and by the batch.

#include <cstdint>
#include <string>
#include <vector>

#include "zel/core/Geometry.h"
#include "zel/core/InternedString.h"

namespace zel {

enum class BlendMode : int32_t {
    Normal = 0,         // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    Additive = 1,       // GL_SRC_ALPHA, GL_ONE
    Premultiplied = 2,  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    Opaque = 3,         // blending off: the source replaces what is there (opaque layers)
};

enum class UniformKind : int32_t { Float1 = 0, Float2, Float3, Float4, Matrix3, Matrix4 };

struct UniformValue {
    UniformKind kind = UniformKind::Float1;
    InternedString name;  // interned: the renderer keys its cached locations by it
    float value[16] = {};

    int componentCount() const;  // 1, 2, 3, 4, 9 or 16
    // Same name, same kind and every component the kind uses equal.
    bool operator==(const UniformValue& other) const;
};

class Material {
  public:
    Material() = default;
    Material(InternedString vertexShader, InternedString fragmentShader)
        : vertexShader(vertexShader), fragmentShader(fragmentShader) {}
    virtual ~Material() = default;

    // Overwrites the value of an existing entry (its kind stays) or appends a new one.
    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, const Vec2& value);
    void setUniform(const std::string& name, const Vec4& value);
    void setUniform(const std::string& name, const Color& value);
    void setUniform(const std::string& name, const Mat4& value);
    UniformValue* findUniform(const std::string& name);
    const UniformValue* findUniform(const std::string& name) const;

    // Shaders, texture, blend mode and uniforms equal; priority does not take part. The batch
    // compares the material of every quad it receives: the shader paths are interned, so all but
    // the uniform values are single compares, and the uniforms are walked only when there are.
    bool operator==(const Material& other) const {
        return texture == other.texture && blendMode == other.blendMode &&
               vertexShader == other.vertexShader && fragmentShader == other.fragmentShader &&
               uniforms.size() == other.uniforms.size() &&
               (uniforms.empty() || uniformsEqual(other));
    }
    bool operator!=(const Material& other) const { return !(*this == other); }

    // The fields the draw walk reads (texture, priority) come first.
    uint32_t texture = 0;
    BlendMode blendMode = BlendMode::Normal;
    int32_t priority = 0;
    InternedString vertexShader;
    InternedString fragmentShader;
    std::vector<UniformValue> uniforms;

  private:
    UniformValue& entry(const std::string& name, UniformKind kind);
    bool uniformsEqual(const Material& other) const;  // element by element, sizes equal
};

}  // namespace zel
