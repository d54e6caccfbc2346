#include "zel/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "zel/core/Assert.h"
#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/render/GlCheck.h"

namespace zel {

namespace {
const char* const kSimpleVertex = "assets/shaders/SimpleVertex.vsh";
const char* const kSimpleFragment = "assets/shaders/SimpleFragment.fsh";

// The renderer while it exists, for the calls that must not create it.
Renderer* liveRenderer = nullptr;
uint32_t contextsMadeCurrent = 0;

}  // namespace

Renderer& Renderer::instance() {
    static Renderer renderer;
    return renderer;
}

Renderer::Renderer() {
    GLint maxTextureSize = 0;
    ZEL_GL_CHECK(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize));
    Log::print("Max texture size: %d", maxTextureSize);
    m_attribKnown = true;  // a context starts with every array disabled
    liveRenderer = this;
}

Renderer::~Renderer() { liveRenderer = nullptr; }

void Renderer::contextMadeCurrent() {
    ++contextsMadeCurrent;
    if (liveRenderer) liveRenderer->forgetContext();
}

uint32_t Renderer::contextGeneration() { return contextsMadeCurrent; }

void Renderer::forgetContext() {
    m_programs.clear();
    m_shaders.clear();
    m_lastProgram = 0;
    m_currentProgram = Unknown;
    m_blendSrc = m_blendDst = Unknown;
    m_boundTexture = Unknown;
    m_unpackAlignment = -1;
    m_attribKnown = false;
    m_scissors.clear();
    m_scissorKnown = false;
    m_blending = -1;
    m_pendingClear = 0;
    m_framebuffers.clear();
    batch.vertices.clear();
    batch.material = Material();
    m_recording = false;
    m_wholeNext = true;
    m_textureVersions.clear();
    m_pictureRows.clear();
}

void Renderer::reloadShaders() {
    batch.flush();
    for (const ShaderProgram& program : m_programs) ZEL_GL_CHECK(glDeleteProgram(program.program));
    for (const auto& [path, shader] : m_shaders) ZEL_GL_CHECK(glDeleteShader(shader.name));
    m_programs.clear();
    m_shaders.clear();
    m_lastProgram = 0;
    m_currentProgram = Unknown;
    m_wholeNext = true;
}

void Renderer::initialize() {
    Log::print("Init renderer");
    ZEL_GL_CHECK(glViewport(0, 0, Screen::realWidth, Screen::realHeight));
    useProgram(kSimpleVertex, kSimpleFragment);
    ZEL_GL_CHECK(glEnable(GL_BLEND));
    m_blending = 1;
    ZEL_GL_CHECK(glDisable(GL_DEPTH_TEST));
    ZEL_GL_CHECK(glDisable(GL_CULL_FACE));
    setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setClearColor(ClearR, ClearG, ClearB, 1.0f);
    Log::print("Renderer initialization complete");
}

void Renderer::resizeViewport() {
    ZEL_GL_CHECK(glViewport(0, 0, Screen::realWidth, Screen::realHeight));
    // Each program got the projection when it was linked; they all get the new one.
    const Mat4 projectionMatrix = projection();
    const uint32_t current = m_currentProgram;
    for (ShaderProgram& program : m_programs) {
        bindProgram(program);
        const GLint projectionAt = uniformLocation(program, "Projection");
        uploadUniform(program, projectionAt, UniformKind::Matrix4, projectionMatrix.m);
    }
    for (const ShaderProgram& program : m_programs) {
        if (program.program == current) bindProgram(program);
    }
    m_wholeNext = true;
}

void Renderer::clearOutside(const Rect& box) {
    // The frame's own clear first, or it would come after the bars and cover them.
    if (m_framebuffers.empty()) beforeDraw();
    // Whole pixels: a pixel belongs to the box when its centre lies inside.
    const float w = static_cast<float>(Screen::realWidth);
    const float h = static_cast<float>(Screen::realHeight);
    auto edge = [](float at, float limit) { return std::clamp(std::round(at), 0.0f, limit); };
    const float left = edge(box.x, w);
    const float right = std::max(left, edge(box.x + box.width, w));
    const float top = edge(box.y, h);
    const float bottom = std::max(top, edge(box.y + box.height, h));
    // Scissor boxes count rows from the bottom: left, right, then the bands above and below.
    const Rect bars[] = {
        {0.0f, 0.0f, left, h},
        {right, 0.0f, w - right, h},
        {left, h - top, right - left, top},
        {left, 0.0f, right - left, h - bottom},
    };
    setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const Rect& bar : bars) {
        if (bar.width < 1.0f || bar.height < 1.0f) continue;
        pushScissor(bar);
        issueClear(GL_COLOR_BUFFER_BIT, false);
        popScissor();
    }
    setClearColor(ClearR, ClearG, ClearB, 1.0f);
}

uint32_t Renderer::useProgram(InternedString vertexPath, InternedString fragmentPath) {
    flushBatchFirst();
    const ShaderProgram& record = m_programs[programIndex(vertexPath, fragmentPath)];
    bindProgram(record);
    return record.program;
}

size_t Renderer::programIndex(InternedString vertexPath, InternedString fragmentPath) {
    // Interned paths: equal texts are the same address, so each candidate costs two compares.
    auto matches = [&](const ShaderProgram& record) {
        return record.vertexPath == vertexPath && record.fragmentPath == fragmentPath;
    };
    if (m_lastProgram < m_programs.size() && matches(m_programs[m_lastProgram])) {
        return m_lastProgram;
    }
    for (size_t i = 0; i < m_programs.size(); ++i) {
        if (matches(m_programs[i])) return m_lastProgram = i;
    }

    const GLuint vertexShader = getShader(vertexPath, GL_VERTEX_SHADER);
    const GLuint fragmentShader = getShader(fragmentPath, GL_FRAGMENT_SHADER);

    GLuint program = 0;
    ZEL_GL_CHECK(program = glCreateProgram());
    ZEL_GL_CHECK(glAttachShader(program, vertexShader));
    ZEL_GL_CHECK(glAttachShader(program, fragmentShader));
    ZEL_GL_CHECK(glBindAttribLocation(program, 0, "Position"));
    ZEL_GL_CHECK(glBindAttribLocation(program, 1, "TexCoordinate"));
    ZEL_GL_CHECK(glBindAttribLocation(program, 2, "SourceColor"));
    ZEL_GL_CHECK(glLinkProgram(program));

    GLint linked = 0;
    ZEL_GL_CHECK(glGetProgramiv(program, GL_LINK_STATUS, &linked));
    if (linked == 0) {
        char log[256] = {};
        ZEL_GL_CHECK(glGetProgramInfoLog(program, sizeof log, nullptr, log));
        Log::alert("%s", log);
        std::exit(1);
    }

    ShaderProgram record;
    record.vertexPath = vertexPath;
    record.fragmentPath = fragmentPath;
    record.program = program;
    if (const auto shader = m_shaders.find(vertexPath); shader != m_shaders.end()) {
        record.positionMatrix = shader->second.positionMatrix;
    }
    GLint location = -1;
    ZEL_GL_CHECK(location = glGetAttribLocation(program, "Position"));
    record.hasPosition = location == 0;
    ZEL_GL_CHECK(location = glGetAttribLocation(program, "TexCoordinate"));
    record.hasTexCoordinate = location == 1;
    ZEL_GL_CHECK(location = glGetAttribLocation(program, "SourceColor"));
    record.hasSourceColor = location == 2;

    bindProgram(record);
    m_programs.push_back(record);
    m_lastProgram = m_programs.size() - 1;

    const Mat4 projectionMatrix = projection();
    const GLint projectionAt = uniformLocation(m_programs.back(), "Projection");
    uploadUniform(m_programs.back(), projectionAt, UniformKind::Matrix4, projectionMatrix.m);
    return m_lastProgram;
}

int32_t Renderer::uniformLocation(ShaderProgram& program, InternedString name) {
    for (const ShaderProgram::UniformLocation& known : program.uniformLocations) {
        if (known.name == name) return known.location;
    }
    GLint location = -1;
    ZEL_GL_CHECK(location = glGetUniformLocation(program.program, name.c_str()));
    program.uniformLocations.push_back({name, location});
    return location;
}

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

uint32_t Renderer::getShader(const std::string& path, uint32_t shaderType) {
    auto found = m_shaders.find(path);
    if (found != m_shaders.end()) return found->second.name;
    const uint32_t name = compileShader(path, shaderType);
    std::string positionMatrix;
    if (shaderType == GL_VERTEX_SHADER) {
        std::vector<uint8_t> bytes;
        readWholeFile(path, true, bytes, FileCap::Shader);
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
    readWholeFile(path, true, bytes, FileCap::Shader);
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
    if (compiled == 0) {
        char log[2048] = {};
        ZEL_GL_CHECK(glGetShaderInfoLog(shader, sizeof log, nullptr, log));
        Log::alert("Shader error: %s", log);
        std::exit(1);
    }

    Log::print("Shader compiled successfully %s", path.c_str());
    return shader;
}

void Renderer::setBlending(bool enabled) {
    flushBatchFirst();
    const int wanted = enabled ? 1 : 0;
    if (m_blending == wanted) return;
    if (enabled) {
        ZEL_GL_CHECK(glEnable(GL_BLEND));
    } else {
        ZEL_GL_CHECK(glDisable(GL_BLEND));
    }
    m_blending = wanted;
}

void Renderer::setBlendFunc(uint32_t source, uint32_t destination) {
    flushBatchFirst();
    // Only an opaque material switches blending off; every blend request switches it on again.
    if (m_blending == 0) setBlending(true);
    if (source == m_blendSrc && destination == m_blendDst) return;
    ZEL_GL_CHECK(glBlendFunc(source, destination));
    m_blendSrc = source;
    m_blendDst = destination;
}

void Renderer::bindTexture(uint32_t texture) {
    flushBatchFirst();
    if (texture == m_boundTexture) return;
    ZEL_GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    m_boundTexture = texture;
}

void Renderer::deleteTexture(uint32_t texture) {
    if (texture == 0) return;
    if (liveRenderer) liveRenderer->flushBatchFirst();
    const GLuint name = texture;
    ZEL_GL_CHECK(glDeleteTextures(1, &name));
    textureChanged(texture);  // the name may come back for other pixels
    if (liveRenderer && liveRenderer->m_boundTexture == texture) liveRenderer->m_boundTexture = 0;
}

void Renderer::textureChanged(uint32_t texture) {
    if (!liveRenderer || texture == 0) return;
    for (auto& [name, version] : liveRenderer->m_textureVersions) {
        if (name == texture) {
            ++version;
            return;
        }
    }
    liveRenderer->m_textureVersions.emplace_back(texture, 1u);
}

void Renderer::setUnpackAlignment(int32_t alignment) {
    flushBatchFirst();
    if (alignment == m_unpackAlignment) return;
    ZEL_GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, alignment));
    m_unpackAlignment = alignment;
}

void Renderer::pushScissor(const Rect& box) {
    Rect wanted = box;
    if (wanted.width < 0.0f) {
        wanted.x += wanted.width;
        wanted.width = -wanted.width;
    }
    if (wanted.height < 0.0f) {
        wanted.y += wanted.height;
        wanted.height = -wanted.height;
    }
    if (!m_scissors.empty()) {
        const ScissorBox& outer = m_scissors.back();
        const Rect inForce{float(outer.x), float(outer.y), float(outer.width), float(outer.height)};
        wanted = inForce.intersection(wanted);
    }
    const ScissorBox set{truncateToInt(wanted.x), truncateToInt(wanted.y),
                         std::max(0, truncateToInt(wanted.width)),
                         std::max(0, truncateToInt(wanted.height))};
    if (m_scissors.empty()) {
        ZEL_GL_CHECK(glEnable(GL_SCISSOR_TEST));
        m_scissorKnown = true;
        ZEL_GL_CHECK(glScissor(set.x, set.y, set.width, set.height));
    } else if (set != m_scissors.back()) {
        ZEL_GL_CHECK(glScissor(set.x, set.y, set.width, set.height));
    }
    m_scissors.push_back(set);
}

void Renderer::popScissor() {
    if (!ZEL_VERIFY(!m_scissors.empty(), "popScissor without a matching pushScissor")) return;
    const ScissorBox leaving = m_scissors.back();
    m_scissors.pop_back();
    if (m_scissors.empty()) {
        ZEL_GL_CHECK(glDisable(GL_SCISSOR_TEST));
        return;
    }
    const ScissorBox& outer = m_scissors.back();
    if (outer != leaving) ZEL_GL_CHECK(glScissor(outer.x, outer.y, outer.width, outer.height));
}

void Renderer::setPositionArray(const void* pointer, int components, int stride) {
    flushBatchFirst();
    ZEL_GL_CHECK(glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, stride, pointer));
    m_arrays[0] = ArraySource{pointer, components, GL_FLOAT, false, stride};
}

void Renderer::setTexCoordArray(const void* pointer, int components, int stride) {
    flushBatchFirst();
    ZEL_GL_CHECK(glVertexAttribPointer(1, components, GL_FLOAT, GL_FALSE, stride, pointer));
    m_arrays[1] = ArraySource{pointer, components, GL_FLOAT, false, stride};
}

void Renderer::setColorArray(const void* pointer, int components, int stride) {
    flushBatchFirst();
    ZEL_GL_CHECK(glVertexAttribPointer(2, components, GL_UNSIGNED_BYTE, GL_TRUE, stride, pointer));
    m_arrays[2] = ArraySource{pointer, components, GL_UNSIGNED_BYTE, true, stride};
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

void Renderer::beginFrame(uint32_t clearMask, int32_t framebufferWidth,
                          int32_t framebufferHeight) {
    m_pendingClear = clearMask;
    m_frameWidth = framebufferWidth;
    m_frameHeight = framebufferHeight;
    if (m_tracking && m_framebuffers.empty()) {
        m_recording = true;
        FrameRecorder& frame = recordingFrame();
        frame.clear();
        frame.width = framebufferWidth > 0 ? framebufferWidth : Screen::realWidth;
        frame.height = framebufferHeight > 0 ? framebufferHeight : Screen::realHeight;
        frame.generation = contextsMadeCurrent;
    }
}

void Renderer::endFrame() {
    batch.flush();
    if (m_framebuffers.empty()) beforeDraw();
    if (m_recording) {
        finishRecording();
    } else {
        m_damage.reset(m_frameWidth > 0 ? m_frameWidth : Screen::realWidth,
                       m_frameHeight > 0 ? m_frameHeight : Screen::realHeight);
        m_damage.addWhole();
    }
}

void Renderer::beforeDraw() {
    if (m_pendingClear == 0 || !m_framebuffers.empty()) return;
    const uint32_t mask = m_pendingClear;
    m_pendingClear = 0;
    if (recordingWindow()) {
        issueClear(mask, true);
        return;
    }
    // The clear is for the whole window, whatever box the first draw is clipped to.
    if (!m_scissors.empty()) ZEL_GL_CHECK(glDisable(GL_SCISSOR_TEST));
    ZEL_GL_CHECK(glClear(mask));
    if (!m_scissors.empty()) ZEL_GL_CHECK(glEnable(GL_SCISSOR_TEST));
}

void Renderer::clearColour() {
    batch.flush();
    issueClear(GL_COLOR_BUFFER_BIT, false);
}

void Renderer::coverWindow(const Rect& quad) {
    if ((m_pendingClear & GL_COLOR_BUFFER_BIT) == 0 || !m_framebuffers.empty()) return;
    if (m_frameWidth <= 0 || m_frameHeight <= 0) return;
    const float w = float(Screen::realWidth), h = float(Screen::realHeight);
    if (!(quad.x <= 0.0f && quad.y <= 0.0f && quad.x + quad.width >= w &&
          quad.y + quad.height >= h)) {
        return;
    }
    // Bars around a stage drawn into part of the window still need their clear.
    GLint viewport[4] = {0, 0, 0, 0};
    ZEL_GL_CHECK(glGetIntegerv(GL_VIEWPORT, viewport));
    if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != m_frameWidth ||
        viewport[3] != m_frameHeight) {
        return;
    }
    m_pendingClear &= ~uint32_t(GL_COLOR_BUFFER_BIT);
}

void Renderer::pushFramebuffer(uint32_t framebuffer, int32_t width, int32_t height) {
    batch.flush();
    SavedFramebuffer saved{};
    ZEL_GL_CHECK(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved.framebuffer));
    ZEL_GL_CHECK(glGetIntegerv(GL_VIEWPORT, saved.viewport));
    saved.scissors.swap(m_scissors);
    if (!saved.scissors.empty()) ZEL_GL_CHECK(glDisable(GL_SCISSOR_TEST));
    m_framebuffers.push_back(std::move(saved));
    ZEL_GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    ZEL_GL_CHECK(glViewport(0, 0, width, height));
}

void Renderer::popFramebuffer() {
    if (!ZEL_VERIFY(!m_framebuffers.empty(), "popFramebuffer without a matching push")) return;
    batch.flush();
    // Boxes pushed inside and not popped would otherwise stay in force outside.
    if (!m_scissors.empty()) ZEL_GL_CHECK(glDisable(GL_SCISSOR_TEST));
    SavedFramebuffer saved = std::move(m_framebuffers.back());
    m_framebuffers.pop_back();
    ZEL_GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved.framebuffer)));
    ZEL_GL_CHECK(glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2],
                            saved.viewport[3]));
    m_scissors.swap(saved.scissors);
    if (!m_scissors.empty()) {
        const ScissorBox& box = m_scissors.back();
        ZEL_GL_CHECK(glEnable(GL_SCISSOR_TEST));
        ZEL_GL_CHECK(glScissor(box.x, box.y, box.width, box.height));
    }
}

uint32_t Renderer::applyMaterial(const Material& material) {
    flushBatchFirst();
    switch (material.blendMode) {
        case BlendMode::Normal: setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: setBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case BlendMode::Premultiplied: setBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Opaque: setBlending(false); break;
        default: break;  // an unknown mode leaves the blend state as it is
    }
    ShaderProgram& program = m_programs[programIndex(material.vertexShader, material.fragmentShader)];
    bindProgram(program);
    for (const UniformValue& u : material.uniforms) {
        const GLint location = uniformLocation(program, u.name);
        if (location == -1) continue;
        uploadUniform(program, location, u.kind, u.value);
    }
    return program.program;
}

void Renderer::uploadUniform(ShaderProgram& program, int32_t location, UniformKind kind,
                             const float* v) {
    if (location == -1) return;
    switch (kind) {
        case UniformKind::Float1: ZEL_GL_CHECK(glUniform1f(location, v[0])); break;
        case UniformKind::Float2: ZEL_GL_CHECK(glUniform2f(location, v[0], v[1])); break;
        case UniformKind::Float3: ZEL_GL_CHECK(glUniform3f(location, v[0], v[1], v[2])); break;
        case UniformKind::Float4: ZEL_GL_CHECK(glUniform4f(location, v[0], v[1], v[2], v[3])); break;
        case UniformKind::Matrix3: ZEL_GL_CHECK(glUniformMatrix3fv(location, 1, GL_FALSE, v)); break;
        case UniformKind::Matrix4: ZEL_GL_CHECK(glUniformMatrix4fv(location, 1, GL_FALSE, v)); break;
    }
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
    kept->kind = kind;
    std::copy(v, v + components, kept->value);
}

void Renderer::drawArrays(uint32_t mode, int32_t first, int32_t count) {
    flushBatchFirst();
    beforeDraw();
    if (recordingWindow()) {
        recordDraw(mode, first, count, 0, nullptr);
        return;
    }
#if ZEL_GL_CHECKS
    verifyCachedState();
#endif
    ZEL_GL_CHECK(glDrawArrays(mode, first, count));
}

void Renderer::drawElements(uint32_t mode, int32_t count, uint32_t indexType,
                            const void* indices) {
    flushBatchFirst();
    beforeDraw();
    if (recordingWindow()) {
        recordDraw(mode, 0, count, indexType, indices);
        return;
    }
#if ZEL_GL_CHECKS
    verifyCachedState();
#endif
    ZEL_GL_CHECK(glDrawElements(mode, count, indexType, indices));
}

int Renderer::verifyCachedState() const {
    int found = 0;
    auto compare = [&found](const char* state, long long cached, long long driver) {
        if (cached == driver) return;
        ++found;
        detail::reportStateMismatch(state, cached, driver);
    };
    GLint value = 0;
    if (m_currentProgram != Unknown) {
        ZEL_GL_CHECK(glGetIntegerv(GL_CURRENT_PROGRAM, &value));
        compare("GL_CURRENT_PROGRAM", m_currentProgram, value);
    }
    if (m_blendSrc != Unknown) {
        ZEL_GL_CHECK(glGetIntegerv(GL_BLEND_SRC_RGB, &value));
        compare("GL_BLEND_SRC_RGB", m_blendSrc, value);
        ZEL_GL_CHECK(glGetIntegerv(GL_BLEND_SRC_ALPHA, &value));
        compare("GL_BLEND_SRC_ALPHA", m_blendSrc, value);
        ZEL_GL_CHECK(glGetIntegerv(GL_BLEND_DST_RGB, &value));
        compare("GL_BLEND_DST_RGB", m_blendDst, value);
        ZEL_GL_CHECK(glGetIntegerv(GL_BLEND_DST_ALPHA, &value));
        compare("GL_BLEND_DST_ALPHA", m_blendDst, value);
    }
    if (m_blending != -1) {
        GLboolean enabled = GL_FALSE;
        ZEL_GL_CHECK(enabled = glIsEnabled(GL_BLEND));
        compare("GL_BLEND", m_blending, enabled ? 1 : 0);
    }
    ZEL_GL_CHECK(glGetIntegerv(GL_ACTIVE_TEXTURE, &value));
    compare("GL_ACTIVE_TEXTURE", GL_TEXTURE0, value);
    if (m_boundTexture != Unknown) {
        ZEL_GL_CHECK(glGetIntegerv(GL_TEXTURE_BINDING_2D, &value));
        compare("GL_TEXTURE_BINDING_2D", m_boundTexture, value);
    }
    if (m_unpackAlignment != -1) {
        ZEL_GL_CHECK(glGetIntegerv(GL_UNPACK_ALIGNMENT, &value));
        compare("GL_UNPACK_ALIGNMENT", m_unpackAlignment, value);
    }
    if (m_attribKnown) {
        static const char* const names[3] = {"vertex attribute array 0 enabled",
                                             "vertex attribute array 1 enabled",
                                             "vertex attribute array 2 enabled"};
        for (GLuint index = 0; index < 3; ++index) {
            ZEL_GL_CHECK(glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value));
            compare(names[index], m_attribEnabled[index] ? 1 : 0, value != 0 ? 1 : 0);
        }
    }
    if (m_scissorKnown) {
        GLboolean enabled = GL_FALSE;
        ZEL_GL_CHECK(enabled = glIsEnabled(GL_SCISSOR_TEST));
        compare("GL_SCISSOR_TEST", m_scissors.empty() ? 0 : 1, enabled ? 1 : 0);
        if (!m_scissors.empty()) {
            GLint box[4] = {0, 0, 0, 0};
            ZEL_GL_CHECK(glGetIntegerv(GL_SCISSOR_BOX, box));
            const ScissorBox& set = m_scissors.back();
            compare("GL_SCISSOR_BOX x", set.x, box[0]);
            compare("GL_SCISSOR_BOX y", set.y, box[1]);
            compare("GL_SCISSOR_BOX width", set.width, box[2]);
            compare("GL_SCISSOR_BOX height", set.height, box[3]);
        }
    }
    return found;
}

}  // namespace zel
