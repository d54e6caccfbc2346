#include "zel/resources/ResourceManager.h"

#include <chrono>
#include <new>
#include <vector>

#include "zel/core/Log.h"
#include "zel/resources/Resource.h"

namespace zel {

namespace {

// A resource's load, with a failure to allocate reported and contained: the resource is then
// finished without what it could not hold (an image draws as nothing), and neither the loading
// thread nor the game ends for it.
void loadContained(Resource* resource) {
    try {
        // A load that fails has said why in the log; the resource is finished all the same.
        (void)resource->load();
    } catch (const std::bad_alloc&) {
        Log::alert("Error: no memory to load '%s'", resource->name.c_str());
    }
}

}  // namespace

ResourceManager& ResourceManager::instance() {
    static ResourceManager manager;
    return manager;
}

ResourceManager::ResourceManager() : m_thread([this] { loadingThread(); }) {}

ResourceManager::~ResourceManager() {
    m_stopRequested.store(true);
    if (m_thread.joinable()) m_thread.join();
    // The loading thread has ended, so nothing touches a resource any more: the registry lets
    // them go (the process-wide manager at exit, so a leak checker finds nothing left over).
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.clear();
    }
    for (auto& [name, resource] : m_registry) delete resource;
    m_registry.clear();
}

Resource* ResourceManager::find(const std::string& name) const {
    auto it = m_registry.find(name);
    return it == m_registry.end() ? nullptr : it->second;
}

void ResourceManager::add(Resource* resource, bool background) {
    if (resource->name.empty()) Log::alert("Error: Resource created without resourceName");
    if (m_registry.count(resource->name) != 0) {
        Log::alert("Error: Resource '%s' already loaded", resource->name.c_str());
        return;
    }
    if (background && m_loadInPlace.load()) {
        loadContained(resource);
        resource->state.store(Resource::Loaded, std::memory_order_release);
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.push_back(resource);
    } else if (background) {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.push_back(resource);
    } else {
        loadContained(resource);
        resource->finish();
        resource->state.store(Resource::Ready, std::memory_order_release);
    }
    m_registry[resource->name] = resource;
}

size_t ResourceManager::update() {
    // Collected under the lock, finished without it: finish() uploads textures and may take time.
    Resource* collected[MaxFinishPerFrame];
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        for (auto it = m_queue.begin(); it != m_queue.end() && count < MaxFinishPerFrame;) {
            if ((*it)->state.load(std::memory_order_acquire) == Resource::Loaded) {
                collected[count++] = *it;
                it = m_queue.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        collected[i]->finish();
        collected[i]->state.store(Resource::Ready, std::memory_order_release);
    }
    return count;
}

size_t ResourceManager::pendingCount() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    return m_queue.size();
}

bool ResourceManager::waitUntilLoaded(int timeoutMilliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        bool loading = false;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            for (Resource* resource : m_queue) {
                const Resource::State state = resource->state.load(std::memory_order_acquire);
                if (state == Resource::Queued || state == Resource::Loading) {
                    loading = true;
                    break;
                }
            }
        }
        if (!loading) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ResourceManager::loadingThread() {
    while (!m_stopRequested.load()) {
        // An empty queue and a queue whose entries are all loading or waiting for the main
        // thread both end in the same idle sleep.
        Resource* taken = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            for (Resource* resource : m_queue) {
                if (resource->state.load(std::memory_order_relaxed) == Resource::Queued) {
                    resource->state.store(Resource::Loading, std::memory_order_relaxed);
                    taken = resource;
                    break;
                }
            }
        }
        if (taken) {
            loadContained(taken);
            // Release: the main thread reads the state under the lock (acquire) and then sees
            // everything load() wrote.
            taken->state.store(Resource::Loaded, std::memory_order_release);
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(IdleSleepMilliseconds));
    }
}

}  // namespace zel
