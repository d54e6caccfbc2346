#pragma once
// Waits for an image the way a frame loop would: the resource manager's per-frame step runs
// until the image is Ready, for ten seconds at most.

#include <chrono>
#include <thread>

#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"

namespace testsupport {

// True when the image became Ready in time.
inline bool waitUntilReady(const zel::Image* image) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!image->isReady() && std::chrono::steady_clock::now() < deadline) {
        zel::ResourceManager::instance().update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return image->isReady();
}

}  // namespace testsupport
