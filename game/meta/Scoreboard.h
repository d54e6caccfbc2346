#pragma once
// The high scores in the flow: at the end of a game whose total enters the table, the name
// entry (characters from the window's WM_CHAR messages, Backspace, Enter), then the table with
// the new row marked; from the menu, the table alone. Closing the table (its "Back" button, or
// Enter) raises "HighScoresClosed" on the scoreboard, and the flow shows the menu again.
//
//   auto* scores = new Scoreboard();                     // the shipped screens, the player's files
//   scores->addEventListener(Scoreboard::Closed, &flow);
//   if (!scores->offerGame(total, level)) showMenu();    // at the end of a game
//
// The typed name is saved in the settings and offered again next time. It hears the window
// through windowMessages(). Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace bricks {

class HighScoreScreen;
class HighScoreStore;
class NameEntryScreen;
class Settings;

class Scoreboard : public zel::DisplayObject, public zel::events::EventListener {
  public:
    static inline const std::string Closed = "HighScoresClosed";
    enum class Mode { Hidden, Typing, Table };

    // The screens and the store are taken over (none null); the settings are not owned.
    Scoreboard(NameEntryScreen* entry, HighScoreScreen* table,
               std::unique_ptr<HighScoreStore> store, Settings& settings);
    // The shipped screens, the player's high-score file and the game's settings.
    Scoreboard();
    ~Scoreboard() override;

    // At the end of a game: true, with the name entry shown, when the total enters the table;
    // false (nothing shown) when it does not.
    bool offerGame(int64_t total, int32_t levelReached);
    // The table as it stands, no row marked.
    void showTable();
    void hide();

    Mode mode() const { return m_mode; }
    bool typing() const { return m_mode == Mode::Typing; }
    // The row of the game just entered, -1 when none is marked.
    int markedRow() const { return m_marked; }
    HighScoreStore& store() { return *m_store; }

    void handleEvent(const std::string& type, zel::events::Event* event) override;
    // A tap on Back closes the table here, in the update after the tap.
    void onUpdate() override;

    NameEntryScreen* entry;
    HighScoreScreen* table;

  private:
    void showScreen(zel::DisplayObject* shown);
    void finishEntry();
    void close();

    std::unique_ptr<HighScoreStore> m_store;
    Settings& m_settings;
    Mode m_mode = Mode::Hidden;
    int m_marked = -1;
    int64_t m_total = 0;
    int32_t m_level = 0;
    // Enter closes the table only after its key went up once since the table came: the Enter
    // that ends the name entry must not also close the table it opens.
    bool m_returnArmed = false;
    bool m_closing = false;
};

}  // namespace bricks
