#pragma once
// The one process-wide pseudo-random source of 15-bit integers, never seeded.

#include <cstdint>

namespace zel {

int32_t random15();  // 0..32767
inline float random01() { return static_cast<float>(random15()) / 32767.0f; }

}  // namespace zel
