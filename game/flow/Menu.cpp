#include "game/flow/Menu.h"

#include <iterator>

#include "game/meta/WindowMessages.h"
#include "game/play/GameEvents.h"
#include "zel/content/Localization.h"
#include "zel/core/Log.h"
#include "zel/display/TextField.h"
#include "zel/events/Event.h"
#include "zel/events/EventDispatcher.h"
#include "zel/events/EventTypes.h"
#include "zel/events/WinMessageCodes.h"

namespace bricks {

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
    windowMessages().addEventListener(zel::events::WinEventType, this);
    if (!screen) {
        zel::Log::print("Menu: no menu screen; the menu shows nothing");
        return;
    }
    addChild(screen);
    wireButton(StartButton, label(StartKey, StartText).c_str());
    wireButton(HighScoresButton, label(HighScoresKey, HighScoresText).c_str());
}

// The buttons that hold the menu as a listener are descendants, deleted before it.
Menu::~Menu() { windowMessages().removeEventListener(zel::events::WinEventType, this); }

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
    b->addEventListener(zel::events::TouchTap, this);
}

zel::DisplayObject* Menu::button(const std::string& buttonName) const {
    return screen ? screen->getChildByName(buttonName) : nullptr;
}

zel::DisplayObject* Menu::focusedButton() const { return button(Buttons[m_focus]); }

void Menu::moveFocus(int by) {
    const int count = static_cast<int>(std::size(Buttons));
    // The focus goes only to buttons the screen has; with none it stays where it is.
    for (int tries = 1; tries <= count; ++tries) {
        const int next = ((static_cast<int>(m_focus) + by * tries) % count + count) % count;
        if (button(Buttons[next]) != nullptr) {
            m_focus = static_cast<size_t>(next);
            return;
        }
    }
}

void Menu::showFocus() {
    m_focusShown = true;
    for (size_t i = 0; i < std::size(Buttons); ++i) {
        zel::DisplayObject* b = button(Buttons[i]);
        zel::DisplayObject* label = b ? b->getChildByName("text") : nullptr;
        if (label) label->color = i == m_focus ? FocusColour : zel::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}

void Menu::handleKey(zel::events::WinEvent& message) {
    namespace wm = zel::events::wm;
    if (message.stopped || message.message != wm::WM_KEYDOWN) return;
    if (acceptsKeys && !acceptsKeys()) return;
    const uint32_t key = message.wParam;
    if (key == wm::VK_UP || key == wm::VK_DOWN) {
        // The first key only shows where the focus is.
        if (m_focusShown) moveFocus(key == wm::VK_UP ? -1 : 1);
        showFocus();
    } else if (key == wm::VK_RETURN || key == wm::VK_SPACE) {
        zel::DisplayObject* pressed = focusedButton();
        if (pressed == nullptr) return;
        showFocus();
        // What the touch routing raises on a button pressed and released inside it.
        zel::events::TouchEvent tap(zel::events::TouchTap);
        tap.target = pressed;
        pressed->dispatchEvent(tap);
    }
}

void Menu::handleEvent(const std::string& type, zel::events::Event* event) {
    if (type == zel::events::WinEventType) {
        if (auto* message = dynamic_cast<zel::events::WinEvent*>(event)) handleKey(*message);
        return;
    }
    if (type != zel::events::TouchTap || !event || !event->target) return;
    if (event->target == button(StartButton)) {
        zel::events::Event start(MenuOnStart);
        dispatchEvent(start);
    } else if (event->target == button(HighScoresButton)) {
        zel::events::Event highlights(MenuOnHighlights);
        dispatchEvent(highlights);
    }
}

}  // namespace bricks
