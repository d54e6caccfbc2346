#pragma once
// The player's own files, outside the data root: the folders the XDG base directory rules name,
// a whole-file read with a size limit, a write that never leaves a half-written file, and a lock
// that makes two games' read-change-write cycles take turns.
//
//   const std::string folder = userDataFolder();            // ~/.local/share/zel-bricks
//   FolderLock lock(folder + "/scores.lock");               // waits for the other game
//   writeFileAtomically(folder + "/scores.json", text, error);

#include <cstddef>
#include <functional>
#include <string>

#include "zel/core/UserFolders.h"

namespace bricks {

// The folders themselves come from the framework: $XDG_DATA_HOME/zel-bricks for the scores,
// $XDG_CONFIG_HOME/zel-bricks for the settings.
using zel::makeUserFolder;
using zel::userConfigFolder;
using zel::userDataFolder;

// The whole file, at most maxBytes. Missing: false with `missing` set and no error text. Any
// other failure (unreadable, not a regular file, too large): false with the reason.
[[nodiscard]] bool readUserFile(const std::string& path, size_t maxBytes, std::string& bytes,
                                bool& missing, std::string& error);

// Writes the bytes to a new temporary file in the same folder, flushes it to the disk, and
// renames it over `path`, then flushes the folder: a reader (or a game started after a power
// cut) finds the old file or the new one, whole. False with the reason; the old file stays.
[[nodiscard]] bool writeFileAtomically(const std::string& path, const std::string& bytes,
                                       std::string& error);

// Called between the temporary file's flush and the rename, with its path (tests stop a writer
// there); nullptr removes it.
void setBeforeRenameHook(std::function<void(const std::string& tempPath)> hook);

// An exclusive flock on the lock file (made when missing), held until destruction; waits while
// another process holds it. locked() is false when the lock file cannot be opened (the folder
// is not writable): the caller goes on unlocked, since it cannot write there either.
class FolderLock {
  public:
    explicit FolderLock(const std::string& lockPath);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool locked() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

}  // namespace bricks
