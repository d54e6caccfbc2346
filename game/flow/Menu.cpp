#include "game/flow/Menu.h"

#include "game/GameEvents.h"
#include "zel/core/Log.h"
#include "zel/display/TextField.h"
#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"

Menu::Menu(zel::DisplayObject* screen) : screen(screen) {
    name = "Menu";
    if (!screen) {
        zel::Log::print("Menu: no menu screen; the menu shows nothing");
        return;
    }
    addChild(screen);
    wireButton(StartButton, StartText);
    wireButton(HighScoresButton, HighScoresText);
}

// The buttons that hold the menu as a listener are descendants, deleted before it.
Menu::~Menu() = default;

void Menu::wireButton(const char* buttonName, const char* text) {
    zel::DisplayObject* b = button(buttonName);
    if (!b) {
        zel::Log::print("Menu: the menu screen has no %s", buttonName);
        return;
    }
    if (auto* field = dynamic_cast<zel::TextField*>(b->getChildByName("text"))) {
        field->text = text;
    } else {
        zel::Log::print("Menu: %s has no text field named text", buttonName);
    }
    b->addEventListener(events::TouchTap, this);
}

zel::DisplayObject* Menu::button(const std::string& buttonName) const {
    return screen ? screen->getChildByName(buttonName) : nullptr;
}

void Menu::handleEvent(const std::string& type, events::Event* event) {
    if (type != events::TouchTap || !event || !event->target) return;
    if (event->target == button(StartButton)) {
        events::Event start(events::MenuOnStart);
        dispatchEvent(start);
    } else if (event->target == button(HighScoresButton)) {
        events::Event highlights(events::MenuOnHighlights);
        dispatchEvent(highlights);
    }
}
