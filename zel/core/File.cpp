#include "zel/core/File.h"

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

}  // namespace

File::File(const std::string& path, bool trace) : m_path(path) {
    Clock& clock = fileClock();
    if (trace) Log::print("[%.3fs] File %s", clock.seconds(), m_path.c_str());
}

File::~File() = default;

bool File::open(const char* mode, bool reportErrors) {
    // File names are case-sensitive here, so a wrongly cased path simply fails to open below;
    // there is no separate letter-case test.
    m_handle = std::fopen(m_path.c_str(), mode);
    if (!m_handle) {
        std::perror("The following error occurred");
        if (reportErrors) Log::alert("Error opening file '%s'", m_path.c_str());
        return false;
    }
    return true;
}

int32_t File::size() {
    if (m_size == -1 && m_handle) {
        std::fseek(m_handle, 0, SEEK_END);
        m_size = static_cast<int32_t>(std::ftell(m_handle));
        std::rewind(m_handle);
    }
    return m_size;
}

int32_t File::read(void* buffer, int32_t count) {
    size_t got = 0;
    if (m_handle && count > 0) got = std::fread(buffer, 1, static_cast<size_t>(count), m_handle);
    if (static_cast<int64_t>(got) < count) Log::alert("Error reading file '%s'", m_path.c_str());
    return static_cast<int32_t>(got);
}

void File::close() {
    if (m_handle) {
        std::fclose(m_handle);
        m_handle = nullptr;
    }
}

std::string readFile(const std::string& path, const char* mode, bool reportErrors) {
    File file(path, true);
    if (!file.open(mode, reportErrors)) return {};
    const int32_t size = file.size();
    std::string result;
    // A size that cannot be measured (a directory, a pipe) reads as empty rather than as a
    // huge or negative allocation.
    if (size > 0) {
        result.assign(static_cast<size_t>(size), '\0');
        // One fread; a short read keeps the full length with a zero tail.
        file.read(result.data(), size);
    }
    file.close();
    return result;
}

bool readWholeFile(const std::string& path, bool reportErrors, std::vector<uint8_t>& bytes) {
    bytes.clear();
    File file(path, true);
    if (!file.open("rb", reportErrors)) return false;
    const int32_t size = file.size();
    if (size > 0) {
        bytes.resize(size_t(size));
        const int32_t got = file.read(bytes.data(), size);
        bytes.resize(got > 0 ? size_t(got) : 0);
    }
    file.close();
    return true;
}

}  // namespace zel
