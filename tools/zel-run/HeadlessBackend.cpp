#include "tools/zel-run/HeadlessBackend.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <thread>

#include "platform/MessageQueue.h"
#include "zel/app/LiveReload.h"
#include "zel/core/Log.h"
#include "zel/resources/ResourceManager.h"

namespace zelrun {

using zel::platform::Message;
using zel::platform::MessageQueue;

HeadlessBackend::HeadlessBackend(const RunOptions& options, const RunScript& script,
                                 const zel::platform::HeadlessContext& context)
    : m_options(options), m_script(script), m_context(context) {
    // Every picture is decoded when it is asked for, so each frame finishes the same ones in
    // every run (a picture the loading thread finished a moment later moved the menu's button
    // by a frame in some runs).
    zel::ResourceManager::instance().setLoadInPlace(true);
}

namespace {

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void HeadlessBackend::beginFrame(int frame) {
    m_frame = frame;
    if (m_options.watch) {
        // A live preview runs in real time: frame N starts N - 1 steps after the first.
        if (m_startSeconds < 0.0) m_startSeconds = wallSeconds();
        const double due = m_startSeconds + double(frame - 1) * m_options.step;
        const double wait = due - wallSeconds();
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // Decoding runs on the loading thread; waiting for it here makes every run of the same
    // script show the same frames, whatever the machine's speed.
    if (!zel::ResourceManager::instance().waitUntilLoaded(10000)) {
        zel::Log::print("zel-run: images still loading after 10 s at frame %d", frame);
    }
    const auto firstShown = [this](FlowScreen screen) { return m_watcher.firstFrame(screen); };
    for (const Message& m : m_script.messagesFor(frame, firstShown))
        MessageQueue::instance().post(m);
    if (m_options.autoplay)
        m_autoplayer.frame(frame, m_options.autoplayLevels, m_options.autoplayLoseEvery);
}

bool HeadlessBackend::swapBuffers() {
    glFinish();
    return true;
}

void HeadlessBackend::endFrame(int frame) {
    for (const RunOptions::Shot& shot : m_options.shots) {
        if (shot.frame == frame) writeShot(shot.path);
    }
    m_watcher.observe(frame);
    const zel::LiveReload& reload = zel::LiveReload::instance();
    if (reload.reloads() + reload.failures() != m_changesSeen) {
        m_changesSeen = reload.reloads() + reload.failures();
        m_reloadShotFrames.assign(m_options.reloadShots.size(), 0);
        for (size_t i = 0; i < m_options.reloadShots.size(); ++i) {
            m_reloadShotFrames[i] = frame + m_options.reloadShots[i].after;
        }
    }
    for (size_t i = 0; i < m_reloadShotFrames.size(); ++i) {
        if (m_reloadShotFrames[i] == frame) {
            writeShot(m_options.reloadShots[i].path);
            zel::Log::print("zel-run: frame %d: reload shot %s", frame,
                            m_options.reloadShots[i].path.c_str());
        }
    }
    for (const RunOptions::ScreenShot& shot : m_options.screenShots) {
        const int first = m_watcher.firstFrame(shot.screen);
        if (first > 0 && first + shot.after == frame) writeShot(shot.path);
    }
}

void HeadlessBackend::writeShot(const std::string& path) {
    if (!m_context.writePng(path)) {
        zel::Log::print("zel-run: cannot write %s", path.c_str());
        ++m_failedShots;
    }
}

int HeadlessBackend::missedScreenShots() const {
    int missed = 0;
    for (const RunOptions::ScreenShot& shot : m_options.screenShots) {
        const int first = m_watcher.firstFrame(shot.screen);
        if (first > 0 && first + shot.after <= m_frame) continue;
        zel::Log::print("zel-run: no shot %s: the run %s", shot.path.c_str(),
                        first == 0 ? "never showed that screen" : "ended before that frame");
        ++missed;
    }
    return missed;
}

bool HeadlessBackend::peekMessage(Message& out) { return MessageQueue::instance().take(out); }

bool HeadlessBackend::done(int framesRun) const {
    return m_closed || framesRun >= m_options.frames;
}

float HeadlessBackend::clockReading() const {
    return static_cast<float>(static_cast<double>(m_frame) * m_options.step);
}

}  // namespace zelrun
