#pragma once
// The registry of named resources, the queue to the loading thread, the loading thread itself,
// and the per-frame step that finishes at most MaxFinishPerFrame loaded resources on the main
// thread. Resources are never unloaded during a run: the registry owns what it registered and
// deletes it when the manager is destroyed (the process-wide one at exit), after the loading
// thread has stopped.
//
// Threads: find, add and update belong to the main thread (the registry is not locked). The
// queue is shared with the loading thread under one mutex, which is never held while a
// resource's load() or finish() runs. The loading thread polls: it is not woken by add, and
// sleeps 16 ms whenever it finds nothing to take.

#include <atomic>
#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zel {

class Resource;

class ResourceManager {
  public:
    // The first call starts the loading thread; the manager is destroyed at process exit, after
    // the running load (if any) has finished, and deletes every registered resource.
    static ResourceManager& instance();

    // The application reaches the single instance(); a separately constructed manager (tests)
    // has its own registry, queue and loading thread.
    ResourceManager();
    // Asks the loading thread to stop and joins it (a load in progress runs to its end first),
    // then deletes every registered resource.
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    Resource* find(const std::string& name) const;  // main thread
    // Registers the resource under its name and starts loading it: background true hands it to
    // the loading thread, false loads and finishes it here (Ready on return). A registered
    // resource (allocated with new) belongs to the manager from then on. An empty name is
    // reported and still registered; a name already registered is reported and the resource is
    // left untouched (the caller keeps it).
    void add(Resource* resource, bool background);  // main thread
    // Finishes, in queue order, up to MaxFinishPerFrame resources the loading thread has loaded.
    // Returns how many it finished.
    size_t update();  // main thread, once per frame

    // Resources handed to the loading thread and not finished by update yet.
    size_t pendingCount();
    // Blocks until the loading thread has loaded every resource queued so far (none is Queued
    // or Loading any more), or until the timeout passes; true when it got there. The headless
    // runner waits on it before each frame so that a run shows the same pictures every time.
    [[nodiscard]] bool waitUntilLoaded(int timeoutMilliseconds);

    // With loadInPlace on, a background resource is loaded by add itself, on the calling thread,
    // and then waits in the queue for update like any other: what a frame finishes no longer
    // depends on how far the loading thread got between queueing and update within that frame.
    // The headless runner turns it on so that runs repeat exactly.
    void setLoadInPlace(bool inPlace) { m_loadInPlace.store(inPlace); }

    static constexpr size_t MaxFinishPerFrame = 20;
    static constexpr int IdleSleepMilliseconds = 16;

  private:
    void loadingThread();

    std::map<std::string, Resource*> m_registry;
    std::list<Resource*> m_queue;
    std::mutex m_queueLock;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_loadInPlace{false};
    std::thread m_thread;  // last: starts after every other member exists
};

}  // namespace zel
