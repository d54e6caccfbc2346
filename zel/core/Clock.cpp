/*
 * Measures elapsed seconds as the difference between two readings of a replaceable time-of-day
 * source, so setting the system clock back lowers the result, even below zero.
 */
#include "zel/core/Clock.h"

#include <sys/time.h>

#include <atomic>

namespace zel {

namespace {

std::atomic<Clock::Source> g_source{nullptr};

Clock::TimeOfDay systemTimeOfDay() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<int32_t>(tv.tv_sec), static_cast<int32_t>(tv.tv_usec)};
}

}  // namespace

void Clock::setSource(Source source) { g_source.store(source); }

Clock::TimeOfDay Clock::now() {
    const Source source = g_source.load();
    return source ? source() : systemTimeOfDay();
}

Clock::Clock() {
    const TimeOfDay t = now();
    m_sec = t.sec;
    m_usec = t.usec;
}

float Clock::seconds() const {
    const TimeOfDay t = now();
    int32_t sec = t.sec - m_sec;
    int32_t usec = t.usec - m_usec;
    // Bring the microsecond part into 0..999999 by borrowing or carrying whole seconds.
    while (usec < 0) {
        usec += 1000000;
        --sec;
    }
    while (usec >= 1000000) {
        usec -= 1000000;
        ++sec;
    }
    // The small difference is converted, not the time of day itself: near 1.7 billion seconds a
    // float moves in steps of 128.
    return static_cast<float>(usec) / 1000000.0f + static_cast<float>(sec);
}

}  // namespace zel
