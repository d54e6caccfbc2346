#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"

using zel::FrameStepper;
using zel::FrameTime;

namespace {

class FrameStepperTest : public ::testing::Test {
  protected:
    void SetUp() override { FrameStepper::resetFrameTime(); }
    void TearDown() override { FrameStepper::resetFrameTime(); }
};

}  // namespace

TEST_F(FrameStepperTest, StepIsScaledDeltaCappedAtOneTwentieth) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float previous, reading, timeScale, step;
    };
    // One case a line, each with its reason.
    // clang-format off
    const Case cases[] = {
        {0.0f, 0.016f, 1.0f, 0.016f},
        {1.0f, 1.2f,   1.0f, 0.05f},   // a 0.2 s frame advances the game by 0.05 s only
        {0.0f, 0.03f,  2.0f, 0.05f},   // time scale 2 with a 0.03 s frame
        {0.0f, 0.02f,  0.5f, 0.01f},
        {0.0f, 0.05f,  1.0f, 0.05f},   // exactly the cap
        {0.0f, nan,    1.0f, 0.05f},
        {0.0f, inf,    1.0f, 0.05f},
        {0.0f, 0.03f,  nan,  0.05f},
        {2.0f, 1.5f,   1.0f, -0.5f},   // clock set back: no lower bound
        {0.0f, 1.0f,   0.0f, 0.0f},    // time stopped
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " -> " + std::to_string(c.reading) + " x" +
                     std::to_string(c.timeScale));
        FrameStepper stepper;
        stepper.advance(c.previous);
        FrameStepper::setTimeScale(c.timeScale);
        FrameStepper::setGameTime(10.0f);
        const float step = stepper.advance(c.reading);
        EXPECT_FLOAT_EQ(step, c.step);
        EXPECT_FLOAT_EQ(FrameTime::current().step, c.step);
        EXPECT_NEAR(FrameTime::current().gameTime, 10.0f + c.step, 1e-5);
        FrameStepper::setTimeScale(1.0f);
    }
}

TEST_F(FrameStepperTest, GameTimeSumsStepsAndGoesBackWithTheClock) {
    FrameStepper stepper;
    // The first reading is measured from 0.
    EXPECT_FLOAT_EQ(stepper.advance(0.01f), 0.01f);
    EXPECT_FLOAT_EQ(stepper.advance(0.03f), 0.02f);
    EXPECT_FLOAT_EQ(stepper.advance(5.0f), 0.05f);     // the long frame is capped...
    EXPECT_NEAR(stepper.advance(5.01f), 0.01f, 1e-5);  // ...but the next is measured from its end
    EXPECT_NEAR(FrameTime::current().gameTime, 0.09f, 1e-5);
    EXPECT_NEAR(stepper.advance(4.0f), -1.01f, 1e-5);
    EXPECT_NEAR(FrameTime::current().gameTime, 0.09f - 1.01f, 1e-5);
    EXPECT_LT(FrameTime::current().gameTime, 0.0f);
}

// Paused, every step is 0 and the game time keeps its value, whatever the clock says; the first
// step after the pause is measured from the last reading, so the time paused is not made up.
TEST_F(FrameStepperTest, PausedTheGameTimeStandsStillAndGoesOnWithoutAJump) {
    FrameStepper stepper;
    stepper.advance(1.0f);
    const float before = FrameTime::current().gameTime;
    FrameStepper::setPaused(true);
    for (float reading : {1.02f, 1.5f, 30.0f, 30.01f}) {
        EXPECT_EQ(stepper.advance(reading), 0.0f) << reading;
        EXPECT_EQ(FrameTime::current().step, 0.0f);
        EXPECT_EQ(FrameTime::current().gameTime, before);
    }
    FrameStepper::setPaused(false);
    EXPECT_NEAR(stepper.advance(30.03f), 0.02f, 1e-5);
    EXPECT_NEAR(FrameTime::current().gameTime, before + 0.02f, 1e-5);
}
