#include "zel/core/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "zel/core/Clock.h"
#include "zel/core/Log.h"

namespace zel {

namespace {

// The file layer's clock: started by the first File, so trace lines read seconds since the first
// file access. A function-local static is created exactly once even if two threads race here.
Clock& fileClock() {
    static Clock clock;
    return clock;
}

bool readOnlyMode(const char* mode) {
    return mode && mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
}

// What a file of this type is called in the refusal.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

}  // namespace

File::File(const std::string& path, bool trace) : m_path(path) {
    Clock& clock = fileClock();
    if (trace) Log::print("[%.3fs] File %s", clock.seconds(), m_path.c_str());
}

File::~File() = default;

bool File::open(const char* mode, bool reportErrors) {
    // File names are case-sensitive here, so a wrongly cased path simply fails to open below;
    // there is no separate letter-case test.
    if (!readOnlyMode(mode)) {
        m_handle = std::fopen(m_path.c_str(), mode);
        if (!m_handle) {
            std::perror("The following error occurred");
            if (reportErrors) Log::alert("Error opening file '%s'", m_path.c_str());
            return false;
        }
        return true;
    }
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever. The type
    // is then checked on the open descriptor, so what is read is what was checked.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        std::perror("The following error occurred");
        if (reportErrors) Log::alert("Error opening file '%s'", m_path.c_str());
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        Log::alert("Error opening file '%s': %s", m_path.c_str(), std::strerror(error));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Log::alert("Error opening file '%s': %s, not a regular file", m_path.c_str(),
                   kindOf(info.st_mode));
        return false;
    }
    // Regular files never block; the flag is cleared so reads behave as usual anyway.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_handle = ::fdopen(fd, "rb");
    if (!m_handle) {
        std::perror("The following error occurred");
        ::close(fd);
        if (reportErrors) Log::alert("Error opening file '%s'", m_path.c_str());
        return false;
    }
    m_size = static_cast<int64_t>(info.st_size);
    return true;
}

int64_t File::size() {
    if (m_size == -1 && m_handle) {
        struct stat info {};
        if (::fstat(::fileno(m_handle), &info) == 0) m_size = static_cast<int64_t>(info.st_size);
    }
    return m_size;
}

int64_t File::read(void* buffer, int64_t count) {
    // In pieces of at most 1 GiB, so no single call is asked for more than any libc handles.
    constexpr int64_t Piece = int64_t(1) << 30;
    int64_t got = 0;
    if (m_handle) {
        while (got < count) {
            const size_t want = static_cast<size_t>(std::min(Piece, count - got));
            const size_t arrived = std::fread(static_cast<char*>(buffer) + got, 1, want, m_handle);
            got += static_cast<int64_t>(arrived);
            if (arrived < want) break;
        }
    }
    if (got < count) Log::alert("Error reading file '%s'", m_path.c_str());
    return got;
}

void File::close() {
    if (m_handle) {
        std::fclose(m_handle);
        m_handle = nullptr;
    }
}

bool withinCap(const std::string& path, int64_t size, uint64_t cap) {
    if (size < 0 || static_cast<uint64_t>(size) <= cap) return true;
    Log::alert("File '%s' is %lld bytes, larger than the %llu allowed", path.c_str(),
               static_cast<long long>(size), static_cast<unsigned long long>(cap));
    return false;
}

std::string readFile(const std::string& path, const char* mode, bool reportErrors, uint64_t cap) {
    File file(path, true);
    if (!file.open(mode, reportErrors)) return {};
    const int64_t size = file.size();
    std::string result;
    if (size > 0 && withinCap(path, size, cap)) {
        result.assign(static_cast<size_t>(size), '\0');
        // A short read keeps the full length with a zero tail.
        file.read(result.data(), size);
    }
    file.close();
    return result;
}

bool readWholeFile(const std::string& path, bool reportErrors, std::vector<uint8_t>& bytes,
                   uint64_t cap) {
    bytes.clear();
    File file(path, true);
    if (!file.open("rb", reportErrors)) return false;
    const int64_t size = file.size();
    if (!withinCap(path, size, cap)) {
        file.close();
        return false;
    }
    if (size > 0) {
        bytes.resize(size_t(size));
        const int64_t got = file.read(bytes.data(), size);
        bytes.resize(got > 0 ? size_t(got) : 0);
    }
    file.close();
    return true;
}

}  // namespace zel
