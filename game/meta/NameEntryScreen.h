#pragma once
// The name entry after a game that entered the high-score table, from the scene document
// "screens/name_entry.xml": the game's total in "total", the name being typed in "name" with a
// caret after it. A missing document or field still makes a screen. Main thread only.

#include <cstdint>
#include <string>

#include "game/meta/NameText.h"
#include "zel/display/DisplayObject.h"

namespace bricks {

class NameEntryScreen : public zel::DisplayObject {
  public:
    static constexpr const char* Library = "assets/flash/LIBRARY";
    static constexpr const char* Document = "screens/name_entry";

    explicit NameEntryScreen(zel::DisplayObject* screen);  // taken over, may be null
    NameEntryScreen();                                     // the shipped document

    // A new entry for a game with this total, the offered name already typed.
    void begin(int64_t total, const std::string& offered);
    void type(uint32_t codePoint);
    void erase();

    const NameText& typed() const { return m_name; }
    // What the "name" field shows now ("" without one).
    std::string shownName() const;

    zel::DisplayObject* screen;

  private:
    void refresh();

    NameText m_name;
};

}  // namespace bricks
