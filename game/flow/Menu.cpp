#include "game/flow/Menu.h"

#include "game/GameEvents.h"
#include "zel/content/Localization.h"
#include "zel/core/Log.h"
#include "zel/display/TextField.h"
#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"

namespace {

// The label in the current language from the localisation table; the English text when there
// is no table or it lacks the row.
std::string label(const char* key, const char* english) {
    if (!zel::contentLoader()) return english;
    const std::string text = zel::localize(key);
    return text.empty() || text[0] == '#' ? english : text;
}

}  // namespace

Menu::Menu(zel::DisplayObject* screen) : screen(screen) {
    name = "Menu";
    if (!screen) {
        zel::Log::print("Menu: no menu screen; the menu shows nothing");
        return;
    }
    addChild(screen);
    wireButton(StartButton, label(StartKey, StartText).c_str());
    wireButton(HighScoresButton, label(HighScoresKey, HighScoresText).c_str());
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
