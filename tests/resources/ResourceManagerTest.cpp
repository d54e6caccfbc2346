// The registry, the queue to the loading thread and the per-frame finishing step, on managers
// of their own (no GL: the resources here are plain test resources). These tests also run under
// ThreadSanitizer (resources_tsan).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "tests/resources/ImageFixtures.h"
#include "zel/resources/Resource.h"
#include "zel/resources/ResourceManager.h"

namespace {

using zel::Resource;
using zel::ResourceManager;
using Clock = std::chrono::steady_clock;

// Records the order of loads and finishes; load writes plain data that finish reads back, so a
// missing hand-over shows up as a wrong value (and as a race under ThreadSanitizer).
struct Journal {
    std::mutex mutex;
    std::vector<int> loads;
    std::vector<int> finishes;
    std::atomic<int> loadsRunning{0};
    std::atomic<int> mostLoadsAtOnce{0};
    // Resources deleted, each with whether its load had ended by then.
    std::vector<std::pair<int, bool>> deleted;
};

class TestResource : public Resource {
  public:
    TestResource(std::string resourceName, int id, Journal* journal) : id(id), journal(journal) {
        name = std::move(resourceName);
    }
    ~TestResource() override {
        std::lock_guard<std::mutex> lock(journal->mutex);
        journal->deleted.emplace_back(id, blockMilliseconds == 0 || loadEnded.load());
    }
    bool load() override {
        const int running = ++journal->loadsRunning;
        int most = journal->mostLoadsAtOnce.load();
        while (running > most && !journal->mostLoadsAtOnce.compare_exchange_weak(most, running)) {
        }
        loadThread = std::this_thread::get_id();
        decoded = id * 10;  // plain write, read by finish on the main thread
        if (blockMilliseconds > 0) {
            loadStarted = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(blockMilliseconds));
            loadEnded = true;
        }
        {
            std::lock_guard<std::mutex> lock(journal->mutex);
            journal->loads.push_back(id);
        }
        --journal->loadsRunning;
        return true;
    }
    void finish() override {
        finishThread = std::this_thread::get_id();
        finishedValue = decoded;
        {
            std::lock_guard<std::mutex> lock(journal->mutex);
            journal->finishes.push_back(id);
        }
        if (onFinish) onFinish();
    }

    int id;
    Journal* journal;
    int decoded = 0;
    int finishedValue = -1;
    int blockMilliseconds = 0;
    std::atomic<bool> loadStarted{false};
    std::atomic<bool> loadEnded{false};
    std::thread::id loadThread;
    std::thread::id finishThread;
    std::function<void()> onFinish;
};

template <typename Done>
bool within10s(Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool allLoaded(const std::vector<TestResource*>& resources) {
    for (const TestResource* r : resources) {
        if (r->state.load() != Resource::Loaded) return false;
    }
    return true;
}

TEST(ResourceManager, LoadsOneAtATimeInOrderAndFinishesAtMostTwentyPerUpdate) {
    Journal journal;
    std::vector<TestResource*> resources;  // the manager's once added
    ResourceManager manager;
    for (int i = 0; i < 25; ++i) {
        resources.push_back(new TestResource("r" + std::to_string(i), i, &journal));
        manager.add(resources.back(), true);
    }
    ASSERT_TRUE(within10s([&] { return allLoaded(resources); }));

    EXPECT_EQ(manager.update(), 20u);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(resources[i]->state.load(), i < 20 ? Resource::Ready : Resource::Loaded) << i;
    }
    EXPECT_EQ(manager.update(), 5u);
    EXPECT_EQ(manager.update(), 0u);
    EXPECT_EQ(manager.pendingCount(), 0u);

    std::vector<int> inOrder;
    for (int i = 0; i < 25; ++i) inOrder.push_back(i);
    EXPECT_EQ(journal.loads, inOrder);
    EXPECT_EQ(journal.finishes, inOrder);
    EXPECT_EQ(journal.mostLoadsAtOnce.load(), 1);
    for (const TestResource* r : resources) {
        EXPECT_EQ(r->finishedValue, r->id * 10);
        EXPECT_NE(r->loadThread, std::this_thread::get_id());
        EXPECT_EQ(r->finishThread, std::this_thread::get_id());
    }
}

TEST(ResourceManager, PicksUpAResourceAddedWhileTheThreadSleeps) {
    Journal journal;
    ResourceManager manager;
    // Long enough for the loading thread to find the queue empty and go to sleep.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    auto* late = new TestResource("late", 7, &journal);
    manager.add(late, true);
    ASSERT_TRUE(within10s([&] { return late->state.load() == Resource::Loaded; }));
    EXPECT_EQ(manager.update(), 1u);
    EXPECT_TRUE(late->isReady());
    EXPECT_EQ(late->finishedValue, 70);
}

TEST(ResourceManager, ForegroundAddIsReadyOnReturn) {
    Journal journal;
    ResourceManager manager;
    auto* now = new TestResource("now", 3, &journal);
    manager.add(now, false);
    EXPECT_TRUE(now->isReady());
    EXPECT_EQ(now->loadThread, std::this_thread::get_id());
    EXPECT_EQ(now->finishedValue, 30);
    EXPECT_EQ(manager.find("now"), now);
    EXPECT_EQ(manager.pendingCount(), 0u);
}

TEST(ResourceManager, DuplicateAndEmptyNamesAreReported) {
    restest::LogRecorder log;
    Journal journal;
    TestResource second("shared", 2, &journal);  // refused: stays the caller's
    ResourceManager manager;
    auto* first = new TestResource("shared", 1, &journal);
    auto* unnamed = new TestResource("", 3, &journal);
    manager.add(first, true);
    manager.add(&second, true);
    manager.add(unnamed, true);

    EXPECT_TRUE(log.sawBox("Error: Resource 'shared' already loaded"));
    EXPECT_TRUE(log.sawBox("Error: Resource created without resourceName"));
    EXPECT_EQ(manager.find("shared"), first);
    EXPECT_EQ(manager.find(""), unnamed);   // reported, still registered and loaded
    EXPECT_EQ(manager.pendingCount(), 2u);  // the duplicate was not queued

    ASSERT_TRUE(within10s([&] {
        manager.update();
        return first->isReady() && unnamed->isReady();
    }));
    EXPECT_EQ(second.state.load(), Resource::Queued);
    EXPECT_EQ(second.finishedValue, -1);
}

TEST(ResourceManager, FinishRunsWithoutTheQueueLock) {
    // A finish that adds another resource takes the queue lock itself: had update kept it, this
    // would deadlock.
    Journal journal;
    ResourceManager manager;
    auto* parent = new TestResource("parent", 1, &journal);
    auto* child = new TestResource("child", 2, &journal);
    parent->onFinish = [&] { manager.add(child, true); };
    manager.add(parent, true);
    ASSERT_TRUE(within10s([&] {
        manager.update();
        return child->isReady();
    }));
    EXPECT_EQ(child->finishedValue, 20);
}

// The registered resources are deleted once the running load has ended, queued or not, finished
// or not; a refused duplicate stays the caller's.
TEST(ResourceManager, DestructionWaitsForTheRunningLoadThenDeletesWhatItRegistered) {
    Journal journal;
    auto* slow = new TestResource("slow", 5, &journal);
    slow->blockMilliseconds = 200;
    TestResource duplicate("slow", 9, &journal);
    auto manager = std::make_unique<ResourceManager>();
    manager->add(new TestResource("ready", 4, &journal), false);
    manager->add(slow, true);
    manager->add(new TestResource("queued", 6, &journal), true);
    manager->add(&duplicate, true);
    ASSERT_TRUE(within10s([&] { return slow->loadStarted.load(); }));
    manager.reset();
    std::sort(journal.deleted.begin(), journal.deleted.end());
    EXPECT_EQ(journal.deleted,
              (std::vector<std::pair<int, bool>>{{4, true}, {5, true}, {6, true}}));
}

TEST(ResourceManager, WaitUntilLoadedReturnsOnceNothingIsQueuedOrLoading) {
    Journal journal;
    ResourceManager manager;
    auto* slow = new TestResource("slow", 1, &journal);
    auto* next = new TestResource("next", 2, &journal);
    slow->blockMilliseconds = 50;
    manager.add(slow, true);
    manager.add(next, true);
    ASSERT_TRUE(manager.waitUntilLoaded(10000));
    // Both decoded, neither finished: finishing stays the per-frame step's job.
    EXPECT_EQ(slow->state.load(), Resource::Loaded);
    EXPECT_EQ(next->state.load(), Resource::Loaded);
    EXPECT_EQ(manager.update(), 2u);
    EXPECT_TRUE(manager.waitUntilLoaded(0));  // an empty queue needs no wait

    auto* stuck = new TestResource("stuck", 3, &journal);
    stuck->blockMilliseconds = 300;
    manager.add(stuck, true);
    EXPECT_FALSE(manager.waitUntilLoaded(20));  // gives up at the timeout
    EXPECT_TRUE(manager.waitUntilLoaded(10000));
}

}  // namespace
