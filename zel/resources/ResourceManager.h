#pragma once
// The registry of named resources, the queue to the loading thread, the loading thread itself,
// and the per-frame step that finishes at most MaxFinishPerFrame loaded resources on the main
// thread. Resources are never unloaded during a run.

#include <atomic>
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
    // the running load (if any) has finished.
    static ResourceManager& instance();
    ~ResourceManager();

    Resource* find(const std::string& name) const;   // main thread
    void add(Resource* resource, bool background);    // main thread
    void update();                                    // main thread, once per frame

    static constexpr size_t MaxFinishPerFrame = 20;

private:
    ResourceManager();
    void loadingThread();

    std::map<std::string, Resource*> m_registry;
    std::list<Resource*> m_queue;
    std::mutex m_queueLock;
    std::atomic<bool> m_stopRequested{false};
    std::thread m_thread;
};

}  // namespace zel
