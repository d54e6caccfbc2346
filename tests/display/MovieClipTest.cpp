// Movie clips: playback of the timeline under exact frame steps, labels and their segments,
// container swapping with its events, and who deletes the containers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ClearStage.h"
#include "tests/support/FrameDriver.h"
#include "zel/core/Assert.h"
#include "zel/display/DisplayObject.h"
#include "zel/display/MovieClip.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"

using zel::DisplayObject;
using zel::MovieClip;
using zel::TimelineFrame;

namespace {

// Writes "Added:name" / "Removed:name" for every tree event of the containers it listens to.
struct Recorder : zel::events::EventListener {
    std::vector<std::string> log;
    void handleEvent(const std::string& type, zel::events::Event* event) override {
        log.push_back(type + ":" + event->target->name);
    }
};

// A container that logs "~name" into a shared list when deleted.
struct Container : DisplayObject {
    std::vector<std::string>* deaths;
    Container(const std::string& n, std::vector<std::string>* deaths) : deaths(deaths) { name = n; }
    ~Container() override {
        if (deaths) deaths->push_back("~" + name);
    }
};

struct Keyframe {
    int32_t index, duration;
    const char* label;
};

class MovieClipTest : public ::testing::Test {
  protected:
    void SetUp() override { DisplayObject::deleteRemoved(); }
    void TearDown() override {
        testsupport::clearStage(stage);
        zel::setAssertHandler(nullptr);
    }

    // A clip on the stage whose containers are named "k0", "k1", ... and recorded.
    MovieClip* makeClip(const std::vector<Keyframe>& keys) {
        std::vector<TimelineFrame> frames;
        for (size_t i = 0; i < keys.size(); ++i) {
            auto* box = new Container("k" + std::to_string(i), &deaths);
            box->addEventListener(zel::events::Added, &events);
            box->addEventListener(zel::events::Removed, &events);
            frames.push_back({keys[i].index, keys[i].duration, keys[i].label, box});
        }
        auto* clip = new MovieClip(std::move(frames));
        stage.addChild(clip);
        events.log.clear();
        return clip;
    }
    // The frame numbers shown after each of n updates.
    std::vector<int32_t> play(MovieClip* clip, int n, float step = 0.05f) {
        std::vector<int32_t> shown;
        for (int i = 0; i < n; ++i) {
            frames.frame(stage, step);
            shown.push_back(clip->currentFrame);
        }
        return shown;
    }
    // The one child of the clip must be the current keyframe's container.
    static void expectShows(MovieClip* clip) {
        ASSERT_EQ(clip->children.size(), 1u);
        EXPECT_EQ(clip->children[0], clip->currentRecord->container);
        EXPECT_EQ(clip->children[0]->parent, clip);
    }

    testsupport::FrameDriver frames;
    DisplayObject stage;
    Recorder events;
    std::vector<std::string> deaths;
};

using Frames = std::vector<int32_t>;
const std::vector<Keyframe> IdleWalk = {{0, 5, "idle"}, {5, 5, "walk"}};

}  // namespace

TEST_F(MovieClipTest, ConstructionShowsTheFirstKeyframe) {
    auto* first = new DisplayObject;
    first->name = "first";
    Recorder added;
    first->addEventListener(zel::events::Added, &added);
    MovieClip clip({{0, 2, "", first}, {2, 3, "", new DisplayObject}});
    EXPECT_EQ(added.log, (std::vector<std::string>{"Added:first"}));
    EXPECT_EQ(clip.totalFrames, 5);
    EXPECT_EQ(clip.currentFrame, 0);
    EXPECT_TRUE(clip.playing);
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.fps, 24);
    expectShows(&clip);
    // Not in a tree: its current container is deleted by hand, as a deletion pass would.
    clip.detachChild(first);
    DisplayObject::destroyTree(first);
}

TEST_F(MovieClipTest, UnlabelledKeyframesLoopOneFramePerUpdateAtMost) {
    struct Case {
        const char* name;
        float step;
        Frames shown;
    };
    const Case cases[] = {
        // 0.05 s >= 1/24 s: one frame per update, wrapping to frame 0.
        {"step above the frame time", 0.05f, {1, 2, 0, 1, 2, 0, 1}},
        // 0.02 s: the third update gathers 0.06 s; the surplus (0.018 s) is carried, so the
        // fifth update reaches the next frame.
        {"step below the frame time", 0.02f, {0, 0, 1, 1, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieClip* clip = makeClip({{0, 1, ""}, {1, 1, ""}, {2, 1, ""}});
        EXPECT_EQ(play(clip, 7, c.step), c.shown);
        expectShows(clip);
        EXPECT_TRUE(clip->playing);
        stage.removeChild(clip);
        DisplayObject::deleteRemoved();
    }
}

TEST_F(MovieClipTest, ClipsKeepTheirRateAtAnyUpdateRate) {
    // 10 s of a 24 fps clip: 240 frames whatever the update rate, looping through an unlabelled
    // timeline or through a labelled segment (whose jump back keeps the time left over too).
    struct Case {
        const char* name;
        float hz;
        bool segment;
    };
    const Case cases[] = {
        {"60 Hz", 60.0f, false},
        {"144 Hz", 144.0f, false},
        {"30 Hz", 30.0f, false},
        {"60 Hz, a looping segment", 60.0f, true},
        {"144 Hz, a looping segment", 144.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieClip* clip =
            c.segment ? makeClip(IdleWalk) : makeClip({{0, 1, ""}, {1, 3, ""}, {4, 2, ""}});
        if (c.segment) clip->playLabel("walk", true, false);
        const int updates = static_cast<int>(10.0f * c.hz + 0.5f);
        int advanced = 0;
        for (int i = 0; i < updates; ++i) {
            const int32_t before = clip->currentFrame;
            frames.frame(stage, 1.0f / c.hz);
            if (clip->currentFrame != before) ++advanced;
        }
        EXPECT_NEAR(advanced, 240, 1);
        EXPECT_TRUE(clip->playing);
        stage.removeChild(clip);
        DisplayObject::deleteRemoved();
    }
}

TEST_F(MovieClipTest, LabelSegmentsLoopStopAndRestart) {
    struct Case {
        const char* name;
        std::function<void(MovieClip*)> act;  // run after "walk" has played two updates
        Frames shown;                         // the frames of the next updates
        bool playingAfter;
    };
    const Case cases[] = {
        {"loop jumps back to the segment's first frame",
         [](MovieClip*) {},
         {8, 9, 5, 6, 7, 8, 9, 5},
         true},
        {"no loop stops on the segment's last frame",
         [](MovieClip* c) { c->playLabel("walk", false, false); },
         {8, 9, 9, 9, 9},
         false},
        {"the playing label again without force keeps the position",
         [](MovieClip* c) { c->playLabel("walk", true, false); },
         {8, 9, 5},
         true},
        {"the playing label with force restarts the segment",
         [](MovieClip* c) { c->playLabel("walk", true, true); },
         {6, 7, 8},
         true},
        {"a label no keyframe carries stops on frame 0",
         [](MovieClip* c) { c->playLabel("run", true, false); },
         {0, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieClip* clip = makeClip(IdleWalk);
        clip->playLabel("walk", true, false);
        EXPECT_EQ(clip->currentFrame, 5);
        EXPECT_EQ(play(clip, 2), (Frames{6, 7}));
        c.act(clip);
        EXPECT_EQ(play(clip, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(clip->playing, c.playingAfter);
        expectShows(clip);
        stage.removeChild(clip);
        DisplayObject::deleteRemoved();
    }
}

TEST_F(MovieClipTest, TheUnlabelledSegmentEndsAtAnyLabelledKeyframe) {
    struct Case {
        const char* name;
        std::vector<Keyframe> keys;
        Frames shown;
        bool playing;
    };
    const Case cases[] = {
        {"labelled keyframe after the unlabelled ones",
         {{0, 2, ""}, {2, 2, "end"}},
         {1, 0, 1, 0},
         true},
        {"every keyframe labelled: stops on frame 0 at the first step", IdleWalk, {0, 0, 0}, false},
        {"labelled first keyframe: rests on the second",
         {{0, 1, "intro"}, {1, 1, ""}},
         {1, 1, 1, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieClip* clip = makeClip(c.keys);
        EXPECT_EQ(play(clip, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(clip->playing, c.playing);
        expectShows(clip);
        stage.removeChild(clip);
        DisplayObject::deleteRemoved();
    }
}

TEST_F(MovieClipTest, AddedIsRaisedOnlyWhenTheKeyframeChanges) {
    MovieClip* clip = makeClip(IdleWalk);
    struct Case {
        int32_t target;
        int32_t shown;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {3, 3, {}},             // within the first keyframe
        {-5, 0, {}},            // clamped to 0, same keyframe
        {13, 9, {"Added:k1"}},  // totalFrames + 3: the last frame, the other keyframe
        {6, 6, {}},
        {0, 0, {"Added:k0"}},  // nothing on the container that goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        events.log.clear();
        clip->elapsed = 0.03f;
        clip->gotoFrame(c.target);
        EXPECT_EQ(clip->currentFrame, c.shown);
        EXPECT_EQ(events.log, c.events);
        EXPECT_EQ(clip->elapsed, 0.0f);
        expectShows(clip);
    }

    // From construction, a labelled first keyframe is passed through and jumped back from at
    // every step: both containers are added again each time.
    MovieClip* intro = makeClip({{0, 1, "intro"}, {1, 1, ""}});
    play(intro, 1);
    EXPECT_EQ(events.log, (std::vector<std::string>{"Added:k1"}));
    events.log.clear();
    play(intro, 2);
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"Added:k0", "Added:k1", "Added:k0", "Added:k1"}));
}

TEST_F(MovieClipTest, ContainersAreDeletedOnceWithTheClip) {
    MovieClip* clip = makeClip({{0, 1, ""}, {1, 1, ""}, {2, 1, ""}});
    // A grandchild shows that the detached containers go with their whole subtree.
    DisplayObject* k0 = clip->currentRecord->container;
    clip->frames[2].container->addChild(new Container("k2-child", &deaths));
    // A container a caller has put into another tree belongs to that tree.
    DisplayObject elsewhere;
    elsewhere.addChild(clip->frames[1].container);
    play(clip, 1);  // frame 1: its container is elsewhere now; the clip adds it back
    EXPECT_EQ(clip->currentRecord->container->parent, clip);
    elsewhere.addChild(clip->frames[1].container);
    clip->gotoFrame(0);  // k1 stays with "elsewhere": detaching it from the clip finds nothing
    EXPECT_EQ(clip->frames[1].container->parent, &elsewhere);
    EXPECT_EQ(clip->children[0], k0);

    stage.removeChild(clip);
    DisplayObject::deleteRemoved();
    EXPECT_EQ(deaths, (std::vector<std::string>{"~k0", "~k2-child", "~k2"}));
    deaths.clear();
    DisplayObject::destroyTree(elsewhere.children[0]);
    EXPECT_EQ(deaths, (std::vector<std::string>{"~k1"}));
}

TEST_F(MovieClipTest, AnEmptyTimelineIsReportedAndInert) {
    std::vector<std::string> failures;
    zel::setAssertHandler([&](const zel::AssertFailure& f) { failures.push_back(f.message); });
    MovieClip* clip = new MovieClip({});
    stage.addChild(clip);
    EXPECT_EQ(failures, (std::vector<std::string>{"a movie clip needs at least one keyframe"}));
    clip->gotoFrame(3);
    clip->playLabel("walk", true, true);
    play(clip, 2);
    EXPECT_TRUE(clip->children.empty());
    EXPECT_EQ(clip->currentFrame, 0);
}
