#include "zel/core/Random.h"

#include <atomic>

namespace zel {

namespace {
// Never seeded: every run draws the same sequence.
std::atomic<uint32_t> g_next{1};
}  // namespace

int32_t random15() {
    uint32_t current = g_next.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = current * 1103515245u + 12345u;
    } while (!g_next.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return static_cast<int32_t>((next / 65536u) % 32768u);
}

}  // namespace zel
