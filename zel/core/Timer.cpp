/*
 * Measures game time from a stored start moment, reading the frame time only when asked, so a
 * timer needs no update each frame and stands still while the game is paused.
 */
#include "zel/core/Timer.h"

#include <cmath>

#include "zel/core/Easing.h"
#include "zel/core/FrameTime.h"

namespace zel {

void Timer::start(float duration, bool loop) {
    m_duration = duration;
    m_loop = loop;
    m_startTime = FrameTime::current().gameTime;
    m_running = true;
}

void Timer::stop() {
    m_running = false;
    m_duration = 0.0f;
}

float Timer::elapsed() {
    float e = FrameTime::current().gameTime - m_startTime;
    // Game time went backwards: restart from now, but this call still sees the negative value.
    if (e < 0.0f) m_startTime = FrameTime::current().gameTime;
    // Folds into one period: 7.5 with duration 2 loses three whole periods and gives 1.5.
    if (m_loop) e = e - std::trunc(e / m_duration) * m_duration;
    return e;
}

bool Timer::isElapsed() {
    if (!m_running) return false;
    m_easing.kind = Linear;
    return ease(elapsed(), m_duration, Linear) >= 1.0f;
}

float Timer::progress(int32_t kind) {
    if (!m_running) return 0.0f;
    m_easing.kind = kind;
    return ease(elapsed(), m_duration, kind);
}

}  // namespace zel
