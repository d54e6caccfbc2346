#pragma once
// Draw calls issued by this process, counted at the GL entry points. The counting layer forwards
// every call to the real function; only the count is added.

#include <cstdint>

namespace bunny {

uint64_t glDrawCalls();

}  // namespace bunny
