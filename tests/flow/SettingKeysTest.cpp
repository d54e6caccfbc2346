// M and S turn the music and the sound effects off and on and save the choice; a held key
// repeats its key-down but toggles once; the window's full-screen changes are kept.

#include "game/meta/SettingKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/flow/Music.h"
#include "game/meta/Settings.h"
#include "game/meta/WindowMessages.h"
#include "game/play/SoundEffects.h"
#include "zel/core/WindowMode.h"
#include "zel/events/Event.h"
#include "zel/events/EventDispatcher.h"
#include "zel/events/EventTypes.h"
#include "zel/events/WinMessageCodes.h"

namespace bricks {

namespace {

namespace wm = zel::events::wm;

class SettingKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setWindowMessages(&hub);
        Music::setPlayer([this](const std::string& path) { tracks.push_back(path); });
        SoundEffects::setPlayer([this](const std::string& path) { effects.push_back(path); });
        Music::change(Music::MenuTrack);
        tracks.clear();
    }
    void TearDown() override {
        Music::setEnabled(true);
        SoundEffects::setEnabled(true);
        Music::setPlayer(nullptr);
        SoundEffects::setPlayer(nullptr);
        setWindowMessages(nullptr);
    }
    void send(uint32_t message, uint32_t key) {
        zel::events::WinEvent event(zel::events::WinEventType, nullptr, message, key, 0);
        hub.dispatchEvent(event);
    }

    zel::events::EventDispatcher hub;
    std::vector<std::string> tracks, effects;
    Settings settings;  // the test process's own config folder
    bool typing = false;
};

TEST_F(SettingKeysTest, MAndSToggleOncePerPressAndAreSaved) {
    SettingKeys keys(settings, [this] { return typing; });
    send(wm::WM_KEYDOWN, 'M');
    send(wm::WM_KEYDOWN, 'M');  // held: a repeat
    EXPECT_FALSE(Music::enabled());
    EXPECT_EQ(tracks, std::vector<std::string>{""}) << "silence";
    send(wm::WM_KEYUP, 'M');
    Music::change(Music::GameTrack);  // a change of screen while off stays silent
    EXPECT_EQ(tracks.back(), "");

    send(wm::WM_KEYDOWN, 'S');
    send(wm::WM_KEYUP, 'S');
    SoundEffects::play(SoundEffects::Blip);
    EXPECT_TRUE(effects.empty());

    Settings stored;
    EXPECT_TRUE(stored.load());
    EXPECT_FALSE(stored.music);
    EXPECT_FALSE(stored.effects);

    typing = true;  // the letters of a name are not keys
    send(wm::WM_KEYDOWN, 'M');
    send(wm::WM_KEYUP, 'M');
    EXPECT_FALSE(Music::enabled());
    typing = false;
    send(wm::WM_KEYDOWN, 'M');
    EXPECT_TRUE(Music::enabled());
    EXPECT_EQ(tracks.back(), Music::GameTrack) << "the current track plays again";
}

TEST_F(SettingKeysTest, FullScreenReportedByTheWindowIsKept) {
    zel::WindowMode::reportFullscreen(false);
    SettingKeys keys(settings, nullptr);
    zel::WindowMode::reportFullscreen(true);  // F11
    Settings stored;
    EXPECT_TRUE(stored.load());
    EXPECT_TRUE(stored.fullscreen);
    zel::WindowMode::reportFullscreen(false);
    EXPECT_TRUE(stored.load());
    EXPECT_FALSE(stored.fullscreen);
}

}  // namespace

}  // namespace bricks
