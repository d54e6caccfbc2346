// A brick's hit points, its bounds while alive and after, and its one "BrickDestroyed".

#include <gtest/gtest.h>

#include "game/board/BrickModel.h"
#include "game/play/GameEvents.h"
#include "tests/game/GameTestSupport.h"

namespace bricks {

TEST(BrickModel, LastHitDestroysOnceAndEmptiesTheBounds) {
    struct Case {
        const char* name;
        int hits;
        int contacts;
        int hitsLeft;
        int destroyedEvents;
    };
    const Case cases[] = {
        {"one hit point, hit once", 1, 1, 0, 1},
        {"one hit point, hit again after its end", 1, 3, 0, 1},
        {"two hit points, hit once", 2, 1, 1, 0},
        {"two hit points, hit twice", 2, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrickModel brick(7, 3, c.hits, 4);
        gametest::EventRecord record;
        brick.addEventListener(BrickDestroyed, &record);
        EXPECT_EQ(brick.getBounds(), (zel::Rect{14.0f, 3.0f, 2.0f, 1.0f}));
        for (int i = 0; i < c.contacts; ++i) brick.onCollision({14.5f, 3.0f});
        EXPECT_EQ(brick.hits(), c.hitsLeft);
        EXPECT_EQ(record.count(BrickDestroyed), c.destroyedEvents);
        for (zel::DisplayObject* target : record.targets) EXPECT_EQ(target, &brick);
        const zel::Rect expected =
            c.hitsLeft > 0 ? zel::Rect{14.0f, 3.0f, 2.0f, 1.0f} : zel::Rect{};
        EXPECT_EQ(brick.getBounds(), expected);
    }
}

// Setting the hit points keeps them within 0 and the brick's start and raises nothing: a brick
// set to 0 is dead (empty bounds) without a "BrickDestroyed", and a later hit cannot raise one.
TEST(BrickModel, SetHitsStaysWithinTheStartAndRaisesNothing) {
    const struct { int set, kept; } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        BrickModel brick(7, 3, 2, 4, BrickModel::Kind::Tough);
        gametest::EventRecord record;
        brick.addEventListener(BrickDestroyed, &record);
        brick.setHits(c.set);
        EXPECT_EQ(brick.hits(), c.kept);
        EXPECT_EQ(brick.damage(), 2 - c.kept);
        brick.onCollision({14.5f, 3.0f});
        EXPECT_EQ(record.count(BrickDestroyed), c.kept == 1 ? 1 : 0);
    }
}

}  // namespace bricks
