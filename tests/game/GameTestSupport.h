#pragma once
// Small helpers the game model tests share: an exact frame clock, a record of the sound effects
// asked for, a record of the events a dispatcher raised.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/play/SoundEffects.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"

namespace bricks {

namespace gametest {

// A frame step that is a power of two, so positions and speeds advance without rounding.
constexpr float Step = 1.0f / 64.0f;

// Installs a player that keeps the path of every effect played; uninstalls it at the end.
struct SoundRecord {
    std::vector<std::string> played;
    SoundRecord() {
        SoundEffects::setPlayer([this](const std::string& path) { played.push_back(path); });
    }
    ~SoundRecord() { SoundEffects::setPlayer(nullptr); }
    SoundRecord(const SoundRecord&) = delete;
    SoundRecord& operator=(const SoundRecord&) = delete;
};

// Counts the events it receives by type and keeps their targets.
struct EventRecord : zel::events::EventListener {
    std::map<std::string, int> counts;
    std::vector<zel::DisplayObject*> targets;
    void handleEvent(const std::string& type, zel::events::Event* event) override {
        ++counts[type];
        targets.push_back(event->target);
    }
    int count(const std::string& type) const {
        auto it = counts.find(type);
        return it == counts.end() ? 0 : it->second;
    }
};

// Game time 0 and the exact step; the deletion pass emptied before and after every test.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zel::FrameStepper::setGameTime(0.0f);
        zel::FrameStepper::setStep(Step);
        zel::DisplayObject::deleteRemoved();
    }
    void TearDown() override { zel::DisplayObject::deleteRemoved(); }
    // Advances the game time by one step, as the application does before the update walk.
    static void tick() {
        const zel::FrameTime& time = zel::FrameTime::current();
        zel::FrameStepper::setGameTime(time.gameTime + time.step);
    }
};

}  // namespace gametest

}  // namespace bricks
