#pragma once
// All asset reads go through File and readFile. Paths are used exactly as given, relative to the
// working directory. Every File traces "[%.3fs] File %s" when constructed with trace on.
//
// Only regular files are read: a FIFO, a device or a directory in place of an asset is refused
// when opened (the open itself never blocks), so no content file can stall the game. Sizes are
// 64-bit, and each kind of content has a largest size it may have (FileCap), checked before a
// byte is read or allocated.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zel {

// The largest file each kind of content may be, in bytes. Far above anything this game ships
// (levels are a few hundred bytes, the largest picture a few hundred kilobytes), far below what
// would hurt when a hostile file asks for it.
namespace FileCap {
constexpr uint64_t KiB = 1024;
constexpr uint64_t MiB = 1024 * KiB;
constexpr uint64_t Level = 64 * KiB;
constexpr uint64_t Document = 4 * MiB;      // scene documents and particle definitions
constexpr uint64_t Localization = 4 * MiB;  // the localisation table
constexpr uint64_t Shader = 1 * MiB;
constexpr uint64_t Font = 32 * MiB;
constexpr uint64_t Picture = 64 * MiB;  // encoded PNG, JPEG or PVR bytes
constexpr uint64_t Sound = 64 * MiB;    // WAV effects and MP3 music
constexpr uint64_t Any = 64 * MiB;      // what a reader names no kind for
}  // namespace FileCap

class File {
  public:
    File(const std::string& path, bool trace);
    // Releases the path only; the caller closes the stream with close() first.
    virtual ~File();

    // Opens a regular file for reading without blocking. On failure: perror("The following error
    // occurred") and, with reportErrors, alert "Error opening file '%s'". A path that names no
    // regular file alerts "Error opening file '%s': a FIFO, not a regular file" (or a device, a
    // directory) whatever reportErrors says: it is never the quiet missing-file case. Modes
    // other than reading fall back to fopen.
    [[nodiscard]] bool open(const char* mode, bool reportErrors);
    // The length in bytes from fstat, measured once and cached; -1 when not open.
    int64_t size();
    // Reads up to count bytes; alerts "Error reading file '%s'" when fewer arrive.
    int64_t read(void* buffer, int64_t count);
    void close();

    const std::string& path() const { return m_path; }

  private:
    FILE* m_handle = nullptr;
    int64_t m_size = -1;
    std::string m_path;
};

// Alerts "File '%s' is N bytes, larger than the M allowed" and returns false when size is over
// cap; the readers call it before allocating anything for the file.
[[nodiscard]] bool withinCap(const std::string& path, int64_t size, uint64_t cap);

// The whole file as bytes. Empty when it cannot be opened, is empty or is larger than cap (then
// reported); a short read keeps the full length with a zero tail and alerts "Error reading file
// '%s'" whatever reportErrors says.
std::string readFile(const std::string& path, const char* mode = "rb", bool reportErrors = true,
                     uint64_t cap = FileCap::Any);

// The whole file into bytes through a traced File; false when it cannot be opened or is larger
// than cap (reported). A short read keeps only the bytes that arrived (read() reports it), so a
// decoder or parser never sees a zero tail that the file does not hold.
[[nodiscard]] bool readWholeFile(const std::string& path, bool reportErrors,
                                 std::vector<uint8_t>& bytes, uint64_t cap = FileCap::Any);

}  // namespace zel
