/*
 * Keeps one scratch path per extension in a process-wide map, so later inputs overwrite the same
 * file, and swaps the log's sinks for empty ones.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "zel/core/Log.h"

namespace fuzzsupport {

namespace {

std::map<std::string, std::string>& scratchFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

void removeScratchFiles() {
    for (const auto& [ext, path] : scratchFiles()) std::remove(path.c_str());
}

}  // namespace

const std::string& writeScratch(const uint8_t* data, size_t size, const char* extension) {
    auto& files = scratchFiles();
    auto it = files.find(extension);
    if (it == files.end()) {
        // The map is built before this registration, so at exit the handler runs before the map is
        // destroyed.
        if (files.empty()) std::atexit(removeScratchFiles);
        const char* dir = std::getenv("TMPDIR");
        // The process id keeps parallel runs apart: ".ttf" in process 42 gives
        // /tmp/zel-fuzz-42.ttf.
        std::string path = std::string(dir && *dir ? dir : "/tmp") + "/zel-fuzz-" +
                           std::to_string(getpid()) + extension;
        it = files.emplace(extension, path).first;
    }
    // Truncates, so a shorter input leaves no tail of the previous one.
    FILE* f = std::fopen(it->second.c_str(), "wb");
    if (!f) std::abort();  // a scratch file that cannot be written makes every input meaningless
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return it->second;
}

void quietLog() {
    const char* verbose = std::getenv("ZEL_FUZZ_VERBOSE");
    // Only the first character counts, so "10" keeps the log too.
    if (verbose && *verbose == '1') return;
    zel::Log::setLineSink([](const std::string&) {});
    zel::Log::setBoxSink([](const std::string&, const std::string&) {});
}

}  // namespace fuzzsupport
