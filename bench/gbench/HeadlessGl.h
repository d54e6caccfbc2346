#pragma once
// The headless GL context (Mesa llvmpipe) that the Google Benchmark programs draw on, and the
// llvmpipe thread count in the context block printed before their figures.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/HeadlessContext.h"
#include "zel/core/Screen.h"
#include "zel/render/Renderer.h"

namespace bench {

// A 1024x768 context with the renderer set up and the staged data root as the working folder,
// made on first use; null when none can be had.
inline zel::platform::HeadlessContext* glContext() {
    static zel::platform::HeadlessContext* context = []() -> zel::platform::HeadlessContext* {
        if (chdir(ZEL_BENCH_DATA) != 0) return nullptr;
        auto* c = new zel::platform::HeadlessContext;
        if (!c->create(1024, 768)) return nullptr;
        zel::Screen::setRealSize(1024, 768);
        zel::Renderer::instance().initialize();
        return c;
    }();
    return context;
}

// True when the context is there; otherwise the benchmark is marked skipped with the reason.
inline bool haveGlContext(benchmark::State& state) {
    if (glContext()) return true;
    state.SkipWithError("no headless GL context");
    return false;
}

inline std::string llvmpipeThreads() {
    const char* env = std::getenv("LP_NUM_THREADS");
    if (env) return env;
    return std::to_string(std::thread::hardware_concurrency()) + " (cores; LP_NUM_THREADS unset)";
}

// Registered before the benchmark runner starts, so it appears in the context block.
inline const bool llvmpipeContextAdded = [] {
    benchmark::AddCustomContext("llvmpipe threads", llvmpipeThreads());
    return true;
}();

}  // namespace bench
