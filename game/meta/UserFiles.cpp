/*
 * Reads and replaces whole files through POSIX calls, and takes turns between processes with
 * flock. A write fills a temporary file beside the target, flushes and closes it, and only then
 * renames it, so a failure at any earlier step leaves the target untouched. Error texts are built
 * from errno, so each is made before another system call can change it.
 */
#include "game/meta/UserFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bricks {

namespace {

std::function<void(const std::string&)>& beforeRename() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// "scores.json" gives ".", "/a" gives "/" and "/a/b" gives "/a".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than it was offered, so each pass goes on from the first unwritten
// byte; a call interrupted by a signal is simply repeated.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool readUserFile(const std::string& path, size_t maxBytes, std::string& bytes, bool& missing,
                  std::string& error) {
    bytes.clear();
    missing = false;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the
    // regular-file test below then turns down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        missing = errno == ENOENT;
        if (!missing) error = systemError(path);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = systemError(path);
    } else if (!S_ISREG(st.st_mode)) {
        error = path + ": not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    std::vector<char> buffer(65536);
    while (ok) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = systemError(path);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            bytes.append(buffer.data(), static_cast<size_t>(n));
            // The limit is tested again here because the file can grow after fstat has reported
            // its size.
            if (bytes.size() > maxBytes) {
                error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
                ok = false;
            }
        }
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string folder = folderOf(path);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    std::string temp = folder + "/." + name + ".XXXXXX";
    // mkostemp replaces the X's inside temp itself, so from here on temp holds the real name that
    // the rename or the unlink needs.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = systemError(folder);
        return false;
    }
    // mkstemp makes the file 0600, which suits a player's own files.
    bool ok = writeAll(fd, bytes);
    if (!ok) error = systemError(temp);
    if (ok && ::fsync(fd) != 0) {
        error = systemError(temp);
        ok = false;
    }
    // The close runs even after a failed write, so the descriptor is not leaked, but its error is
    // kept only when nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        error = systemError(temp);
        ok = false;
    }
    if (ok && beforeRename()) beforeRename()(temp);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = systemError(path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lasts only once the folder's entry is on the disk.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void setBeforeRenameHook(std::function<void(const std::string&)> hook) {
    beforeRename() = std::move(hook);
}

FolderLock::FolderLock(const std::string& lockPath) {
    m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) return;
    // A signal can interrupt the wait, which then starts again; any other error closes the file
    // and sets m_fd to -1, so locked() is false and the destructor closes nothing.
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
}

}  // namespace bricks
