#pragma once
// The high-score table on disk, in the player's data folder ("scores.json", HighScoreFile.h).
// Every change re-reads the file under the folder's lock, adds the row and writes the whole
// table back atomically (UserFiles.h), so two games that end at the same moment both keep their
// rows and a writer stopped at any point leaves the old table whole.
//
//   HighScoreStore store;                       // ~/.local/share/zel-bricks/scores.json
//   if (store.load().qualifies(total)) marked = store.add({name, total, level, date});
//
// A file that cannot be read or does not hold a table is moved aside under a new name
// ("scores.json.damaged-1", "-2", ...), said once in the log, and a fresh table is used. A
// folder that cannot be written leaves the game playing: the rows stay in memory for this run,
// and the log says so once. Main thread only.

#include <string>
#include <vector>

#include "game/meta/HighScoreTable.h"

namespace bricks {

class HighScoreStore {
  public:
    static constexpr const char* FileName = "scores.json";
    static constexpr const char* LockName = "scores.lock";
    static constexpr size_t MaxFileBytes = 1 << 20;

    // The folder holding the file ("" when there is no home folder: nothing is ever saved).
    explicit HighScoreStore(std::string folder);
    HighScoreStore();  // userDataFolder()

    // The table as the file holds it now, with the rows this run could not save.
    [[nodiscard]] const HighScoreTable& load();
    // Adds the row to the table read afresh and writes it. The row's index in the table, or -1
    // when it did not stay (ten better games).
    int add(const HighScore& row);

    const HighScoreTable& table() const { return m_table; }
    // The last write failed (the screen says the scores are not kept).
    bool unsaved() const { return !m_unsaved.empty(); }
    const std::string& folder() const { return m_folder; }

  private:
    [[nodiscard]] HighScoreTable readTable();
    void setAside(const std::string& path, const std::string& reason);

    std::string m_folder;
    HighScoreTable m_table;
    std::vector<HighScore> m_unsaved;  // rows added this run that the file does not hold
    bool m_toldDamaged = false;
    bool m_toldUnwritable = false;
};

}  // namespace bricks
