/*
 * Keeps one inotify watch per folder and turns the queued events into file paths relative to the
 * root. start() walks the tree once, and changes() drains the queue, walking a new folder when its
 * event arrives. Both rely on m_folders, since an event carries just a watch descriptor and a bare
 * name.
 */
#include "zel/core/FileWatcher.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zel {

namespace {

constexpr uint32_t Events = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM;

std::string join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

FileWatcher::~FileWatcher() { stop(); }

bool FileWatcher::start(const std::string& root) {
    stop();
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        m_error = std::string("inotify: ") + std::strerror(errno);
        return false;
    }
    m_root = root.empty() ? "." : root;
    watchTree("");
    return true;
}

void FileWatcher::stop() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    // Descriptors belong to the closed inotify instance; a new one may hand out the same numbers
    // for other folders.
    m_folders.clear();
}

void FileWatcher::watchTree(const std::string& relative) {
    const std::string path = relative.empty() ? m_root : m_root + "/" + relative;
    // The watch is set before the folder is listed, so a subfolder made in between is caught by an
    // event if not by the listing. Catching it twice is harmless: the kernel returns the same
    // descriptor for a folder already watched.
    const int wd = ::inotify_add_watch(m_fd, path.c_str(), Events | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (wd < 0) return;
    m_folders[wd] = relative;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return;
    std::vector<std::string> folders;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::lstat((path + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            folders.push_back(name);
    }
    ::closedir(dir);
    // Recursing after closedir keeps one directory stream open at a time, however deep the tree.
    for (const std::string& name : folders) watchTree(join(relative, name));
}

std::vector<std::string> FileWatcher::changes() {
    std::vector<std::string> changed;
    if (m_fd < 0) return changed;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0) break;  // EAGAIN: nothing more queued
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length, as len covers the name and its padding. Advancing before the
            // checks below lets each continue move on to the next record.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto folder = m_folders.find(event->wd);
            // An event without a name concerns the watch itself, such as the notice that it ended
            // with its folder.
            if (folder == m_folders.end() || event->len == 0) continue;
            const std::string path = join(folder->second, event->name);
            if (event->mask & IN_ISDIR) {
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) watchTree(path);
                continue;
            }
            // A file created empty and then written reports its end of writing as well; the
            // creation alone (an editor's temporary file, say) is not a change to read yet.
            if (event->mask & IN_CREATE) continue;
            if (std::find(changed.begin(), changed.end(), path) == changed.end())
                changed.push_back(path);
        }
    }
    return changed;
}

}  // namespace zel
