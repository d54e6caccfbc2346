#pragma once
// The process-wide front of OpenGL ES 2.0 and the one owner of the GL state the framework
// changes: program, enabled attribute arrays, blend factors, the texture bound on unit 0, the
// unpack alignment and the scissor box. Each is cached and a request for what is already set
// reaches no GL. Compiles each shader file once, links each pair once, keeps each program's
// uniform locations, and owns the frame's quad batch.
// All drawing uses client-side vertex arrays on texture unit 0 with the fixed attribute slots
// "Position" 0, "TexCoordinate" 1, "SourceColor" 2. Main thread only, after the context exists.
//
// The cache is only true while nothing else changes that state: code outside the renderer must
// not call glUseProgram, glBlendFunc, glBindTexture, glScissor and the like itself. With
// ZEL_GL_CHECKS on, every draw (drawArrays) compares the cache with the driver's state and
// reports each difference (see GlCheck.h).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zel/core/Geometry.h"
#include "zel/core/InternedString.h"
#include "zel/render/DamageRegion.h"
#include "zel/render/FrameRecorder.h"
#include "zel/render/Material.h"
#include "zel/render/RenderTarget.h"
#include "zel/render/ShaderProgram.h"

namespace zel {

class Renderer {
  public:
    static Renderer& instance();
    ~Renderer();

    // To be called whenever a GL context has been made current (the platform's start-up and
    // headless contexts do). Programs, shaders, uniform locations and every cached state belong
    // to the context they were made in, so the renderer, if it exists, forgets them all and
    // builds them again on demand; what the batch collected is dropped. Does not create the
    // renderer.
    static void contextMadeCurrent();
    // Counts the contexts made current (contextMadeCurrent calls): GL objects made under another
    // count belong to another context and must be made again.
    static uint32_t contextGeneration();

    // Viewport from Screen, default program, blending on, depth test and culling off, the
    // normal blend pair and the clear colour (20/255, 202/255, 237/255, 1).
    void initialize();
    // The viewport and every program's projection again from Screen, after the window's size
    // changed.
    void resizeViewport();
    // Clears everything of the window outside `box` (window pixels, origin top-left) to black:
    // the bars beside a letterboxed stage, cleared after the stage was drawn so that nothing
    // drawn past the design area shows in them. The clear colour is put back.
    void clearOutside(const Rect& box);

    // Deletes every program and shader built so far, so each is compiled again from its file at
    // its next use (a live reload, after a shader file changed), and forgets a failure. What the
    // batch holds is drawn first.
    void reloadShaders();
    // Gets or builds the program of the pair (compared by interned path) and makes it current;
    // returns its name, or 0 once the renderer has failed (see failed()).
    uint32_t useProgram(InternedString vertexPath, InternedString fragmentPath);
    void bindProgram(const ShaderProgram& program);
    // The compiled shader of the file (compiled at its first use); 0 when it did not compile.
    [[nodiscard]] uint32_t getShader(const std::string& path, uint32_t shaderType);
    // 0 when the source does not compile: the renderer has failed then, with the driver's
    // message ("Shader error: ...").
    [[nodiscard]] uint32_t compileShader(const std::string& path, uint32_t shaderType);

    // A shader that did not compile or a pair that did not link leaves the renderer unable to
    // draw what asked for it. The first failure is kept with its message (the driver's log, as
    // the program shows it in a box); from then on no program is built and nothing is drawn, and
    // the frame loop ends the program with status 1. Nothing is shown here: whoever ends the
    // run shows failure(). A new context (contextMadeCurrent) or reloadShaders starts afresh.
    bool failed() const { return m_failed; }
    const std::string& failure() const { return m_failure; }
    // Also switches blending on when an opaque material had it off.
    void setBlendFunc(uint32_t source, uint32_t destination);
    // GL_BLEND on or off, cached.
    void setBlending(bool enabled);

    // The frame's clear, deferred: beginFrame keeps the mask (GL_COLOR_BUFFER_BIT and the like)
    // and the first draw into the window's framebuffer issues it, unless coverWindow came first
    // and took the colour bit out; endFrame issues what is still pending (a frame that drew
    // nothing). So a frame whose first draw is an opaque layer over the whole window clears no
    // colour. Without beginFrame nothing is deferred.
    // framebufferWidth/Height: the size of the window's framebuffer (0: not known, then the
    // colour is always cleared).
    void beginFrame(uint32_t clearMask, int32_t framebufferWidth = 0,
                    int32_t framebufferHeight = 0);
    void endFrame();
    // Tells that the next draw covers every pixel of the window with opaque colour; the quad
    // is in window pixels. Takes the colour bit out of the pending clear when nothing was drawn
    // into the window yet, the quad covers the whole viewport and the viewport is the whole
    // framebuffer given to beginFrame.
    void coverWindow(const Rect& quad);
    uint32_t pendingClear() const { return m_pendingClear; }
    // glClear of the colour buffer now (within the scissor box in force), to the clear colour.
    void clearColour();

    // Partial redraws. While on, every draw and clear into the window between beginFrame and
    // endFrame is recorded instead of issued; endFrame compares the frame with the one before
    // (FrameRecorder::compare), keeps the boxes of the window that changed (frameDamage) and
    // issues the frame again inside those boxes only (command by command, each into every box
    // it reaches), so a frame in which nothing changed issues no draw at all. Pixels outside the
    // boxes keep what the frames before left there: the window's surface must keep its content from
    // frame to frame (EGL_BUFFER_PRESERVED) and be shown whole, or the boxes copied to the screen.
    // A frame that cannot be compared is whole: the first one, one at another framebuffer size or
    // in another GL context, the first after invalidateWindow, a resize or a shader reload. Drawing
    // into framebuffer objects is never deferred. A draw whose vertex shader does more than
    // multiply "Position" by one matrix uniform can reach every pixel, as far as the comparison
    // knows. Off: every frame is whole and draws go out as they come.
    void setDamageTracking(bool on);
    bool damageTracking() const { return m_tracking; }
    // What the last endFrame drew: whole when tracking is off.
    const DamageRegion& frameDamage() const { return m_damage; }
    // The next frame is drawn whole (the window lost its content, say).
    void invalidateWindow() { m_wholeNext = true; }
    // The pixels of a texture changed (an upload, a name used again): draws showing it count as
    // changed in the next comparison. Safe to call whether or not the renderer exists.
    static void textureChanged(uint32_t texture);
    // Rows [firstRow, firstRow + rowCount) (from the window's top) of a texture that holds a
    // picture of the whole window (OffscreenTarget) were drawn again: where the texture is shown
    // over the whole window those rows changed, elsewhere all of where it is shown.
    void windowPictureRowsChanged(uint32_t texture, int32_t firstRow, int32_t rowCount);

    // Drawing into a framebuffer object (an offscreen target): binds it with a viewport of its
    // size and sets aside the scissor boxes in force (the test is off inside); popFramebuffer
    // brings back the framebuffer, viewport and scissor state in force before. What the batch
    // collected is flushed at both, so it lands where it was meant to. Nested pushes are fine.
    void pushFramebuffer(uint32_t framebuffer, int32_t width, int32_t height);
    void popFramebuffer();
    size_t framebufferDepth() const { return m_framebuffers.size(); }
    // Binds the texture to GL_TEXTURE_2D (unit 0) unless it is the one bound already.
    void bindTexture(uint32_t texture);
    // Deletes a texture. GL falls back to texture 0 when the bound one is deleted; the cache
    // follows. Safe to call whether or not the renderer exists.
    static void deleteTexture(uint32_t texture);
    // GL_UNPACK_ALIGNMENT for texture uploads.
    void setUnpackAlignment(int32_t alignment);

    // Clipping. A box is in the scissor test's window pixels (origin bottom-left). pushScissor
    // intersects it with the box in force (the first box switches the scissor test on);
    // popScissor puts back the box in force before the matching push (after the last one the
    // test is off again). A box with a negative side, as a mirrored object makes, is normalised
    // first; every component reaches glScissor truncated toward zero.
    void pushScissor(const Rect& box);
    void popScissor();
    size_t scissorDepth() const { return m_scissors.size(); }

    void setPositionArray(const void* pointer, int components, int stride);
    void setTexCoordArray(const void* pointer, int components, int stride);
    void setColorArray(const void* pointer, int components, int stride);
    // Orthographic: window pixel (0, 0) -> clip (-1, +1), (W, H) -> (+1, -1).
    Mat4 projection() const;
    // Blend, program, then every uniform of the material the program declares (locations are
    // looked up once per program and name); returns the program name.
    uint32_t applyMaterial(const Material& material);

    // glDrawArrays / glDrawElements from the arrays set above (indices in client memory). With
    // ZEL_GL_CHECKS on, the cached state is first compared with the driver's (verifyCachedState),
    // so every draw of the framework is checked.
    void drawArrays(uint32_t mode, int32_t first, int32_t count);
    void drawElements(uint32_t mode, int32_t count, uint32_t indexType, const void* indices);

    // Compares every cached state with what the driver reports (glGet*); each difference is
    // logged and counted as a state mismatch (GlCheck.h). Returns how many were found.
    int verifyCachedState() const;

    RenderTarget batch;

    static constexpr float ClearR = 20.0f / 255.0f;
    static constexpr float ClearG = 202.0f / 255.0f;
    static constexpr float ClearB = 237.0f / 255.0f;

  private:
    Renderer();
    void forgetContext();
    // Whatever draws on its own (text, particles) changes program, texture, blend or arrays
    // through the renderer first: what the batch collected goes out before that, so drawing
    // order stays display-list order without a flush before every object of the walk.
    void flushBatchFirst() {
        if (!batch.vertices.empty() && !batch.isFlushing()) batch.flush();
    }
    void beforeDraw();  // issues the pending clear when drawing into the window
    // glClear(mask) into what is bound, or recorded when the window's frame is being recorded.
    void issueClear(uint32_t mask, bool wholeWindow);
    void setClearColor(float r, float g, float b, float a);
    // Uploads a uniform of the current program and keeps its value (ShaderProgram::values).
    void uploadUniform(ShaderProgram& program, int32_t location, UniformKind kind,
                       const float* value);
    bool recordingWindow() const { return m_recording && m_framebuffers.empty(); }
    void recordDraw(uint32_t mode, int32_t first, int32_t count, uint32_t indexType,
                    const void* indices);
    void finishRecording();
    void replayRecording();
    // Issues one recorded command into the damaged boxes it reaches (m_boxPick).
    void replayCommand(const FrameRecorder& frame, const FrameRecorder::Command& command);
    // A picture over the whole window (FrameRecorder::Command::coversWindow) drawn as one quad
    // per damaged box it reaches, in one draw; false (nothing drawn) when its vertices are not
    // one affine quad of one colour.
    bool replayWindowPicture(const FrameRecorder& frame, const FrameRecorder::Command& command);
    // Points the vertex attributes the command uses at the given copies of its arrays.
    void pointAtRecorded(const FrameRecorder::Command& command, const uint8_t* const sources[3]);
    // The draw of a recorded command, of all its vertices or (quads non-null) those quads.
    void drawRecorded(const FrameRecorder& frame, const FrameRecorder::Command& command,
                      const std::vector<size_t>* quads);
    FrameRecorder& recordingFrame() { return m_frames[m_currentFrame]; }
    // The index in m_programs, or NoProgram when the pair cannot be built (the renderer failed).
    size_t programIndex(InternedString vertexPath, InternedString fragmentPath);
    static constexpr size_t NoProgram = static_cast<size_t>(-1);
    void fail(const std::string& message);
    int32_t uniformLocation(ShaderProgram& program, InternedString name);

    // A cached value that no request has set since the context was made current.
    static constexpr uint32_t Unknown = 0xFFFFFFFFu;

    struct CompiledShader {
        uint32_t name;
        std::string path;
        std::string positionMatrix;  // ShaderProgram::positionMatrix of a vertex shader
    };
    // What glVertexAttribPointer was last given for each slot.
    struct ArraySource {
        const void* pointer = nullptr;
        int32_t components = 0;
        uint32_t type = 0;
        bool normalized = false;
        int32_t stride = 0;
    };
    struct ScissorBox {
        int32_t x, y, width, height;
        bool operator==(const ScissorBox&) const = default;
    };

    std::vector<ShaderProgram> m_programs;
    std::map<std::string, CompiledShader> m_shaders;
    size_t m_lastProgram = 0;  // where the last lookup succeeded; tried first
    uint32_t m_currentProgram = Unknown;
    uint32_t m_blendSrc = Unknown;
    uint32_t m_blendDst = Unknown;
    uint32_t m_boundTexture = Unknown;
    int32_t m_unpackAlignment = -1;
    bool m_attribEnabled[3] = {false, false, false};
    bool m_attribKnown = false;  // false: the next program sets every array as it needs it
    // The boxes pushed, each the intersection actually in force; empty: the scissor test is off
    // once a pop or the first push has reached GL (until then its state is not known).
    std::vector<ScissorBox> m_scissors;
    bool m_scissorKnown = false;
    int m_blending = -1;  // GL_BLEND: 0 off, 1 on, -1 not known
    uint32_t m_pendingClear = 0;
    int32_t m_frameWidth = 0, m_frameHeight = 0;
    struct SavedFramebuffer {
        int32_t framebuffer;
        int32_t viewport[4];
        std::vector<ScissorBox> scissors;
    };
    std::vector<SavedFramebuffer> m_framebuffers;

    ArraySource m_arrays[3];
    float m_clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool m_tracking = false;
    bool m_recording = false;  // between beginFrame and endFrame with tracking on
    bool m_wholeNext = true;
    FrameRecorder m_frames[2];  // this frame's and the last one's
    size_t m_currentFrame = 0;
    DamageRegion m_damage;
    std::vector<FrameRecorder::PictureRows> m_pictureRows;  // declared since the last endFrame
    std::vector<std::pair<uint32_t, uint32_t>> m_textureVersions;  // texture, version
    std::vector<uint32_t> m_indexScratch;
    std::vector<size_t> m_boxPick;      // replay: the damaged boxes a command reaches
    std::vector<size_t> m_quadPick;     // replay: the quads of a list that reach the box
    std::vector<uint8_t> m_quadBytes;   // and their vertices
    std::vector<uint8_t> m_indexBytes;  // or their indices
    bool m_failed = false;
    std::string m_failure;
};

}  // namespace zel
