#pragma once
// The title screen: the menu screen document with its two buttons, "Start" and "High Scores".
// A tap on "button_0" raises "MenuOnStart" on the menu, a tap on "button_1" "MenuOnHighlights"
// (the flow answers it with the high-score table); neither event has a target. The labels come
// from the localisation table's rows TID_START and TID_HIGH_SCORES in the current language,
// "Start" and "High Scores" when the table has none.
//
//   auto* menu = new Menu(loader.load("assets/flash/LIBRARY", "screens/menu"));
//   menu->addEventListener(events::MenuOnStart, &flow);
//
// The screen must hold the direct children "button_0" and "button_1" (buttons), each with a
// direct child text field "text". A screen that is missing (null) or lacks a button or a text
// still makes a menu: what is there is shown and wired, the rest is reported once. Main thread
// only.

#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

class Menu : public zel::DisplayObject, public events::EventListener {
public:
    static constexpr const char* StartButton = "button_0";
    static constexpr const char* HighScoresButton = "button_1";
    static constexpr const char* StartText = "Start";
    static constexpr const char* HighScoresText = "High Scores";
    static constexpr const char* StartKey = "TID_START";
    static constexpr const char* HighScoresKey = "TID_HIGH_SCORES";

    // Takes over the screen (may be null) as the menu's only child.
    explicit Menu(zel::DisplayObject* screen);
    ~Menu() override;

    void handleEvent(const std::string& type, events::Event* event) override;

    // The button of that name on the screen, or null.
    zel::DisplayObject* button(const std::string& name) const;

    zel::DisplayObject* screen;  // the only child, owned through the display tree; may be null

private:
    void wireButton(const char* name, const char* text);
};
