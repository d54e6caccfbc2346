#pragma once
// Timers run on game time (FrameTime's gameTime), so they follow timeScale and the step cap and
// need no per-frame call. Embedded by value wherever something waits or animates.

#include <cstdint>

namespace zel {

class Timer {
  public:
    void start(float duration, bool loop = false);
    void stop();
    bool isRunning() const { return m_running; }
    // False when not running; else true once elapsed time reaches the duration (never for loops).
    bool isElapsed();
    // 0 when not running; else ease(elapsed, duration, kind).
    float progress(int32_t kind = 0);

    float duration() const { return m_duration; }

  private:
    float elapsed();

    float m_duration = 0.0f;
    bool m_loop = false;
    float m_startTime = 0.0f;
    bool m_running = false;
    struct Easing {
        int32_t kind = 0;
        float pi = 3.14159274f;
    } m_easing;
};

}  // namespace zel
