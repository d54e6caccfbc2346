#pragma once
// What the flow tests share: a real GL context (text fields and pictures need one), the frame
// driver with an exact step, a record of the music changes, a record of events, and a flow on a
// stage of its own whose menu is a small screen with the two buttons the menu expects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/Flow.h"
#include "game/flow/Menu.h"
#include "game/flow/Music.h"
#include "game/play/Game.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GlTest.h"
#include "tests/support/Touch.h"
#include "zel/behaviours/ButtonBehaviour.h"
#include "zel/core/FrameTime.h"
#include "zel/display/DisplayObject.h"
#include "zel/display/TextField.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"

namespace bricks {

namespace flowtest {

// A power of two, so game time adds up without rounding.
constexpr float Step = 1.0f / 64.0f;

// Installs a music player that keeps every track asked for; uninstalls it at the end.
struct MusicRecord {
    std::vector<std::string> changes;
    MusicRecord() {
        Music::setPlayer([this](const std::string& path) { changes.push_back(path); });
    }
    ~MusicRecord() { Music::setPlayer(nullptr); }
    MusicRecord(const MusicRecord&) = delete;
    MusicRecord& operator=(const MusicRecord&) = delete;
};

struct EventRecord : zel::events::EventListener {
    std::vector<std::string> types;
    std::vector<zel::DisplayObject*> targets;
    void handleEvent(const std::string& type, zel::events::Event* event) override {
        types.push_back(type);
        targets.push_back(event->target);
    }
};

// The menu screen's shape: "button_0" and "button_1", each a button with a "text" field.
inline zel::DisplayObject* menuScreen() {
    auto* screen = new zel::DisplayObject();
    for (const char* name : {Menu::StartButton, Menu::HighScoresButton}) {
        auto* button = new zel::DisplayObject();
        button->name = name;
        auto* text = new zel::TextField("assets/fonts/Neuropol-Regular.ttf", 24.0f, 0.0f);
        text->name = "text";
        button->addChild(text);
        button->addChild(new zel::ButtonBehaviour(true));
        screen->addChild(button);
    }
    return screen;
}

class FlowFixture : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        zel::DisplayObject::deleteRemoved();
        flow = new Flow([] { return new Menu(menuScreen()); }, [] { return new Game(); });
        stage.addChild(flow);
    }
    void TearDown() override {
        stage.removeChild(flow);
        zel::DisplayObject::deleteRemoved();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) driver.frame(stage, Step);
    }
    // What the touch routing raises on a button that was pressed and released inside it.
    void tap(const char* buttonName) {
        zel::DisplayObject* button = flow->menu->button(buttonName);
        ASSERT_NE(button, nullptr);
        testsupport::tap(button);
    }
    std::string buttonText(const char* buttonName) {
        zel::DisplayObject* button = flow->menu->button(buttonName);
        auto* field =
            button ? dynamic_cast<zel::TextField*>(button->getChildByName("text")) : nullptr;
        return field ? field->text : "(no text field)";
    }
    // Fades, scalings and delays still working on the object.
    static int tweensOn(zel::DisplayObject* obj) {
        int n = 0;
        for (zel::DisplayObject* c : obj->children) {
            n += (c->name == "AlphaFromTo" || c->name == "AlphaTo" || c->name == "ScaleID" ||
                  c->name == "Delay")
                     ? 1
                     : 0;
        }
        return n;
    }

    MusicRecord music;  // before the flow: its construction plays the menu music
    testsupport::FrameDriver driver;
    zel::DisplayObject stage;
    Flow* flow = nullptr;
};

}  // namespace flowtest

}  // namespace bricks
