#pragma once
// The runner's side of the frame loop: posts the script's messages before each frame, finishes
// the frame with glFinish in place of a buffer swap, writes the requested screenshots, hands the
// loop the queued messages one per frame, and stops after the frame count or a close.

#include <vector>

#include "platform/FrameLoop.h"
#include "platform/HeadlessContext.h"
#include "tools/zel-run/Autoplayer.h"
#include "tools/zel-run/FlowWatcher.h"
#include "tools/zel-run/RunOptions.h"
#include "tools/zel-run/RunScript.h"

namespace zelrun {

class HeadlessBackend : public zel::platform::FrameBackend {
  public:
    HeadlessBackend(const RunOptions& options, const RunScript& script,
                    const zel::platform::HeadlessContext& context);

    void beginFrame(int frame) override;
    bool swapBuffers() override;
    void endFrame(int frame) override;
    void writeShot(const std::string& path);
    bool peekMessage(zel::platform::Message& out) override;
    bool done(int framesRun) const override;
    bool framebufferSize(int& width, int& height) const override {
        width = m_context.width();
        height = m_context.height();
        return true;
    }

    // What WM_CLOSE does in a run: no frame follows, the run ends with status 0.
    void close() { m_closed = true; }
    // Frame clock reading for the frame being run: frame x step, so every step is exact.
    float clockReading() const;
    // Screenshots that could not be written (the run then ends with status 1).
    int failedShots() const { return m_failedShots; }
    // --shot-on shots whose screen the run never reached, or reached too late (each reported).
    int missedScreenShots() const;

  private:
    const RunOptions& m_options;
    const RunScript& m_script;
    const zel::platform::HeadlessContext& m_context;
    int m_frame = 0;
    bool m_closed = false;
    int m_failedShots = 0;
    int m_changesSeen = 0;                // live reloads taken or refused, as of the last frame
    std::vector<int> m_reloadShotFrames;  // when each --shot-on reload shot is due (0: none)
    double m_startSeconds = -1.0;         // the wall clock at the first frame of a --watch run
    FlowWatcher m_watcher;                // logs the game's progress, times the --shot-on shots
    Autoplayer m_autoplayer;              // --autoplay: clicks Start and steers the paddle
};

}  // namespace zelrun
