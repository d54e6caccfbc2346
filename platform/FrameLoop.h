#pragma once
// The frame loop shared by the windowed program and the headless runner: update, render (the
// clear deferred to its first draw, see Renderer::beginFrame), swap, then at most one window
// message. No pacing other than the swap itself.

#include "platform/WinMessages.h"

namespace zel::platform {

class FrameBackend {
  public:
    virtual ~FrameBackend() = default;
    // Called before each frame's update, with the frame number counted from 1.
    virtual void beginFrame(int frame) { (void)frame; }
    // Presents the frame; false ends the loop (the caller has reported the error).
    [[nodiscard]] virtual bool swapBuffers() = 0;
    // Called after the swap, before the message is handled.
    virtual void endFrame(int frame) { (void)frame; }
    // PeekMessage with PM_REMOVE for this window: at most one message.
    [[nodiscard]] virtual bool peekMessage(Message& out) = 0;
    // Whether to stop before running another frame (the runner's frame count).
    virtual bool done(int framesRun) const {
        (void)framesRun;
        return false;
    }
    // The size in pixels of what the frame is drawn into, when known: only then may a frame
    // whose first draw covers all of it skip the colour clear (Renderer::beginFrame).
    virtual bool framebufferSize(int& width, int& height) const {
        (void)width;
        (void)height;
        return false;
    }
};

// How a frame loop ended. Closed: a WM_CLOSE that no close handler took (setCloseHandler) was
// dispatched. RenderFailed: the renderer failed during the frame (Renderer::failed, a shader
// that did not build); the frame is not presented and the caller shows Renderer::failure().
struct FrameLoopEnd {
    enum class Reason { Done, Quit, SwapFailed, Closed, RenderFailed };
    using enum Reason;
    Reason reason = Done;
    int frames = 0;  // frames run to the end (a frame whose swap failed does not count)
};

// Runs until the backend fails to swap, a WM_QUIT or an unhandled WM_CLOSE is dispatched, the
// renderer fails or the backend is done.
[[nodiscard]] FrameLoopEnd runFrameLoop(FrameBackend& backend);
// The exit status of a program whose frame loop ended so: 1 after a failure (shown by then), 0
// otherwise.
int exitStatus(const FrameLoopEnd& end);
// Shows the renderer's failure (Renderer::failure) as every alert is shown: a log line and a box.
void showRenderFailure();

}  // namespace zel::platform
