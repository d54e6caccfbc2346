#pragma once
// A behaviour test's world: a stage holding one plain target object, run in frames of exactly
// 1/32 s (game times and the tweens' fractions are exact in float). After every test the stage
// is emptied and the default assert handler is back.

#include <gtest/gtest.h>

#include "tests/support/ClearStage.h"
#include "tests/support/FrameDriver.h"
#include "zel/core/Assert.h"
#include "zel/display/DisplayObject.h"

namespace behaviourtest {

class TargetFixture : public ::testing::Test {
  protected:
    static constexpr float Step = 1.0f / 32.0f;

    void SetUp() override {
        zel::DisplayObject::deleteRemoved();
        target = new zel::DisplayObject;
        stage.addChild(target);
    }
    void TearDown() override {
        testsupport::clearStage(stage);
        zel::setAssertHandler(nullptr);
    }
    // One frame of the stage: clock, update traversal, deletion pass.
    void frame() { frames.frame(stage, Step); }

    testsupport::FrameDriver frames;
    zel::DisplayObject stage;
    zel::DisplayObject* target = nullptr;
};

}  // namespace behaviourtest
