#pragma once
// How many threads Mesa's software renderer gets in a paced game. It starts one thread per core
// of the machine unless LP_NUM_THREADS says otherwise; a paced frame needs few, and threads
// beyond the cores the process may run on (taskset, a container's CPU set) only cost their
// wake-ups and switches. Two are enough: a paced frame redraws the changed boxes only, and a play
// frame drawn whole on two threads of two cores stays well inside 1/60 s (bench/README.md);
// each thread more makes the idle menu dearer (about 22 % of one core with 1 or 2 threads, 26 %
// with 4, on 15 cores).
//
//   setenv("LP_NUM_THREADS", std::to_string(pacedRendererThreads(usableCores())).c_str(), 0);

namespace zel::platform {

// The cores this thread may run on (its affinity mask), else the machine's count; at least 1.
unsigned usableCores();

// At most MaxPacedRendererThreads, at most one a core, at least one.
constexpr unsigned MaxPacedRendererThreads = 2;
unsigned pacedRendererThreads(unsigned cores);

}  // namespace zel::platform
