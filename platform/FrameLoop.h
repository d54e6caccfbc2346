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
    virtual bool swapBuffers() = 0;
    // Called after the swap, before the message is handled.
    virtual void endFrame(int frame) { (void)frame; }
    // PeekMessage with PM_REMOVE for this window: at most one message.
    virtual bool peekMessage(Message& out) = 0;
    // Whether to stop before running another frame (the runner's frame count).
    virtual bool done(int framesRun) const { (void)framesRun; return false; }
    // The size in pixels of what the frame is drawn into, when known: only then may a frame
    // whose first draw covers all of it skip the colour clear (Renderer::beginFrame).
    virtual bool framebufferSize(int& width, int& height) const {
        (void)width;
        (void)height;
        return false;
    }
};

// How a frame loop ended.
struct FrameLoopEnd {
    enum class Reason { Done, Quit, SwapFailed };
    using enum Reason;
    Reason reason = Done;
    int frames = 0;  // frames run to the end (a frame whose swap failed does not count)
};

// Runs until the backend fails to swap, a WM_QUIT is dispatched or the backend is done.
FrameLoopEnd runFrameLoop(FrameBackend& backend);

}  // namespace zel::platform
