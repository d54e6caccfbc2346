// Nothing is drawn that cannot be seen: an invisible object, one whose world alpha is 0 (its own
// or an ancestor's) issues no draw, counted at the GL entry points; its matrix still follows it,
// so touches find it where it is.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/StageTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/display/DisplayObject.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"

using zel::DisplayObject;

namespace {

// A 20 x 20 quad in its world colour, through the batch like a bitmap.
struct Quad : DisplayObject {
    Quad() {
        setWidth(20);
        setHeight(20);
    }
    void draw() override {
        updateWorldMatrix();
        const zel::Color::Bytes c = worldColor.toBytes();
        const zel::Vec2 a = worldMatrix.transformPoint2(0, 0);
        const zel::Vec2 b = worldMatrix.transformPoint2(width, height);
        const zel::Vertex v[6] = {
            {a.x, a.y, 0, 0, c.r, c.g, c.b, c.a}, {b.x, a.y, 0, 0, c.r, c.g, c.b, c.a},
            {a.x, b.y, 0, 0, c.r, c.g, c.b, c.a}, {a.x, b.y, 0, 0, c.r, c.g, c.b, c.a},
            {b.x, a.y, 0, 0, c.r, c.g, c.b, c.a}, {b.x, b.y, 0, 0, c.r, c.g, c.b, c.a}};
        zel::Renderer::instance().batch.draw(v, 6, *currentMaterial);
    }
    void flushBatch() override {}
};

class UnseenDraw : public testsupport::StageTest {};

TEST_F(UnseenDraw, InvisibleOrFullyTransparentObjectsIssueNoDraw) {
    struct Case {
        const char* name;
        bool visible;
        float alpha, parentAlpha;
        bool clipped;  // the parent clips its subtree (the other path of the walk)
        int draws;
    };
    const Case cases[] = {
        {"seen", true, 1.0f, 1.0f, false, 1},
        {"faint but seen", true, 0.004f, 1.0f, false, 1},
        {"invisible", false, 1.0f, 1.0f, false, 0},
        {"alpha 0", true, 0.0f, 1.0f, false, 0},
        {"alpha -0", true, -0.0f, 1.0f, false, 0},
        {"parent faded out", true, 1.0f, 0.0f, false, 0},
        {"parent faded out, clipped", true, 1.0f, 0.0f, true, 0},
        {"clipped and seen", true, 1.0f, 1.0f, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = new DisplayObject;
        parent->color.a = c.parentAlpha;
        if (c.clipped) parent->clipRect = zel::Rect{0, 0, 200, 200};
        auto* quad = new Quad;
        quad->setPosition(30, 40);
        quad->visible = c.visible;
        quad->color.a = c.alpha;
        parent->addChild(quad);
        stage.addChild(parent);
        gltest::reset();
        renderFrame();
        EXPECT_EQ(gltest::count("glDrawArrays"), c.draws) << gltest::summary();
        if (c.visible) {
            // Moved while unseen, it is still found where it now is.
            quad->setPosition(300, 200);
            renderFrame();
            EXPECT_TRUE(quad->hitTest(310, 210));
            EXPECT_FALSE(quad->hitTest(40, 50));
        }
        stage.removeChild(parent);
        DisplayObject::deleteRemoved();
    }
}

}  // namespace
