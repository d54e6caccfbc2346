#pragma once
// Tells which files below a folder changed, through inotify: a file whose writing ended (closed
// after a write), one moved or renamed into place (how editors save), one created or removed.
// Every folder below the root is watched, folders made later too. Never blocks: changes()
// takes what the kernel queued. Main thread only.
//
//   FileWatcher watcher;
//   if (watcher.start(".")) ... every frame: for (const std::string& path : watcher.changes()) ...
//
// A change is named by its path from the root ("assets/level_0.txt"), each path once per call
// however often it changed, in the order of its first change. Folders are not reported.

#include <map>
#include <string>
#include <vector>

namespace zel {

class FileWatcher {
  public:
    FileWatcher() = default;
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Starts watching root and every folder below it (symbolic links to folders are not
    // followed). False, with the reason in error(), when inotify is not available.
    [[nodiscard]] bool start(const std::string& root);
    void stop();
    bool running() const { return m_fd >= 0; }
    const std::string& error() const { return m_error; }

    std::vector<std::string> changes();

  private:
    void watchTree(const std::string& relative);

    int m_fd = -1;
    std::string m_root;
    std::map<int, std::string> m_folders;  // watch descriptor -> folder from the root ("" the root)
    std::string m_error;
};

}  // namespace zel
