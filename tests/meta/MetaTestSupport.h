/*
 * Both helpers work by scope: the constructor makes the folder or installs the log sink, and the
 * destructor undoes it, so a test only declares a local.
 */
#pragma once
// A fresh temporary folder per test, removed afterwards, and a log sink that keeps the lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "zel/core/Log.h"

namespace bricks {

namespace metatest {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zel-meta-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern itself; if it fails, path stays empty.
        path = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        // Gives the owner full rights back first, since remove_all cannot empty a folder that a
        // test made unwritable.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    std::string path;
};

class LogLines {
  public:
    LogLines() {
        zel::Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { zel::Log::setLineSink(nullptr); }
    int count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace metatest

}  // namespace bricks
