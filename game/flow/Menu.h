#pragma once
// The title screen: the menu screen document with its two buttons, "Start" and "High Scores".
// A tap on "button_0" raises "MenuOnStart" on the menu, a tap on "button_1" "MenuOnHighlights"
// (the flow answers it with the high-score table); neither event has a target. The labels come
// from the localisation table's rows TID_START and TID_HIGH_SCORES in the current language,
// "Start" and "High Scores" when the table has none.
//
//   auto* menu = new Menu(loader.load("assets/flash/LIBRARY", "screens/menu"));
//   menu->addEventListener(MenuOnStart, &flow);
//
// By keyboard: Up and Down move a focus between the buttons (shown by the focused button's label
// in gold once a key was used; Start has it at first), Enter and Space press the focused one with
// the tap a click would give, so the same event follows. Keys count only while acceptsKeys says
// so (the flow: while the menu is the screen shown); they come through windowMessages().
//
// The screen must hold the direct children "button_0" and "button_1" (buttons), each with a
// direct child text field "text". A screen that is missing (null) or lacks a button or a text
// still makes a menu: what is there is shown and wired, the rest is reported once. Main thread
// only.

#include <functional>
#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace zel::events {
class WinEvent;
}

namespace bricks {

class Menu : public zel::DisplayObject, public zel::events::EventListener {
  public:
    static constexpr const char* StartButton = "button_0";
    static constexpr const char* HighScoresButton = "button_1";
    static constexpr const char* StartText = "Start";
    static constexpr const char* HighScoresText = "High Scores";
    // The buttons in focus order, top to bottom.
    static constexpr const char* Buttons[] = {StartButton, HighScoresButton};
    static constexpr const char* StartKey = "TID_START";
    static constexpr const char* HighScoresKey = "TID_HIGH_SCORES";

    // Takes over the screen (may be null) as the menu's only child.
    explicit Menu(zel::DisplayObject* screen);
    ~Menu() override;

    void handleEvent(const std::string& type, zel::events::Event* event) override;

    // The button of that name on the screen, or null.
    zel::DisplayObject* button(const std::string& name) const;
    // The button the keyboard's focus is on (Start at first), or null when the screen has none.
    zel::DisplayObject* focusedButton() const;
    // Whether the focus is shown (after the first menu key).
    bool isFocusShown() const { return m_focusShown; }

    // The label colour of the focused button while the focus is shown.
    static constexpr zel::Color FocusColour{1.0f, 0.82f, 0.3f, 1.0f};

    zel::DisplayObject* screen;  // the only child, owned through the display tree; may be null
    // Whether the menu's keys count now; empty: always.
    std::function<bool()> acceptsKeys;

  private:
    void wireButton(const char* name, const char* text);
    void handleKey(zel::events::WinEvent& message);
    void moveFocus(int by);
    void showFocus();

    size_t m_focus = 0;  // index into Buttons
    bool m_focusShown = false;
};

}  // namespace bricks
