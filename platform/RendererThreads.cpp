/*
 * Counts the cores open to the calling thread and clamps that to a small thread count.
 */
#include "platform/RendererThreads.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace zel::platform {

unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return unsigned(count);
    }
    // hardware_concurrency may return 0 when it cannot tell, hence the floor.
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned pacedRendererThreads(unsigned cores) {
    return std::clamp(cores, 1u, MaxPacedRendererThreads);
}

}  // namespace zel::platform
