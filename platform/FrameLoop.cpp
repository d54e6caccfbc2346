/*
 * Drives the game one frame at a time through a FrameBackend, which supplies the swap, the message
 * and the stopping rule. A close request is read right after windowProc has handled the message.
 * The caller gets a reason with a frame count, and exitStatus maps that reason to 0 or 1.
 */
#include "platform/FrameLoop.h"

#include <GLES2/gl2.h>

#include "platform/WindowProc.h"
#include "zel/app/App.h"
#include "zel/core/Log.h"
#include "zel/render/Renderer.h"

namespace zel::platform {

FrameLoopEnd runFrameLoop(FrameBackend& backend) {
    int framesRun = 0;
    while (!backend.done(framesRun)) {
        const int frame = framesRun + 1;
        backend.beginFrame(frame);
        App& app = App::instance();
        app.update();
        // The clear goes out with the frame's first draw, and without its colour when that draw
        // is an opaque layer over the whole window.
        Renderer& renderer = Renderer::instance();
        int width = 0, height = 0;
        // Both are zeroed again in case the backend wrote one of them before returning false.
        if (!backend.framebufferSize(width, height)) width = height = 0;
        renderer.beginFrame(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, width, height);
        app.render();
        renderer.endFrame();
        // Tested before framesRun advances, so a failure in frame 3 returns a count of 2.
        if (renderer.failed()) return {FrameLoopEnd::RenderFailed, framesRun};
        if (!backend.swapBuffers()) return {FrameLoopEnd::SwapFailed, framesRun};
        framesRun = frame;
        backend.endFrame(frame);

        Message message;
        if (backend.peekMessage(message)) {
            // Noted before the dispatch, so WM_QUIT still reaches windowProc and then wins over a
            // close request.
            const bool quit = message.message == WM_QUIT;
            windowProc(message.hwnd, message.message, message.wParam, message.lParam);
            if (quit) return {FrameLoopEnd::Quit, framesRun};
            if (takeCloseRequest()) return {FrameLoopEnd::Closed, framesRun};
        }
    }
    return {FrameLoopEnd::Done, framesRun};
}

void showRenderFailure() { Log::alert("%s", Renderer::instance().failure().c_str()); }

int exitStatus(const FrameLoopEnd& end) {
    return end.reason == FrameLoopEnd::SwapFailed || end.reason == FrameLoopEnd::RenderFailed ? 1
                                                                                              : 0;
}

}  // namespace zel::platform
