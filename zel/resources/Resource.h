#pragma once
// A named, shared, asynchronously prepared resource. Two halves make it ready: load() (no GL,
// e.g. decoding a file) runs on the resource loading thread, finish() (needs the GL context)
// runs on the main thread in ResourceManager::update. Users hold the resource from the start
// and draw it only once state == Ready. Registered resources live until the process ends.

#include <atomic>
#include <cstdint>
#include <string>

namespace zel {

class Resource {
  public:
    // In this order: a resource only ever moves forward.
    enum class State {
        Queued,   // created, waiting for the loading thread
        Loading,  // the loading thread runs load()
        Loaded,   // load() returned; waiting for the main thread
        Ready,    // finish() ran; usable
    };
    using enum State;

    Resource() = default;
    virtual ~Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // Loading thread (or the caller's thread for a foreground add). Touches only this resource's
    // own data and files: no GL, no registry, no display list. The result is informative only:
    // a failed load still moves on to finish(), which copes with the missing data.
    [[nodiscard]] virtual bool load() = 0;
    // Main thread, with the GL context current.
    virtual void finish() = 0;

    bool isReady() const { return state.load(std::memory_order_acquire) == Ready; }

    // Users raise the count when they take the resource and lower it when they let go; it never
    // goes below 0 and nothing is unloaded at 0. Main thread only.
    void retain() { ++refCount; }
    void release() {
        if (refCount > 0) --refCount;
    }

    std::atomic<State> state{Queued};
    std::string name;  // the registry key; set before the resource is added
    int32_t refCount = 0;
};

}  // namespace zel
