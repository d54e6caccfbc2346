#include "platform/FramePacer.h"

#include <thread>

namespace zel::platform {

FramePacer::FramePacer(int framesPerSecond, NowFn now, SleepFn sleepUntil)
    : m_rate(framesPerSecond > 0 ? framesPerSecond : 0),
      m_now(now ? std::move(now) : NowFn([] { return Clock::now(); })),
      m_sleepUntil(sleepUntil ? std::move(sleepUntil) : SleepFn([](Clock::time_point until) {
          std::this_thread::sleep_until(until);
      })) {
    if (m_rate > 0) {
        m_period = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / m_rate;
    }
}

void FramePacer::frameDone() {
    if (m_rate == 0) return;
    const Clock::time_point now = m_now();
    if (!m_started) {
        // The first frame starts the sequence: the next slot ends one period from now.
        m_started = true;
        m_slotEnd = now;
        return;
    }
    m_slotEnd += m_period;
    if (now > m_slotEnd + m_period) {
        // Far behind (a slow frame, the process stopped): a new sequence from now.
        m_slotEnd = now;
        return;
    }
    if (now < m_slotEnd) m_sleepUntil(m_slotEnd);
}

}  // namespace zel::platform
