// The end-of-level sequences over whole runs with an exact frame step: when the celebration
// bursts come and where, the "GAME OVER" fade and bob, and each sequence's end reported once.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/flow/LoseSequence.h"
#include "game/flow/WinSequence.h"
#include "game/play/GameEvents.h"
#include "tests/flow/FlowTestSupport.h"
#include "zel/display/TextField.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace bricks {

namespace {

using flowtest::Step;

// Drives one sequence at a time as a child of a bare parent object, so what it adds beside itself
// shows up among that parent's children.
class SequenceTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // Objects removed earlier but still waiting for deletion are flushed here, so each test
        // starts without leftovers.
        zel::DisplayObject::deleteRemoved();
    }
    void TearDown() override {
        // Loops over a copy because removeChild changes the children list that would otherwise be
        // iterated.
        for (zel::DisplayObject* c : std::vector<zel::DisplayObject*>(game.children)) {
            game.removeChild(c);
        }
        zel::DisplayObject::deleteRemoved();
    }
    void frame() { driver.frame(game, Step); }
    // Compares addresses only and never reads through s, so it can still be asked about a sequence
    // that has already been removed.
    template <class Sequence>
    bool attached(const Sequence* s) const {
        for (const zel::DisplayObject* c : game.children) {
            if (c == s) return true;
        }
        return false;
    }

    testsupport::FrameDriver driver;
    zel::DisplayObject game;  // stands where the flow puts a sequence: the game, at the centre
};

TEST_F(SequenceTest, WinBurstsEveryFifthToThreeFifthsOfASecondThenEndsOnceAtSevenSeconds) {
    auto* win = new WinSequence();
    flowtest::EventRecord ends;
    win->addEventListener(WinSequenceCompleted, &ends);
    game.addChild(win);

    std::vector<float> burstTimes;
    std::vector<zel::particles::EmitterFireAndForget*> bursts;
    float endTime = -1.0f;
    // Runs nine seconds, two past the expected end, so that a late burst or a second completion
    // event would be caught.
    for (int i = 0; i < 9 * 64; ++i) {
        frame();
        for (zel::DisplayObject* c : game.children) {
            auto* burst = dynamic_cast<zel::particles::EmitterFireAndForget*>(c);
            if (!burst) continue;
            bool known = false;
            // A burst stays a child for many frames; only its first appearance may add a time.
            for (auto* b : bursts) known = known || b == burst;
            if (known) continue;
            bursts.push_back(burst);
            burstTimes.push_back(zel::FrameTime::current().gameTime);
            // The parent's origin is the centre, so the limits are half of a 1024 by 768 area on
            // either side.
            EXPECT_GE(burst->x, -512.0f);
            EXPECT_LE(burst->x, 512.0f);
            EXPECT_GE(burst->y, -384.0f);
            EXPECT_LE(burst->y, 384.0f);
        }
        // The negative start value marks "not ended yet", so only the first frame with an event
        // sets the time.
        if (endTime < 0.0f && !ends.types.empty()) endTime = zel::FrameTime::current().gameTime;
        // Bursts that end remove themselves; forget them so a new one at the same address counts.
        std::vector<zel::particles::EmitterFireAndForget*> alive;
        // Pointers in bursts may already be stale here, so they are compared with the live
        // children and not dereferenced.
        for (auto* b : bursts) {
            for (zel::DisplayObject* c : game.children) {
                if (c == b) alive.push_back(b);
            }
        }
        bursts.swap(alive);
    }

    ASSERT_FALSE(burstTimes.empty());
    EXPECT_EQ(burstTimes.front(), Step) << "the first burst comes with the first update";
    for (size_t i = 1; i < burstTimes.size(); ++i) {
        const float gap = burstTimes[i] - burstTimes[i - 1];
        EXPECT_GE(gap, 0.2f);
        // A 0.6 s wait is 38.4 frames, so it is noticed at frame 39, after 0.609375 s. The lower
        // limit needs no such slack, since rounding up to a frame only lengthens a gap.
        EXPECT_LE(gap, 0.6f + Step) << "the timer is tested once per frame";
    }
    EXPECT_LE(burstTimes.back(), 7.0f + Step);
    EXPECT_EQ(ends.types, std::vector<std::string>{WinSequenceCompleted});
    EXPECT_EQ(ends.targets, std::vector<zel::DisplayObject*>{win});
    // Exact equality works because 448 steps of 1/64 add up to 7 without rounding.
    EXPECT_EQ(endTime, 7.0f);
}

TEST_F(SequenceTest, WinBurstsOutliveTheSequence) {
    game.addChild(new WinSequence());
    // Stops on the very frame the sequence ends, while the latest bursts are still running. They
    // survive because they are children of the parent and not of the sequence.
    for (int i = 0; i < 7 * 64; ++i) frame();
    int bursts = 0;
    for (zel::DisplayObject* c : game.children) {
        bursts += dynamic_cast<zel::particles::EmitterFireAndForget*>(c) ? 1 : 0;
        EXPECT_EQ(dynamic_cast<WinSequence*>(c), nullptr) << "removed at its end";
    }
    EXPECT_GT(bursts, 0);
}

TEST_F(SequenceTest, GameOverFadesInBobsAndEndsOnceAtFiveSeconds) {
    auto* lose = new LoseSequence();
    flowtest::EventRecord ends;
    lose->addEventListener(LoseSequenceCompleted, &ends);
    game.addChild(lose);

    ASSERT_NE(lose->text, nullptr);
    EXPECT_EQ(lose->text->text, "GAME OVER");
    EXPECT_EQ(lose->text->fontSize, 36);
    EXPECT_EQ(lose->text->width, 500.0f);
    EXPECT_EQ(lose->text->alignment, 1);
    // Half the width to the left, which centres the 500-wide field on the parent's origin.
    EXPECT_EQ(lose->text->x, -250.0f);
    EXPECT_EQ(lose->text->y, 0.0f);

    frame();
    // The first update still shows alpha 0 although the game time is already 1/64, so the
    // one-second fade is expected to be complete only from 1 + 1/64.
    EXPECT_FLOAT_EQ(lose->color.a, 0.0f);
    float lowest = 0.0f, highest = 0.0f;
    // One frame has run and 318 follow, which leaves the clock one step short of five seconds.
    for (int i = 1; i < 5 * 64 - 1; ++i) {
        frame();
        // Must be fatal: the lines below read members of lose, which is unsafe to do once it has
        // been removed.
        ASSERT_TRUE(attached(lose));
        EXPECT_FLOAT_EQ(lose->y, std::sin(4.0f * zel::FrameTime::current().gameTime) * 20.0f);
        lowest = std::min(lowest, lose->y);
        highest = std::max(highest, lose->y);
        if (zel::FrameTime::current().gameTime >= 1.0f + Step) {
            EXPECT_EQ(lose->color.a, 1.0f);
        }
    }
    // The phase moves 0.0625 radians per frame, so some sample falls very near each peak of 20 and
    // 19.5 is comfortably reached.
    EXPECT_LT(lowest, -19.5f);
    EXPECT_GT(highest, 19.5f);
    EXPECT_TRUE(ends.types.empty());
    // Frame 320, which is exactly 5 s. From here lose is used only as an address.
    frame();
    EXPECT_EQ(zel::FrameTime::current().gameTime, 5.0f);
    EXPECT_EQ(ends.types, std::vector<std::string>{LoseSequenceCompleted});
    EXPECT_EQ(ends.targets, std::vector<zel::DisplayObject*>{lose});
    EXPECT_FALSE(attached(lose));
}

}  // namespace

}  // namespace bricks
