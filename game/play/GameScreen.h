#pragma once
// The game screen's heads-up display: the pieces of the screen document that show the lives and
// the score. The document's container holds "borders", and inside it "life0" to "life4" (the
// spare-ball icons), "score" (a TextField) and "total" (a TextField, the game's total over its
// levels); every other piece is decoration. The pieces are
// looked up by name each time they are used, so a screen edited at run time stays in step.
//
//   GameScreen hud(screenContainer);   // the game's first child, not owned
//   hud.fadeIn();                      // at each level start
//   hud.showLives(3);                  // "life0" and "life1" visible, the others hidden
//   hud.showScore(25);                 // "Score: 25"
//   hud.showTotal(125);                // "Total: 125"
//
// A screen that lacks a piece (no document at all, no "borders", a missing icon, no "score" or a
// "score" that is not a text field) still plays: what is missing is left out, and each missing
// piece is reported once with a log line. Main thread only.

#include <cstdint>
#include <set>
#include <string>

namespace zel {
class DisplayObject;
class TextField;
}  // namespace zel

namespace bricks {

class GameScreen {
  public:
    static constexpr const char* Borders = "borders";
    static constexpr const char* Score = "score";
    static constexpr const char* Total = "total";
    // The heads-up pieces appear one by one: each after 0.5 + 0.5 r seconds, over 0.15 seconds.
    static constexpr float FadeDelay = 0.5f;
    static constexpr float FadeDelaySpread = 0.5f;
    static constexpr float FadeSeconds = 0.15f;

    explicit GameScreen(zel::DisplayObject* screen) : screen(screen) {}

    // Every direct child of "borders" goes transparent and fades in after its own random delay.
    void fadeIn();
    // Icon K is visible exactly when lives > K + 1: the spare balls, at most five.
    void showLives(int32_t lives);
    // The "score" text becomes "Score: " and the score in decimal.
    void showScore(int32_t score);
    // The "total" text becomes "Total: " and the game's total in decimal. The piece is optional:
    // a screen without one shows no total and is not reported.
    void showTotal(int32_t total);

    zel::DisplayObject* borders();
    zel::DisplayObject* lifeIcon(int32_t icon);
    zel::TextField* scoreField();
    zel::TextField* totalField();

    zel::DisplayObject* screen;  // may be null: nothing is shown

  private:
    void reportMissing(const std::string& piece);
    std::set<std::string> m_reported;
};

// "life" followed by the icon's digit.
std::string lifeIconName(int32_t icon);

}  // namespace bricks
