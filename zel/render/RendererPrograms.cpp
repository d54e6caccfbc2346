// Shader programs: each shader file compiled once, each pair linked once with the fixed attribute
// slots and the window's projection, uniform locations looked up once per program and name, and
// materials applied through them.
#include "zel/render/Renderer.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/render/GlCheck.h"

namespace zel {

// Builds GL programs on first use, binds them and sets their uniforms. useProgram and
// applyMaterial both go through programIndex, which finds or builds the record for a pair of
// paths, and bindProgram, which skips GL calls that would change nothing. uploadUniform also keeps
// what it sends, for recordDraw to copy into a recorded frame. The first failure sets m_failed,
// and programIndex refuses requests while it is set. reloadShaders empties the caches, clears the
// failure and sets m_wholeNext, so the next recorded frame is not compared with one that names
// deleted programs.
void Renderer::reloadShaders() {
    batch.flush();
    for (const ShaderProgram& program : m_programs) ZEL_GL_CHECK(glDeleteProgram(program.program));
    for (const auto& [path, shader] : m_shaders) ZEL_GL_CHECK(glDeleteShader(shader.name));
    m_programs.clear();
    m_shaders.clear();
    m_lastProgram = 0;
    m_currentProgram = Unknown;
    m_wholeNext = true;
    m_failed = false;
    m_failure.clear();
}

// Keeps the first message only. m_failed is a flag of its own because the text may be empty, as
// when the driver gives no link log.
void Renderer::fail(const std::string& message) {
    if (m_failed) return;
    m_failed = true;
    m_failure = message;
}

// Returns the GL name of the bound program, or 0 when none could be had; in that case the program
// bound before stays bound.
uint32_t Renderer::useProgram(InternedString vertexPath, InternedString fragmentPath) {
    flushBatchFirst();
    const size_t index = programIndex(vertexPath, fragmentPath);
    if (index == NoProgram) return 0;
    const ShaderProgram& record = m_programs[index];
    bindProgram(record);
    return record.program;
}

size_t Renderer::programIndex(InternedString vertexPath, InternedString fragmentPath) {
    // After a failure nothing more is built or bound: the run is ending, one message is enough.
    if (m_failed) return NoProgram;
    // Interned paths: equal texts are the same address, so each candidate costs two compares.
    auto matches = [&](const ShaderProgram& record) {
        return record.vertexPath == vertexPath && record.fragmentPath == fragmentPath;
    };
    // Consecutive draws tend to share a program, so the last one found is tried before the list.
    // The size check covers the empty list, where m_lastProgram is 0 but names nothing.
    if (m_lastProgram < m_programs.size() && matches(m_programs[m_lastProgram])) {
        return m_lastProgram;
    }
    for (size_t i = 0; i < m_programs.size(); ++i) {
        if (matches(m_programs[i])) return m_lastProgram = i;
    }

    // Both shaders stay in m_shaders after linking, so another pair that shares one of them does
    // not compile it again.
    const GLuint vertexShader = getShader(vertexPath, GL_VERTEX_SHADER);
    if (vertexShader == 0) return NoProgram;
    const GLuint fragmentShader = getShader(fragmentPath, GL_FRAGMENT_SHADER);
    if (fragmentShader == 0) return NoProgram;

    GLuint program = 0;
    ZEL_GL_CHECK(program = glCreateProgram());
    ZEL_GL_CHECK(glAttachShader(program, vertexShader));
    ZEL_GL_CHECK(glAttachShader(program, fragmentShader));
    // Slots take effect at link time, so they are bound before glLinkProgram. Every program then
    // uses the same three slots, and the array state can carry over from one program to the next.
    ZEL_GL_CHECK(glBindAttribLocation(program, 0, "Position"));
    ZEL_GL_CHECK(glBindAttribLocation(program, 1, "TexCoordinate"));
    ZEL_GL_CHECK(glBindAttribLocation(program, 2, "SourceColor"));
    ZEL_GL_CHECK(glLinkProgram(program));

    GLint linked = 0;
    ZEL_GL_CHECK(glGetProgramiv(program, GL_LINK_STATUS, &linked));
    if (linked == 0) {
        char log[256] = {};
        ZEL_GL_CHECK(glGetProgramInfoLog(program, sizeof log, nullptr, log));
        ZEL_GL_CHECK(glDeleteProgram(program));
        fail(log);
        return NoProgram;
    }

    ShaderProgram record;
    record.vertexPath = vertexPath;
    record.fragmentPath = fragmentPath;
    record.program = program;
    // The name of the matrix that places the vertices comes with the vertex shader; recordDraw
    // needs it to work out where a draw lands. Left empty, the draw counts as covering the whole
    // window or its scissor box.
    if (const auto shader = m_shaders.find(vertexPath); shader != m_shaders.end()) {
        record.positionMatrix = shader->second.positionMatrix;
    }
    // An attribute the linked program does not use reports -1, so its flag stays false and
    // bindProgram turns that slot off.
    GLint location = -1;
    ZEL_GL_CHECK(location = glGetAttribLocation(program, "Position"));
    record.hasPosition = location == 0;
    ZEL_GL_CHECK(location = glGetAttribLocation(program, "TexCoordinate"));
    record.hasTexCoordinate = location == 1;
    ZEL_GL_CHECK(location = glGetAttribLocation(program, "SourceColor"));
    record.hasSourceColor = location == 2;

    // glUniform calls write to the program in use, so the new one is bound before its projection
    // is uploaded below.
    bindProgram(record);
    m_programs.push_back(record);
    m_lastProgram = m_programs.size() - 1;

    // The matrix follows the window size at this moment. GL keeps uniform values in the program
    // across binds, so finding the program again later does not upload it again.
    const Mat4 projectionMatrix = projection();
    const GLint projectionAt = uniformLocation(m_programs.back(), "Projection");
    uploadUniform(m_programs.back(), projectionAt, UniformKind::Matrix4, projectionMatrix.m);
    return m_lastProgram;
}

// A location of -1 is remembered too, so a name the program lacks costs one GL query. recordDraw
// searches this same list for the position matrix, so a matrix is found there only if its location
// was asked for here.
int32_t Renderer::uniformLocation(ShaderProgram& program, InternedString name) {
    for (const ShaderProgram::UniformLocation& known : program.uniformLocations) {
        if (known.name == name) return known.location;
    }
    GLint location = -1;
    ZEL_GL_CHECK(location = glGetUniformLocation(program.program, name.c_str()));
    program.uniformLocations.push_back({name, location});
    return location;
}

// The enabled arrays belong to the context and not to the program, so they are matched to each
// newly bound program. Until m_attribKnown is set the state is unknown and all three slots are
// set; later only those that differ are.
void Renderer::bindProgram(const ShaderProgram& program) {
    if (program.program == m_currentProgram) return;
    ZEL_GL_CHECK(glUseProgram(program.program));
    const bool wanted[3] = {program.hasPosition, program.hasTexCoordinate, program.hasSourceColor};
    for (GLuint index = 0; index < 3; ++index) {
        if (m_attribKnown && m_attribEnabled[index] == wanted[index]) continue;
        if (wanted[index]) {
            ZEL_GL_CHECK(glEnableVertexAttribArray(index));
        } else {
            ZEL_GL_CHECK(glDisableVertexAttribArray(index));
        }
        m_attribEnabled[index] = wanted[index];
    }
    m_attribKnown = true;
    m_currentProgram = program.program;
}

// Returns 0 when compiling failed, and stores nothing for that path. A vertex shader is read a
// second time here, to take the name of its position matrix from the source.
uint32_t Renderer::getShader(const std::string& path, uint32_t shaderType) {
    auto found = m_shaders.find(path);
    if (found != m_shaders.end()) return found->second.name;
    const uint32_t name = compileShader(path, shaderType);
    if (name == 0) return name;
    std::string positionMatrix;
    if (shaderType == GL_VERTEX_SHADER) {
        std::vector<uint8_t> bytes;
        // Just compiled from this file; should it fail now, no matrix is known (empty).
        (void)readWholeFile(path, true, bytes, FileCap::Shader);
        positionMatrix = positionMatrixOf(std::string(bytes.begin(), bytes.end()));
    }
    m_shaders.emplace(path, CompiledShader{name, path, positionMatrix});
    return name;
}

uint32_t Renderer::compileShader(const std::string& path, uint32_t shaderType) {
    Log::print("Compiling shader (creating File object) %s", path.c_str());
    // A file that cannot be opened, read or is too large is compiled as empty source, which
    // fails below.
    std::vector<uint8_t> bytes;
    (void)readWholeFile(path, true, bytes, FileCap::Shader);  // its error is logged already
    // The size is taken before the terminator is added, so GL gets exactly the file's bytes. The
    // extra byte also gives an empty file a buffer to point at.
    std::vector<char> source(bytes.begin(), bytes.end());
    const GLint size = static_cast<GLint>(source.size());
    source.push_back('\0');

    GLuint shader = 0;
    ZEL_GL_CHECK(shader = glCreateShader(shaderType));
    const GLchar* text = source.data();
    const GLint length = size;
    ZEL_GL_CHECK(glShaderSource(shader, 1, &text, &length));
    ZEL_GL_CHECK(glCompileShader(shader));

    GLint compiled = 0;
    ZEL_GL_CHECK(glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled));
    // The log is read before the shader is deleted, since deleting it takes the log along. Text
    // beyond 2047 characters is cut off.
    if (compiled == 0) {
        char log[2048] = {};
        ZEL_GL_CHECK(glGetShaderInfoLog(shader, sizeof log, nullptr, log));
        ZEL_GL_CHECK(glDeleteShader(shader));
        fail(std::string("Shader error: ") + log);
        return 0;
    }

    Log::print("Shader compiled successfully %s", path.c_str());
    return shader;
}

// Sets the blend state before looking for the program, so it has changed even when 0 is returned.
// The program is bound before the uniforms go out, because uploadUniform writes to the program in
// use.
uint32_t Renderer::applyMaterial(const Material& material) {
    flushBatchFirst();
    switch (material.blendMode) {
        case BlendMode::Normal:
            setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            setBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            setBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Opaque:
            setBlending(false);
            break;
        default:
            break;  // an unknown mode leaves the blend state as it is
    }
    const size_t index = programIndex(material.vertexShader, material.fragmentShader);
    if (index == NoProgram) return 0;
    // The reference stays good through the loop: binding and uniform lookups add nothing to
    // m_programs.
    ShaderProgram& program = m_programs[index];
    bindProgram(program);
    for (const UniformValue& u : material.uniforms) {
        const GLint location = uniformLocation(program, u.name);
        if (location == -1) continue;
        uploadUniform(program, location, u.kind, u.value);
    }
    return program.program;
}

// The given program must be the one in use. The value is kept after the upload because GL is not
// asked for it again when a draw is recorded.
void Renderer::uploadUniform(ShaderProgram& program, int32_t location, UniformKind kind,
                             const float* v) {
    if (location == -1) return;
    switch (kind) {
        case UniformKind::Float1:
            ZEL_GL_CHECK(glUniform1f(location, v[0]));
            break;
        case UniformKind::Float2:
            ZEL_GL_CHECK(glUniform2f(location, v[0], v[1]));
            break;
        case UniformKind::Float3:
            ZEL_GL_CHECK(glUniform3f(location, v[0], v[1], v[2]));
            break;
        case UniformKind::Float4:
            ZEL_GL_CHECK(glUniform4f(location, v[0], v[1], v[2], v[3]));
            break;
        case UniformKind::Matrix3:
            ZEL_GL_CHECK(glUniformMatrix3fv(location, 1, GL_FALSE, v));
            break;
        case UniformKind::Matrix4:
            ZEL_GL_CHECK(glUniformMatrix4fv(location, 1, GL_FALSE, v));
            break;
    }
    // Relies on Float1 to Float4 being numbered 0 to 3: Float3 gives 2 + 1 = 3 floats. A new kind
    // needs its own case here, or the wrong number is copied.
    const size_t components = kind == UniformKind::Matrix4   ? 16
                              : kind == UniformKind::Matrix3 ? 9
                                                             : size_t(kind) + 1;
    ShaderProgram::UniformSet* kept = nullptr;
    for (ShaderProgram::UniformSet& known : program.values) {
        if (known.location == location) kept = &known;
    }
    if (!kept) {
        program.values.push_back(ShaderProgram::UniformSet{location, kind, {}});
        kept = &program.values.back();
    }
    // One entry per location, overwritten by each upload, so the list holds the latest values and
    // not a history.
    kept->kind = kind;
    std::copy(v, v + components, kept->value);
}
}  // namespace zel
