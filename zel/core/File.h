#pragma once
// All asset reads go through File and readFile. Paths are used exactly as given, relative to the
// working directory. Every File traces "[%.3fs] File %s" when constructed with trace on.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zel {

class File {
public:
    File(const std::string& path, bool trace);
    // Releases the path only; the caller closes the stream with close() first.
    virtual ~File();

    // fopen(path, mode). On failure: perror("The following error occurred") and, with
    // reportErrors, alert "Error opening file '%s'".
    bool open(const char* mode, bool reportErrors);
    // The length in bytes, measured once (seek to end, tell, rewind) and cached; -1 when not open.
    int32_t size();
    // Reads up to count bytes; alerts "Error reading file '%s'" when fewer arrive.
    int32_t read(void* buffer, int32_t count);
    void close();

    const std::string& path() const { return m_path; }

private:
    FILE* m_handle = nullptr;
    int32_t m_size = -1;
    std::string m_path;
};

// The whole file as bytes. Empty when it cannot be opened or is empty; a short read keeps the
// full length with a zero tail and alerts "Error reading file '%s'" whatever reportErrors says.
std::string readFile(const std::string& path, const char* mode = "rb", bool reportErrors = true);

// The whole file into bytes through a traced File; false when it cannot be opened. A short read
// keeps only the bytes that arrived (read() reports it), so a decoder or parser never sees a zero
// tail that the file does not hold.
bool readWholeFile(const std::string& path, bool reportErrors, std::vector<uint8_t>& bytes);

}  // namespace zel
