#pragma once
// The high-score table as the player sees it, from the scene document "screens/high_scores.xml":
// ten rows "row_0" .. "row_9" (each with the texts "rank", "name", "score", "level", "date" and
// a "marker" shown behind the game just ended), "TID_NO_SCORES" while the table is empty,
// "TID_NOT_SAVED" while the scores cannot be written, and the push button "button_back". A
// document that lacks a piece still makes a screen; what is missing is reported once. Main
// thread only.

#include <string>

#include "game/meta/HighScoreTable.h"
#include "zel/display/DisplayObject.h"

namespace bricks {

class HighScoreScreen : public zel::DisplayObject {
  public:
    static constexpr const char* Library = "assets/flash/LIBRARY";
    static constexpr const char* Document = "screens/high_scores";
    static constexpr const char* BackButton = "button_back";

    // Takes over the screen (may be null: nothing is shown).
    explicit HighScoreScreen(zel::DisplayObject* screen);
    // The shipped document.
    HighScoreScreen();

    // Fills the rows from the table; `marked` (-1 for none) is the row of the game just ended.
    void show(const HighScoreTable& table, int marked, bool unsaved);

    zel::DisplayObject* backButton() const;
    zel::DisplayObject* row(int index) const;
    // The text of a row's field ("name", "score", ...), "" when missing.
    std::string rowText(int index, const std::string& field) const;

    zel::DisplayObject* screen;

  private:
    void setText(zel::DisplayObject* parent, const std::string& field, const std::string& text);
};

}  // namespace bricks
