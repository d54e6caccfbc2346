// The game's two screen documents, loaded from the staged data root as the game loads them:
// the pieces the game looks up by name are there, of the kinds it expects, every picture and
// font they name exists, and the frame of the board fits the fixed board geometry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GlTest.h"
#include "zel/behaviours/ButtonBehaviour.h"
#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/core/Log.h"
#include "zel/display/Bitmap.h"
#include "zel/display/MovieClip.h"
#include "zel/display/TextField.h"
#include "zel/particles/Emitter.h"
#include "zel/render/TTFFont.h"
#include "zel/resources/Image.h"
#include "zel/scene/SceneLoader.h"

using zel::DisplayObject;

namespace {

constexpr const char* Library = "assets/flash/LIBRARY";

class ScreensTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // The content source the application installs: the data root (the working directory).
        zel::setContentLoader(&dataRoot);
        zel::Log::setBoxSink(
            [this](const std::string&, const std::string& text) { boxes.push_back(text); });
    }
    void TearDown() override {
        zel::Log::setBoxSink(nullptr);
        zel::setContentLoader(nullptr);
        if (screen) DisplayObject::destroyTree(screen);
    }
    DisplayObject* load(const char* file) {
        zel::SceneLoader loader;
        screen = loader.load(Library, file);
        return screen;
    }
    template <typename T>
    static std::vector<T*> all(DisplayObject* root) {
        std::vector<T*> found;
        if (auto* t = dynamic_cast<T*>(root)) found.push_back(t);
        for (DisplayObject* child : root->children) {
            for (T* t : all<T>(child)) found.push_back(t);
        }
        return found;
    }
    // What a document must hold whatever its content: pictures with pixels, fonts that load.
    void expectEveryPictureAndFontThere(DisplayObject* root) {
        for (zel::Bitmap* bitmap : all<zel::Bitmap>(root)) {
            SCOPED_TRACE(bitmap->image->name);
            EXPECT_GT(bitmap->image->width, 0);
            EXPECT_GT(bitmap->image->height, 0);
        }
        for (zel::TextField* field : all<zel::TextField>(root)) {
            SCOPED_TRACE(field->name);
            auto* font = dynamic_cast<zel::TTFFont*>(field->font);
            ASSERT_NE(font, nullptr);
            EXPECT_TRUE(font->isLoaded()) << font->path();
            EXPECT_GT(field->width, 0.0f);
            EXPECT_NE(field->text.rfind("#", 0), 0u) << "an unlocalised key: " << field->text;
        }
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }

    DefaultContentLoader dataRoot;
    DisplayObject* screen = nullptr;
    std::vector<std::string> boxes;
};

TEST_F(ScreensTest, MenuHoldsTwoButtonsWithTextFieldsATitleAndAnEmitter) {
    DisplayObject* menu = load("screens/menu.xml");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(dynamic_cast<zel::MovieClip*>(menu), nullptr);
    for (const char* name : {"button_0", "button_1"}) {
        SCOPED_TRACE(name);
        DisplayObject* button = menu->getChildByName(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(all<zel::ButtonBehaviour>(button).size(), 1u);
        auto* text = dynamic_cast<zel::TextField*>(button->getChildByName("text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->alignment, 1);
        ASSERT_EQ(all<zel::Bitmap>(button).size(), 1u);
        EXPECT_EQ(all<zel::Bitmap>(button)[0]->image->name,
                  std::string(Library) + "/png/button.png");
    }
    EXPECT_EQ(
        dynamic_cast<zel::TextField*>(menu->getChildByName("button_0")->getChildByName("text"))
            ->text,
        "Start");
    EXPECT_EQ(
        dynamic_cast<zel::TextField*>(menu->getChildByName("button_1")->getChildByName("text"))
            ->text,
        "High Scores");
    ASSERT_NE(menu->getChildByName("title"), nullptr);

    int emitters = 0;
    for (DisplayObject* child : menu->children) {
        if (child->name.rfind("particle_", 0) != 0) continue;
        for (auto* emitter : all<zel::particles::Emitter>(child)) {
            ++emitters;
            EXPECT_FALSE(emitter->definition.file.empty())
                << child->name << " has no definition file";
            EXPECT_GT(emitter->definition.emission, 0);
        }
    }
    EXPECT_EQ(emitters, 1);
    expectEveryPictureAndFontThere(menu);
}

TEST_F(ScreensTest, GameHoldsTheFrameOfTheBoardTheLifeIconsAndTheScore) {
    DisplayObject* game = load("screens/game");
    ASSERT_NE(game, nullptr);
    DisplayObject* borders = game->getChildByName("borders");
    ASSERT_NE(borders, nullptr);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        DisplayObject* life = borders->getChildByName("life" + std::to_string(k));
        ASSERT_NE(life, nullptr);
        ASSERT_EQ(all<zel::Bitmap>(life).size(), 1u);
        EXPECT_EQ(all<zel::Bitmap>(life)[0]->image->name, std::string(Library) + "/png/life.png");
    }
    auto* score = dynamic_cast<zel::TextField*>(borders->getChildByName("score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, "Score: 0");

    // The game's origin is the stage centre: the field spans x -480..480 below the top wall's
    // lower edge at y -352. The frame (the bitmaps directly in "borders") covers the three
    // walls exactly and leaves the field open.
    float leftWall = 0, rightWall = 0, topWall = 0;
    for (DisplayObject* piece : borders->children) {
        auto* bitmap = dynamic_cast<zel::Bitmap*>(piece);
        if (!bitmap) continue;
        const float x0 = bitmap->x, x1 = bitmap->x + bitmap->width * bitmap->scaleX;
        const float y0 = bitmap->y, y1 = bitmap->y + bitmap->height * bitmap->scaleY;
        SCOPED_TRACE(bitmap->image->name);
        const bool inField = x1 > -480.0f && x0 < 480.0f && y1 > -352.0f;
        EXPECT_FALSE(inField) << "covers the field: " << x0 << ".." << x1 << " x " << y0 << ".."
                              << y1;
        if (x0 <= -512.0f && x1 >= -480.0f && y0 <= -384.0f && y1 >= 384.0f) leftWall += 1;
        if (x0 <= 480.0f && x1 >= 512.0f && y0 <= -384.0f && y1 >= 384.0f) rightWall += 1;
        if (x0 <= -512.0f && x1 >= 512.0f && y0 <= -384.0f && y1 >= -352.0f) topWall += 1;
    }
    EXPECT_EQ(leftWall, 1);
    EXPECT_EQ(rightWall, 1);
    EXPECT_EQ(topWall, 1);
    // The heads-up display sits on the top wall, inside the stage.
    for (DisplayObject* piece : {borders->getChildByName("life0"), borders->getChildByName("life4"),
                                 static_cast<DisplayObject*>(score)}) {
        EXPECT_GE(piece->y, -384.0f);
        EXPECT_LE(piece->y + 24.0f, -352.0f);
        EXPECT_GE(piece->x, -512.0f);
        EXPECT_LE(piece->x, 512.0f);
    }
    EXPECT_LE(score->x + score->width, 480.0f);
    expectEveryPictureAndFontThere(game);
}

}  // namespace
