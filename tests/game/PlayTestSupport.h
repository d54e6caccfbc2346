#pragma once
// The game in play on a real GL context: a Game with its play views at the centre of an
// unscaled 1024 x 768 stage, frames run with an exact step, pictures made ready before drawing,
// and reference pixels of a picture drawn alone.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/board/BrickModel.h"
#include "game/meta/WindowMessages.h"
#include "game/play/Game.h"
#include "game/play/PlayViews.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/StageTest.h"
#include "zel/display/Bitmap.h"
#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"
#include "zel/events/WinMessageCodes.h"
#include "zel/render/Renderer.h"
#include "zel/resources/ResourceManager.h"

namespace bricks {

namespace gametest {

struct Cell {
    int32_t column, row, colour;
};

inline std::vector<std::unique_ptr<BrickModel>> bricksAt(const std::vector<Cell>& cells) {
    std::vector<std::unique_ptr<BrickModel>> list;
    for (const Cell& c : cells)
        list.push_back(std::make_unique<BrickModel>(c.column, c.row, 1, c.colour));
    return list;
}

// A window message through the hub the game's controllers and screens listen to (the program
// points it at the platform's, which the frame loop hands every message to).
inline void sendKey(uint32_t message, uint32_t key) {
    zel::events::WinEvent event(zel::events::WinEventType, nullptr, message, key, 0);
    windowMessages().dispatchEvent(event);
}

class PlayTest : public testsupport::StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        zel::DisplayObject::deleteRemoved();
        game = new Game();
        game->setPosition(512.0f, 384.0f);
        stage.addChild(game);
    }
    void play(zel::DisplayObject* screen = nullptr) { attachPlayViews(*game, screen); }
    void frame() { driver.frame(stage, Step); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Every picture asked for so far decoded and turned into a texture.
    static void readyPictures() {
        auto& manager = zel::ResourceManager::instance();
        ASSERT_TRUE(manager.waitUntilLoaded(10000));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (manager.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            manager.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(manager.pendingCount(), 0u);
    }
    // The stage drawn afresh on black.
    void draw() {
        readyPictures();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderFrame();
    }
    // The picture drawn alone and unscaled at the origin of a cleared window, as a child of alone
    // (its caller removes it).
    zel::Bitmap* drawAlone(zel::DisplayObject& alone, const std::string& path) {
        auto* picture = new zel::Bitmap(path);
        alone.addChild(picture);
        readyPictures();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        alone.render(zel::Color{});
        zel::Renderer::instance().batch.flush();
        glFinish();
        return picture;
    }
    // The pixel of the picture at (px, py) of its own, drawn alone and unscaled at the origin.
    uint32_t picturePixel(const std::string& path, int32_t px, int32_t py) {
        zel::DisplayObject alone;
        zel::Bitmap* picture = drawAlone(alone, path);
        const uint32_t value = pixel(px, py);
        alone.removeChild(picture);
        zel::DisplayObject::deleteRemoved();
        return value;
    }

    // Every pixel of the picture, row by row, drawn alone and unscaled at the origin.
    std::vector<uint32_t> picturePixels(const std::string& path, int32_t* width, int32_t* height) {
        zel::DisplayObject alone;
        zel::Bitmap* picture = drawAlone(alone, path);
        *width = static_cast<int32_t>(picture->width);
        *height = static_cast<int32_t>(picture->height);
        std::vector<uint32_t> values;
        for (int32_t py = 0; py < *height; ++py) {
            for (int32_t px = 0; px < *width; ++px) values.push_back(pixel(px, py));
        }
        alone.removeChild(picture);
        zel::DisplayObject::deleteRemoved();
        return values;
    }
    // How many pixels of the window box are not black.
    int32_t litPixels(int32_t left, int32_t top, int32_t width, int32_t height) const {
        int32_t lit = 0;
        for (int32_t py = top; py < top + height; ++py) {
            for (int32_t px = left; px < left + width; ++px) lit += pixel(px, py) != Black ? 1 : 0;
        }
        return lit;
    }

    testsupport::FrameDriver driver;
    SoundRecord sounds;  // effects are recorded, not played
    Game* game = nullptr;
    static constexpr uint32_t Black = 0xff000000u;
};

}  // namespace gametest

}  // namespace bricks
