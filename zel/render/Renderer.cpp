#include "zel/render/Renderer.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <vector>

#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"

namespace zel {

namespace {
const char* const kSimpleVertex = "assets/shaders/SimpleVertex.vsh";
const char* const kSimpleFragment = "assets/shaders/SimpleFragment.fsh";
}  // namespace

Renderer& Renderer::instance() {
    static Renderer renderer;
    return renderer;
}

Renderer::Renderer() {
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    Log::print("Max texture size: %d", maxTextureSize);
}

void Renderer::initialize() {
    Log::print("Init renderer");
    glViewport(0, 0, Screen::realWidth, Screen::realHeight);
    useProgram(kSimpleVertex, kSimpleFragment);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(ClearR, ClearG, ClearB, 1.0f);
    Log::print("Renderer initialization complete");
}

uint32_t Renderer::useProgram(const std::string& vertexPath, const std::string& fragmentPath) {
    for (const ShaderProgram& record : m_programs) {
        if (record.vertexPath == vertexPath && record.fragmentPath == fragmentPath) {
            bindProgram(record);
            return record.program;
        }
    }

    const GLuint vertexShader = getShader(vertexPath, GL_VERTEX_SHADER);
    const GLuint fragmentShader = getShader(fragmentPath, GL_FRAGMENT_SHADER);

    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glBindAttribLocation(program, 0, "Position");
    glBindAttribLocation(program, 1, "TexCoordinate");
    glBindAttribLocation(program, 2, "SourceColor");
    glLinkProgram(program);

    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        char log[256] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::alert("%s", log);
        std::exit(1);
    }

    ShaderProgram record;
    record.vertexPath = vertexPath;
    record.fragmentPath = fragmentPath;
    record.program = program;
    record.hasPosition = glGetAttribLocation(program, "Position") == 0;
    record.hasTexCoordinate = glGetAttribLocation(program, "TexCoordinate") == 1;
    record.hasSourceColor = glGetAttribLocation(program, "SourceColor") == 2;

    bindProgram(record);
    m_programs.push_back(record);

    const Mat4 projectionMatrix = projection();
    glUniformMatrix4fv(glGetUniformLocation(program, "Projection"), 1, GL_FALSE, projectionMatrix.m);
    return program;
}

void Renderer::bindProgram(const ShaderProgram& program) {
    if (program.program == m_currentProgram) return;
    glUseProgram(program.program);
    const bool wanted[3] = {program.hasPosition, program.hasTexCoordinate, program.hasSourceColor};
    for (GLuint index = 0; index < 3; ++index) {
        if (m_attribEnabled[index] == wanted[index]) continue;
        if (wanted[index]) {
            glEnableVertexAttribArray(index);
        } else {
            glDisableVertexAttribArray(index);
        }
        m_attribEnabled[index] = wanted[index];
    }
    m_currentProgram = program.program;
}

uint32_t Renderer::getShader(const std::string& path, uint32_t shaderType) {
    auto found = m_shaders.find(path);
    if (found != m_shaders.end()) return found->second.name;
    const uint32_t name = compileShader(path, shaderType);
    m_shaders.emplace(path, CompiledShader{name, path});
    return name;
}

uint32_t Renderer::compileShader(const std::string& path, uint32_t shaderType) {
    Log::print("Compiling shader (creating File object) %s", path.c_str());
    File file(path, true);
    file.open("rb", true);
    // A file that cannot be opened or read is compiled as empty source, which fails below.
    int32_t size = file.size();
    if (size < 0) size = 0;
    std::vector<char> source(size_t(size) + 1, '\0');
    if (size > 0) file.read(source.data(), size);
    source[size_t(size)] = '\0';
    file.close();

    const GLuint shader = glCreateShader(shaderType);
    const GLchar* text = source.data();
    const GLint length = size;
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::alert("Shader error: %s", log);
        std::exit(1);
    }

    Log::print("Shader compiled successfully %s", path.c_str());
    return shader;
}

void Renderer::setBlendFunc(uint32_t source, uint32_t destination) {
    if (source == m_blendSrc && destination == m_blendDst) return;
    glBlendFunc(source, destination);
    m_blendSrc = source;
    m_blendDst = destination;
}

void Renderer::bindTexture(uint32_t texture) { glBindTexture(GL_TEXTURE_2D, texture); }

void Renderer::setPositionArray(const void* pointer, int components, int stride) {
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, stride, pointer);
}

void Renderer::setTexCoordArray(const void* pointer, int components, int stride) {
    glVertexAttribPointer(1, components, GL_FLOAT, GL_FALSE, stride, pointer);
}

void Renderer::setColorArray(const void* pointer, int components, int stride) {
    glVertexAttribPointer(2, components, GL_UNSIGNED_BYTE, GL_TRUE, stride, pointer);
}

Mat4 Renderer::projection() const {
    const float w = float(Screen::realWidth);
    const float h = float(Screen::realHeight);
    Mat4 m = Mat4::identity();
    m[0] = 2.0f / w;
    m[5] = 2.0f / (0.0f - h);
    m[10] = -0.0001f;
    m[12] = -(w + 0.0f) / (w - 0.0f);
    m[13] = -(h + 0.0f) / (0.0f - h);
    m[14] = -0.0f;
    return m;
}

uint32_t Renderer::applyMaterial(const Material& material) {
    switch (material.blendMode) {
        case BlendMode::Normal: setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: setBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case BlendMode::Premultiplied: setBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        default: break;  // an unknown mode leaves the blend state as it is
    }
    const uint32_t program = useProgram(material.vertexShader, material.fragmentShader);
    for (const UniformValue& u : material.uniforms) {
        const GLint location = glGetUniformLocation(program, u.name.c_str());
        if (location == -1) continue;
        const float* v = u.value;
        switch (u.kind) {
            case UniformKind::Float1: glUniform1f(location, v[0]); break;
            case UniformKind::Float2: glUniform2f(location, v[0], v[1]); break;
            case UniformKind::Float3: glUniform3f(location, v[0], v[1], v[2]); break;
            case UniformKind::Float4: glUniform4f(location, v[0], v[1], v[2], v[3]); break;
            case UniformKind::Matrix3: glUniformMatrix3fv(location, 1, GL_FALSE, v); break;
            case UniformKind::Matrix4: glUniformMatrix4fv(location, 1, GL_FALSE, v); break;
        }
    }
    return program;
}

}  // namespace zel
