#pragma once
// Wall clock: seconds since its own construction, from the system's UTC time of day.

#include <cstdint>

namespace zel {

class Clock {
  public:
    Clock();
    float seconds() const;

    // The time-of-day source, replaceable so tests can set the time. Returns seconds and
    // microseconds since 1970-01-01 UTC.
    struct TimeOfDay {
        int32_t sec;
        int32_t usec;
    };
    using Source = TimeOfDay (*)();
    static void setSource(Source source);  // nullptr restores gettimeofday
    static TimeOfDay now();

  private:
    int32_t m_sec;
    int32_t m_usec;
};

}  // namespace zel
