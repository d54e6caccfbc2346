// The render traversal on a real GL context: clipping with the scissor box, batching across
// display objects, material inheritance and world colours.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/ClearStage.h"
#include "tests/support/StageTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"

using zel::DisplayObject;

namespace {

// Something that draws: a quad of its own width and height in its colour, submitted to the
// renderer's batch like a bitmap (it does not flush the batch before drawing).
struct Quad : DisplayObject {
    std::function<void()> onDraw;
    int drawCount = 0;
    Quad(float x, float y, float w, float h, zel::Color c) {
        setPosition(x, y);
        setWidth(w);
        setHeight(h);
        color = c;
    }
    void draw() override {
        ++drawCount;
        // The corners below are read from worldMatrix, so it has to be brought up to date first;
        // worldColor and currentMaterial are used as the render walk has left them.
        updateWorldMatrix();
        const zel::Color::Bytes c = worldColor.toBytes();
        const zel::Vec2 p[4] = {
            worldMatrix.transformPoint2(0, 0), worldMatrix.transformPoint2(width, 0),
            worldMatrix.transformPoint2(0, height), worldMatrix.transformPoint2(width, height)};
        // Two triangles over the corners 0 top left, 1 top right, 2 bottom left and 3 bottom
        // right: (0, 1, 2) and (2, 1, 3) share the diagonal 1-2 and turn the same way round.
        const int order[6] = {0, 1, 2, 2, 1, 3};
        zel::Vertex v[6];
        for (int i = 0; i < 6; ++i) {
            v[i] = zel::Vertex{p[order[i]].x, p[order[i]].y, 0, 0, c.r, c.g, c.b, c.a};
        }
        zel::Renderer::instance().batch.draw(v, 6, *currentMaterial);
        if (onDraw) onDraw();
    }
    void flushBatch() override {}
};

// Records the scissor state GL has while it is drawn.
struct ScissorProbe : DisplayObject {
    bool enabled = false;
    GLint box[4] = {0, 0, 0, 0};
    // Keeps a copy for after the frame, since the scissor test is switched off again by the time
    // the results are checked.
    void draw() override {
        enabled = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, box);
    }
};

const zel::Color Red{1, 0, 0, 1};
const zel::Color Green{0, 1, 0, 1};

class DisplayRender : public testsupport::StageTest {
  protected:
    static std::vector<GLint> scissorBox() {
        GLint b[4];
        glGetIntegerv(GL_SCISSOR_BOX, b);
        return {b[0], b[1], b[2], b[3]};
    }
    const uint32_t black = rgba(0, 0, 0);
    const uint32_t red = rgba(255, 0, 0);
    const uint32_t green = rgba(0, 255, 0);
};

TEST_F(DisplayRender, ClippedSubtreeDrawsOnlyInsideItsWindowBox) {
    auto* clip = new DisplayObject;
    clip->setPosition(50, 50);
    clip->clipRect = zel::Rect{0, 0, 100, 100};
    auto* probe = new ScissorProbe;
    // In the window this quad reaches from 0 to 400, beyond the clip box on all four sides, so the
    // edge of the red area can only come from the clip.
    clip->addChild(new Quad(-50, -50, 400, 400, Red));
    clip->addChild(probe);
    stage.addChild(clip);
    renderFrame();

    EXPECT_TRUE(probe->enabled);
    // GL measures the box from the bottom edge of the window, here 768 high: a box with its top at
    // 50 and a height of 100 starts at 768 - 50 - 100 = 618.
    EXPECT_EQ(std::vector<GLint>(probe->box, probe->box + 4),
              (std::vector<GLint>{50, 618, 100, 100}));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the scissor test is switched off again";
    struct Case {
        int x, y;
        bool inside;
    };
    // The pixels 50 and 149 are the first and last inside, 49 and 150 the nearest ones outside, so
    // a box off by one pixel fails.
    const Case cases[] = {{50, 50, true},    {149, 149, true},  {100, 100, true},
                          {49, 100, false},  {150, 100, false}, {100, 49, false},
                          {100, 150, false}, {300, 300, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(pixel(c.x, c.y), c.inside ? red : black) << c.x << ", " << c.y;
    }
}

TEST_F(DisplayRender, NestedClipsDrawInTheIntersectionAndRestoreTheOuterBox) {
    auto* outer = new DisplayObject;
    outer->setPosition(50, 50);
    outer->clipRect = zel::Rect{0, 0, 100, 100};
    auto* inner = new DisplayObject;
    inner->setPosition(50, 50);
    inner->clipRect = zel::Rect{0, 0, 100, 100};
    inner->addChild(new Quad(-100, -100, 400, 400, Red));
    // Drawn after inner, so it records the box that the end of the inner clip puts back.
    auto* after = new ScissorProbe;
    outer->addChild(inner);
    outer->addChild(after);
    stage.addChild(outer);
    renderFrame();

    // Outer box: window x, y 50..149; inner box 100..199; they share 100..149.
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{100, 100, true}, {149, 149, true},  {99, 120, false}, {150, 120, false},
                          {120, 99, false}, {120, 150, false}, {180, 180, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(pixel(c.x, c.y), c.inside ? red : black) << c.x << ", " << c.y;
    }
    EXPECT_TRUE(after->enabled);
    EXPECT_EQ(std::vector<GLint>(after->box, after->box + 4),
              (std::vector<GLint>{50, 618, 100, 100}));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// A clipping object with a negative scale covers the same window box as the upright one:
// window x, y 50..149, the scissor box (50, 618, 100, 100).
TEST_F(DisplayRender, MirroredClipsDrawInTheBoxTheyCoverOnScreen) {
    struct Case {
        const char* name;
        float x, y, scaleX, scaleY;
    };
    const Case cases[] = {
        {"left to right", 150, 50, -1, 1},
        {"upside down", 50, 150, 1, -1},
        {"both", 150, 150, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before painted the same pixels red; left there, they could pass the inside
        // checks for a clip that drew nothing.
        glClear(GL_COLOR_BUFFER_BIT);
        auto* clip = new DisplayObject;
        // At x 150 with a scaleX of -1 the local range 0 to 100 runs from window x 150 down to 50.
        // It still has to come out as a box with its origin at 50 and a positive width of 100.
        clip->setPosition(c.x, c.y);
        clip->setScaleX(c.scaleX);
        clip->setScaleY(c.scaleY);
        clip->clipRect = zel::Rect{0, 0, 100, 100};
        auto* probe = new ScissorProbe;
        clip->addChild(new Quad(-200, -200, 600, 600, Red));
        clip->addChild(probe);
        stage.addChild(clip);
        renderFrame();

        EXPECT_EQ(std::vector<GLint>(probe->box, probe->box + 4),
                  (std::vector<GLint>{50, 618, 100, 100}));
        struct Probe {
            int x, y;
            bool inside;
        };
        const Probe probes[] = {{50, 50, true},    {149, 149, true}, {49, 100, false},
                                {150, 100, false}, {100, 49, false}, {100, 150, false}};
        for (const Probe& p : probes) {
            EXPECT_EQ(pixel(p.x, p.y), p.inside ? red : black) << p.x << ", " << p.y;
        }
        stage.removeChild(clip);
    }
}

TEST_F(DisplayRender, ClipInsideAScissorSetByTheCallerRestoresTheCallersBox) {
    zel::Renderer& renderer = zel::Renderer::instance();
    // Pushed before the frame and popped by the test itself at the end; the render walk has to
    // leave it as it found it.
    renderer.pushScissor(zel::Rect{0, 0, 120, 768});  // window x 0..119
    auto* clip = new DisplayObject;
    clip->setPosition(50, 50);
    clip->clipRect = zel::Rect{0, 0, 100, 100};
    clip->addChild(new Quad(0, 0, 100, 100, Red));
    stage.addChild(clip);
    renderFrame();

    // The clip's x range 50..149 meets the caller's 0..119 in 50..119, so 119 is the last red
    // column although the quad reaches 149.
    EXPECT_EQ(pixel(119, 100), red);
    EXPECT_EQ(pixel(120, 100), black);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(scissorBox(), (std::vector<GLint>{0, 0, 120, 768}));
    // The one entry left is the caller's: the clip has popped what it pushed and no more.
    EXPECT_EQ(renderer.scissorDepth(), 1u);
    renderer.popScissor();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(DisplayRender, GeometryCollectedBeforeAClipIsNotClippedByIt) {
    stage.addChild(new Quad(300, 300, 50, 50, Green));  // leaves its quad in the batch
    auto* clip = new DisplayObject;
    clip->setPosition(50, 50);
    clip->clipRect = zel::Rect{0, 0, 100, 100};
    clip->addChild(new Quad(0, 0, 100, 100, Red));
    stage.addChild(clip);
    renderFrame();
    // The green quad is still in the batch when the clip begins and has to be sent to GL before
    // the scissor box is set; otherwise this pixel, far outside the box, would stay black.
    EXPECT_EQ(pixel(320, 320), green);
    EXPECT_EQ(pixel(100, 100), red);
}

// A plain container draws nothing, so it no longer cuts a run of bitmap-like quads in two.
TEST_F(DisplayRender, PlainObjectsBetweenDoNotSplitTheBatch) {
    struct Case {
        bool plainBetween;
        int draws;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 1}}) {
        stage.addChild(new Quad(0, 0, 10, 10, Red));
        if (c.plainBetween) stage.addChild(new DisplayObject);
        stage.addChild(new Quad(20, 0, 10, 10, Red));
        // Counting starts after the stage is filled, so the numbers belong to the frame that
        // follows.
        gltest::reset();
        renderFrame();
        EXPECT_EQ(gltest::count("glDrawArrays"), c.draws) << gltest::summary();
        ASSERT_EQ(gltest::draws().size(), 1u);
        // Two quads of six vertices each, in a single call.
        EXPECT_EQ(gltest::draws()[0].count, 12);
        testsupport::clearStage(stage);
    }
}

TEST_F(DisplayRender, InvisibleChildrenAreNotDrawnAndColoursMultiplyDownTheTree) {
    auto* parent = new DisplayObject;
    parent->color = zel::Color{0.5f, 1.0f, 1.0f, 0.5f};
    auto* shown = new Quad(0, 0, 10, 10, zel::Color{1.0f, 0.5f, 1.0f, 1.0f});
    auto* hidden = new Quad(0, 0, 10, 10, Red);
    auto* hiddenChild = new Quad(0, 0, 10, 10, Red);
    // Hides the whole subtree: hiddenChild's own flag is not touched, yet it is not drawn, as the
    // walk does not descend below an invisible object.
    hidden->visible = false;
    hidden->addChild(hiddenChild);
    parent->addChild(shown);
    parent->addChild(hidden);
    stage.addChild(parent);
    renderFrame();
    EXPECT_EQ(shown->drawCount, 1);
    EXPECT_EQ(hidden->drawCount, 0);
    EXPECT_EQ(hiddenChild->drawCount, 0);
    // Multiplied component by component, alpha included: 0.5 * 1, 1 * 0.5, 1 * 1 and 0.5 * 1.
    EXPECT_EQ(shown->worldColor, (zel::Color{0.5f, 0.5f, 1.0f, 0.5f}));
}

TEST_F(DisplayRender, ParentMaterialWinsOnlyWithAHigherPriority) {
    struct Case {
        int parentPriority, childPriority;
        bool inherits;
    };
    // The parent's priority has to be strictly higher; with equal ones the child keeps its own
    // material.
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}, {0, 1, false}, {3, 2, true}};
    for (const Case& c : cases) {
        auto* parent = new DisplayObject;
        parent->material.priority = c.parentPriority;
        auto* child = new DisplayObject;
        child->material.priority = c.childPriority;
        auto* grandchild = new DisplayObject;
        child->addChild(grandchild);
        parent->addChild(child);
        stage.addChild(parent);
        renderFrame();
        EXPECT_EQ(child->currentMaterial, c.inherits ? &parent->material : &child->material)
            << c.parentPriority << " over " << c.childPriority;
        // The grandchild (priority 0) sees whichever material its parent is drawn with.
        const bool grandInherits = child->currentMaterial->priority > 0;
        // With priorities 3 and 2 the parent's material reaches the grandchild through the child;
        // with 0 and 1 it gets the child's own; with 0 and 0 it keeps its own.
        EXPECT_EQ(grandchild->currentMaterial,
                  grandInherits ? child->currentMaterial : &grandchild->material);
        stage.removeChild(parent);
        // Comes after the checks, because currentMaterial points at a material inside one of these
        // objects.
        DisplayObject::deleteRemoved();
    }
}

TEST_F(DisplayRender, ChildrenRemovedWhileDrawingAreNotReadPastTheEnd) {
    auto* parent = new DisplayObject;
    auto* first = new Quad(0, 0, 10, 10, Red);
    auto* second = new Quad(0, 0, 10, 10, Red);
    auto* third = new Quad(0, 0, 10, 10, Red);
    // Shrinks the list from three children to one while the walk is on the first, so a count taken
    // at the start and not checked again would lead past the end.
    first->onDraw = [&] {
        parent->removeChild(second);
        parent->removeChild(third);
    };
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(third);
    stage.addChild(parent);
    renderFrame();
    EXPECT_EQ(second->drawCount, 0);
    EXPECT_EQ(third->drawCount, 0);
}

TEST_F(DisplayRender, ChildAddedWhileDrawingWaitsForTheNextFrame) {
    auto* parent = new DisplayObject;
    auto* first = new Quad(0, 0, 10, 10, Red);
    auto* late = new Quad(0, 0, 10, 10, Red);
    bool added = false;
    first->onDraw = [&] {
        // The hook runs in both frames; without the flag the second one would add late again in
        // the middle of the walk.
        if (!added) parent->addChild(late);
        added = true;
    };
    parent->addChild(first);
    stage.addChild(parent);
    renderFrame();
    // Unlike the update pass, which reaches a child appended while it runs, the render walk leaves
    // the new child out until the next frame.
    EXPECT_EQ(late->drawCount, 0);
    renderFrame();
    EXPECT_EQ(late->drawCount, 1);
}

}  // namespace
