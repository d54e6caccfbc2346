/*
 * Joins the scores in the file with the rows this run could not save. Both load() and add() begin
 * from the file, not from the table in memory, so scores written by another run in the meantime
 * are kept. When add() cannot write, the new row goes to m_unsaved, which later calls insert again
 * until a write succeeds.
 */
#include "game/meta/HighScoreStore.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "game/meta/HighScoreFile.h"
#include "game/meta/UserFiles.h"
#include "zel/core/Log.h"

namespace bricks {

namespace {

// lstat does not follow links, so a link whose target is gone still counts as a name in use.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

HighScoreStore::HighScoreStore(std::string folder) : m_folder(std::move(folder)) {}
HighScoreStore::HighScoreStore() : HighScoreStore(userDataFolder()) {}

const HighScoreTable& HighScoreStore::load() {
    m_table = readTable();
    for (const HighScore& row : m_unsaved) m_table.insert(row);
    return m_table;
}

int HighScoreStore::add(const HighScore& row) {
    std::string error;
    bool saved = false;
    int index = -1;
    if (m_folder.empty()) {
        error = "no home folder (neither HOME nor an XDG folder is set)";
    } else if (makeUserFolder(m_folder, error)) {
        // Held until the block ends, so reading, merging and writing are one step for all who take
        // this lock. Otherwise two games ending together could both read the old file, and the
        // second write would lose the first one's row.
        FolderLock lock(m_folder + "/" + LockName);
        HighScoreTable merged = readTable();
        for (const HighScore& kept : m_unsaved) merged.insert(kept);
        // Inserted after the unsaved rows, because a later insertion could move it and make the
        // index wrong.
        index = merged.insert(row);
        if (!lock.locked()) {
            error = m_folder + ": cannot be written";
        } else if (writeFileAtomically(m_folder + "/" + FileName, encodeHighScores(merged),
                                       error)) {
            saved = true;
            // Only a finished write may clear these rows; until then they exist in memory alone.
            m_unsaved.clear();
        }
        m_table = merged;
    }
    if (!saved) {
        // The rows this run could not save join the table read from the file; the new row is the
        // last one inserted, so its index is where it ends up.
        m_unsaved.push_back(row);
        // Begins again from the file, since the merged table may already hold the rows about to be
        // inserted.
        m_table = readTable();
        for (const HighScore& kept : m_unsaved) index = m_table.insert(kept);
        if (!m_toldUnwritable) {
            m_toldUnwritable = true;
            zel::Log::print("High scores are not saved (%s); they last until the game ends",
                            error.c_str());
        }
    }
    return index;
}

HighScoreTable HighScoreStore::readTable() {
    HighScoreTable table;
    if (m_folder.empty()) return table;
    const std::string path = m_folder + "/" + FileName;
    std::string bytes, error;
    bool missing = false;
    if (!readUserFile(path, MaxFileBytes, bytes, missing, error)) {
        // A missing file is the normal state before the first score and is not treated as damage.
        if (!missing) setAside(path, error);
        return table;
    }
    // A failed decode leaves the table empty, so what is returned below is a new table.
    if (!decodeHighScores(bytes, table, error)) setAside(path, error);
    return table;
}

void HighScoreStore::setAside(const std::string& path, const std::string& reason) {
    std::string aside;
    // Looks for a free number, because rename would replace an earlier damaged copy: with
    // ".damaged-1" present the file becomes ".damaged-2".
    for (int n = 1; n < 1000; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        if (!exists(aside)) break;
    }
    const bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
    // Each damaged file is moved, but only the first is reported.
    if (m_toldDamaged) return;
    m_toldDamaged = true;
    if (moved) {
        zel::Log::print("The high-score file %s is damaged (%s): kept as %s, a new table begins",
                        path.c_str(), reason.c_str(), aside.c_str());
    } else {
        zel::Log::print(
            "The high-score file %s is damaged (%s) and cannot be moved aside; a new "
            "table is used",
            path.c_str(), reason.c_str());
    }
}

}  // namespace bricks
