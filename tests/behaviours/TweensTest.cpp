// Fades, scalings and the continuous rotation run through exact frame steps: their timelines,
// the easing kinds they pass on, the events they raise as they end, and what happens when two
// write the same parent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/behaviours/TargetFixture.h"
#include "zel/behaviours/AlphaFromTo.h"
#include "zel/behaviours/AlphaTo.h"
#include "zel/behaviours/RotateContinuous.h"
#include "zel/behaviours/ScaleFromTo.h"
#include "zel/behaviours/ScaleTo.h"
#include "zel/core/Assert.h"
#include "zel/core/Easing.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"

using zel::DisplayObject;

namespace {

// Records the type of each event it hears, in order of arrival, and then passes the event to an
// optional callback. With no callback set, the empty std::function tests false and is skipped.
struct EventLog : zel::events::EventListener {
    std::vector<std::string> types;
    std::function<void(const std::string&, zel::events::Event*)> also;
    void handleEvent(const std::string& type, zel::events::Event* event) override {
        // Logged before the callback runs. If the callback itself causes another event, such as a
        // removal, that nested event still lands after the one that triggered it.
        types.push_back(type);
        if (also) also(type, event);
    }
    // Both completion events and the removal are heard, so an empty log means the behaviour has
    // neither finished nor left its parent. The log is registered by pointer and has to live as
    // long as the object can raise events.
    void listenTo(DisplayObject* obj) {
        for (const std::string* t :
             {&zel::events::AlphaToComplete, &zel::events::ScaleComplete, &zel::events::Removed}) {
            obj->addEventListener(*t, this);
        }
    }
};

class TweensTest : public behaviourtest::TargetFixture {
  protected:
    // Compares addresses only and never reads through the pointer, so it can be asked about a
    // behaviour that the deletion pass has already deleted.
    bool holds(const DisplayObject* behaviour) const {
        for (const DisplayObject* c : target->children) {
            if (c == behaviour) return true;
        }
        return false;
    }
};

float alphaOf(DisplayObject* o) { return o->color.a; }
// Reads one axis on behalf of both. The check inside makes a scaling that wrote only one axis fail
// in whichever test reads it.
float scaleOf(DisplayObject* o) {
    EXPECT_EQ(o->scaleX, o->scaleY);
    return o->scaleX;
}

}  // namespace

TEST_F(TweensTest, AlphaFromToFadesFromItsFirstUpdateAndEndsInTheUpdateItsTimeIsUp) {
    target->color.a = 0.7f;  // ignored: the fade starts from its own value
    frames.passTime(3.0f);   // the first update happens at some game time T, not at 0
    auto* fade = new zel::behaviours::AlphaFromTo(1.0f, 0.0f, 0.5f);
    EventLog log;
    log.listenTo(fade);
    target->addChild(fade);

    std::vector<float> alpha;
    // Frame i samples the fade at T + i/32 s, because the first update only starts its clock.
    // Lasting 0.5 s therefore takes 17 frames, with i = 16 the one that ends it.
    for (int i = 0; i <= 16; ++i) {
        frame();
        alpha.push_back(target->color.a);
        if (i < 16) {
            EXPECT_TRUE(holds(fade)) << "update " << i;
        }
    }
    EXPECT_EQ(alpha[0], 1.0f);      // T
    EXPECT_EQ(alpha[8], 0.5f);      // T + 0.25
    // 15/16 of the fade is done: 1 - 0.9375 = 0.0625. Each step is a power-of-two fraction, so
    // exact comparison holds.
    EXPECT_EQ(alpha[15], 0.0625f);  // T + 15/32
    EXPECT_EQ(alpha[16], 0.0f);     // T + 0.5: ended
    EXPECT_EQ(log.types, (std::vector<std::string>{"AlphaToComplete", "Removed"}));
    EXPECT_TRUE(target->children.empty());
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 0u);  // deleted at the end of that frame
}

TEST_F(TweensTest, EachBehaviourReachesItsTargetAndRaisesItsOwnEvent) {
    struct Case {
        const char* name;
        // A factory, not an instance, because the behaviour is built only after the parent's
        // starting values are set and is deleted when it ends.
        std::function<DisplayObject*()> make;  // all last 0.5 s
        float alphaBefore, scaleBefore;
        std::function<float(DisplayObject*)> value;
        // Half of the duration, so halfway between start and target: AlphaFromTo gives 0.2 + 0.8 *
        // 0.5 = 0.6 whatever the parent had, while AlphaTo starts at the parent's 0.25 and gives
        // 0.625.
        float atQuarter;  // a quarter second after the first update
        float atEnd;
        std::vector<std::string> events;
        const char* behaviourName;
    };
    const Case cases[] = {
        {"AlphaFromTo",
         [] { return new zel::behaviours::AlphaFromTo(0.2f, 1.0f, 0.5f); },
         0.9f,
         1.0f,
         alphaOf,
         0.6f,
         1.0f,
         {"AlphaToComplete", "Removed"},
         "AlphaFromTo"},
        {"AlphaTo from the parent's alpha",
         [] { return new zel::behaviours::AlphaTo(1.0f, 0.5f); },
         0.25f,
         1.0f,
         alphaOf,
         0.625f,
         1.0f,
         {"AlphaToComplete", "Removed"},
         "AlphaTo"},
        {"ScaleFromTo",
         [] { return new zel::behaviours::ScaleFromTo(1.0f, 3.0f, 0.5f, zel::Linear); },
         1.0f,
         5.0f,
         scaleOf,
         2.0f,
         3.0f,
         {"ScaleComplete", "Removed"},
         "ScaleID"},
        {"ScaleTo from the parent's x scale, silently",
         [] { return new zel::behaviours::ScaleTo(3.0f, 0.5f, zel::Linear); },
         1.0f,
         2.0f,
         scaleOf,
         2.5f,
         3.0f,
         {"Removed"},
         "ScaleID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->color.a = c.alphaBefore;
        target->setScale(c.scaleBefore);
        DisplayObject* b = c.make();
        EXPECT_EQ(b->name, c.behaviourName);
        EventLog log;
        log.listenTo(b);
        target->addChild(b);
        for (int i = 0; i <= 8; ++i) frame();
        // Tolerant here, since 0.2 and 0.6 have no exact float form. The end value below has to
        // match exactly.
        EXPECT_FLOAT_EQ(c.value(target), c.atQuarter);
        // Runs up to 15/32 s, the last update before the time is up, so the single frame after the
        // checks must bring the target value, the events and the removal together.
        for (int i = 9; i < 16; ++i) frame();
        EXPECT_TRUE(log.types.empty());
        EXPECT_TRUE(holds(b));
        frame();
        EXPECT_EQ(c.value(target), c.atEnd);  // exactly
        EXPECT_EQ(log.types, c.events);
        EXPECT_FALSE(holds(b));
    }
}

TEST_F(TweensTest, TheScalingsPassTheirEasingKindOn) {
    struct Case {
        int32_t kind;
        // The scale runs from 1 to 3, so the value is 1 + 2 * eased(0.5): QuadIn gives 0.25 and
        // thus 1.5, QuadOut 0.75 and thus 2.5, the arch its peak of 1 and thus 3.
        float atHalf;
        float atEnd;
    };
    const Case cases[] = {
        {zel::Linear, 2.0f, 3.0f},
        {zel::QuadIn, 1.5f, 3.0f},
        {zel::QuadOut, 2.5f, 3.0f},
        {zel::HalfSineArch, 3.0f, 1.0f},  // an arch: back where it began
    };
    for (const Case& c : cases) {
        for (bool fromTo : {true, false}) {
            SCOPED_TRACE(std::to_string(c.kind) + (fromTo ? " ScaleFromTo" : " ScaleTo"));
            // ScaleTo starts from the parent's scale, which the previous run left at its end
            // value. Resetting it gives both classes the same 1 to 3 range.
            target->setScale(1.0f);
            DisplayObject* b = nullptr;
            if (fromTo)
                b = new zel::behaviours::ScaleFromTo(1.0f, 3.0f, 0.5f, c.kind);
            else
                b = new zel::behaviours::ScaleTo(3.0f, 0.5f, c.kind);
            target->addChild(b);
            for (int i = 0; i <= 8; ++i) frame();
            EXPECT_NEAR(scaleOf(target), c.atHalf, 1e-5f);
            for (int i = 9; i <= 16; ++i) frame();
            EXPECT_EQ(scaleOf(target), c.atEnd);
            EXPECT_FALSE(holds(b));
        }
    }
}

TEST_F(TweensTest, OfTwoFadesOnOneParentTheLaterChildWins) {
    for (bool outFirst : {true, false}) {
        SCOPED_TRACE(outFirst ? "fade out added first" : "fade in added first");
        auto* out = new zel::behaviours::AlphaFromTo(1.0f, 0.0f, 0.5f);
        auto* in = new zel::behaviours::AlphaFromTo(0.0f, 1.0f, 0.5f);
        target->addChild(outFirst ? out : in);
        target->addChild(outFirst ? in : out);
        for (int i = 0; i <= 8; ++i) frame();
        // Halfway, both fades write 0.5, so this value cannot tell which one wrote last. The next
        // frame is the first after the midpoint where they differ.
        EXPECT_EQ(target->color.a, 0.5f);
        frame();  // 9/32 s in: the fade in says 0.5625, the fade out 0.4375
        EXPECT_EQ(target->color.a, outFirst ? 0.5625f : 0.4375f);
        for (int i = 10; i <= 16; ++i) frame();
        // Both end in this update. The earlier one removes itself, so the traversal steps over
        // the later one (the child moved into its place): the earlier one's target stands for
        // this frame, and the later one ends in the next update, with the last word.
        EXPECT_EQ(target->color.a, outFirst ? 0.0f : 1.0f);
        EXPECT_EQ(target->children.size(), 1u);
        // The remaining fade is now at 17/32 s, past its duration, and must still land exactly on
        // its target instead of overshooting.
        frame();
        EXPECT_EQ(target->color.a, outFirst ? 1.0f : 0.0f);
        EXPECT_TRUE(target->children.empty());
    }
}

TEST_F(TweensTest, AListenerThatRemovesTheBehaviourOnCompletionIsSafe) {
    // With duration 0 the fade completes in its first update, so one frame covers the whole
    // sequence.
    auto* fade = new zel::behaviours::AlphaFromTo(1.0f, 0.0f, 0.0f);
    EventLog log;
    log.listenTo(fade);
    log.also = [&](const std::string& type, zel::events::Event*) {
        // Removes the fade while its own update is still running. The object stays valid until the
        // frame's deletion pass, and "Removed" must be logged once although the fade also ends by
        // itself.
        if (type == zel::events::AlphaToComplete) target->removeChild(fade);
    };
    target->addChild(fade);
    frame();
    EXPECT_EQ(log.types, (std::vector<std::string>{"AlphaToComplete", "Removed"}));
    EXPECT_TRUE(target->children.empty());
    EXPECT_EQ(target->color.a, 0.0f);
}

TEST_F(TweensTest, RotateContinuousTurnsAtItsRateAndKeepsTheAngleInRange) {
    struct Case {
        float period;
        bool increasing;
        // The rate is 360 / period degrees per second, and the first update already turns one
        // step: with period 2 that is 5.625 degrees a frame, 180 after 32 frames.
        float afterOneSecond;
        float low, high;
        // Tells which end of the range a full turn shows: increasing reaches 360 and never shows
        // 0, decreasing reaches 0 and never shows 360. Hence two whole turns read 360 in the last
        // case.
        bool lowOpen;
    };
    const Case cases[] = {
        {2.0f, true, 180.0f, 0.0f, 360.0f, true},    // (0, 360]
        {2.0f, false, 180.0f, 0.0f, 360.0f, false},  // [0, 360)
        {0.5f, true, 360.0f, 0.0f, 360.0f, true},    // two turns a second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + (c.increasing ? " increasing" : " decreasing"));
        target->setRotation(0.0f);
        auto* spin = new zel::behaviours::RotateContinuous(c.period, c.increasing);
        EXPECT_EQ(spin->name, "");
        target->addChild(spin);
        // 160 frames are 5 s, which takes even the slow cases through two and a half turns, past
        // the wrap more than once.
        for (int i = 1; i <= 160; ++i) {
            frame();
            const float angle = target->rotation;
            EXPECT_EQ(angle, spin->angle);
            if (c.lowOpen) {
                EXPECT_GT(angle, c.low) << "frame " << i;
                EXPECT_LE(angle, c.high) << "frame " << i;
            } else {
                EXPECT_GE(angle, c.low) << "frame " << i;
                EXPECT_LT(angle, c.high) << "frame " << i;
            }
            if (i == 32) {
                EXPECT_EQ(angle, c.afterOneSecond);
            }
        }
        EXPECT_TRUE(holds(spin));  // never ends by itself
        target->removeChild(spin);
        // Outside a frame no deletion pass runs by itself, so the removed behaviour is deleted
        // here before the next case.
        DisplayObject::deleteRemoved();
    }
}

TEST_F(TweensTest, RotateContinuousRefusesAZeroPeriod) {
    std::vector<std::string> failures;
    // Installed before the behaviour is created, so a failure raised in construction or in an
    // update is recorded. One entry after three frames shows that the refusal is not repeated each
    // update.
    zel::setAssertHandler([&](const zel::AssertFailure& f) { failures.push_back(f.message); });
    target->addChild(new zel::behaviours::RotateContinuous(0.0f, true));
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(target->rotation, 0.0f);
}
