#pragma once
// Keeps the windowed frame loop at a frame rate: after each presented frame it sleeps until the
// frame's slot at the rate is over. Where the driver waits for the display (swap interval 1) the
// frame has mostly used its slot already and little or no sleep is left; where it does not (Xvfb,
// software renderers) the sleep is what keeps the loop from drawing as fast as it can.
//
// The slots follow one another (frame n's slot ends at the first frame's end + (n - 1) / rate),
// so sleeps that wake a little late do not lower the rate; a frame that overruns its slot by
// more than a whole slot starts a new sequence from now instead of being followed by a burst of
// unslept frames.
// A rate of 0 never sleeps. The headless runner has no pacer. Main thread only.
//
//   FramePacer pacer(60);
//   ... each frame, after the swap: pacer.frameDone();

#include <chrono>
#include <functional>

namespace zel::platform {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    // Reads the time; sleeps until a time point. Tests give their own.
    using NowFn = std::function<Clock::time_point()>;
    using SleepFn = std::function<void(Clock::time_point until)>;

    static constexpr int DefaultRate = 60;

    explicit FramePacer(int framesPerSecond, NowFn now = nullptr, SleepFn sleepUntil = nullptr);

    // After a frame was presented: sleeps out the rest of its slot, if any.
    void frameDone();

    int rate() const { return m_rate; }

  private:
    int m_rate;
    NowFn m_now;
    SleepFn m_sleepUntil;
    Clock::duration m_period{};
    bool m_started = false;
    Clock::time_point m_slotEnd{};
};

}  // namespace zel::platform
