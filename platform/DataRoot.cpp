/*
 * Picks the folder that holds the game's data and makes it the working directory. findDataRoot
 * offers candidates in order of precedence to consider, which tests each with whyNotDataRoot and
 * stores either the winner or the reason against it in the DataRootSearch passed along.
 * describeMissingDataRoot turns those reasons into the message for the player.
 */
#include "platform/DataRoot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zel::platform {

namespace fs = std::filesystem;

namespace {

// The install directories this build was configured with (absolute, under the install prefix)
// and the build tree's data folder as seen from its executables' folder.
#ifndef ZEL_INSTALL_FULL_BINDIR
#define ZEL_INSTALL_FULL_BINDIR "/usr/local/bin"
#endif
#ifndef ZEL_INSTALL_FULL_DATADIR
#define ZEL_INSTALL_FULL_DATADIR "/usr/local/share"
#endif
#ifndef ZEL_STAGED_DATA_FROM_BIN
#define ZEL_STAGED_DATA_FROM_BIN "../share/zel-bricks"
#endif

std::string executableDir() {
    std::error_code error;
    // The link names the running executable itself, so the result depends neither on the working
    // directory nor on how the program was called. If it cannot be read, the empty string tells
    // findDataRoot that the folder is unknown.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

void consider(DataRootSearch& search, const std::string& dir, const char* source) {
    // The first accepted folder wins; later candidates are neither tested nor listed.
    if (!search.root.empty()) return;
    for (const std::string& seen : search.looked) {
        if (seen.rfind(dir + " ", 0) == 0) return;  // the same folder by another rule
    }
    const std::string why = whyNotDataRoot(dir);
    if (why.empty()) {
        search.root = dir;
        search.source = source;
    } else {
        search.looked.push_back(dir + " (" + source + ": " + why + ")");
    }
}

}  // namespace

// Tests from the outside in, so the reason names the first thing missing. The error_code overloads
// make an unreadable path count as absent instead of throwing.
std::string whyNotDataRoot(const std::string& dir) {
    std::error_code error;
    if (!fs::is_directory(dir, error)) return "no such folder";
    if (!fs::is_regular_file(fs::path(dir) / "lockit.xml", error)) return "no lockit.xml";
    if (!fs::is_directory(fs::path(dir) / "assets/flash/LIBRARY", error)) {
        return "no assets/flash/LIBRARY";
    }
    return "";
}

std::string installedDataRoot(const std::string& exeDir, const std::string& bindir,
                              const std::string& datadir) {
    // With bindir /usr/local/bin and datadir /usr/local/share the way is ../share/zel-bricks, so
    // an executable in /opt/game/bin is led to /opt/game/share/zel-bricks.
    const fs::path way = (fs::path(datadir) / "zel-bricks")
                             .lexically_normal()
                             .lexically_relative(fs::path(bindir).lexically_normal());
    return (fs::path(exeDir) / way).lexically_normal().string();
}

DataRootSearch findDataRoot(const std::string& option, const char* environment,
                            const std::string& exeDir) {
    DataRootSearch search;
    if (!option.empty()) {
        consider(search, option, "--data");
        return search;
    }
    // A variable that is set but empty counts as unset, and the search goes on beside the
    // executable.
    if (environment && *environment) {
        consider(search, environment, DataRootVariable);
        return search;
    }
    if (exeDir.empty()) {
        search.looked.push_back("beside the executable (its folder is unknown)");
        return search;
    }
    consider(search, installedDataRoot(exeDir, ZEL_INSTALL_FULL_BINDIR, ZEL_INSTALL_FULL_DATADIR),
             "installed");
    // With the default directories both rules lead to the same folder, and consider then drops
    // this second try so the message lists it once.
    consider(search, (fs::path(exeDir) / ZEL_STAGED_DATA_FROM_BIN).lexically_normal().string(),
             "build tree");
    return search;
}

DataRootSearch findDataRoot(const std::string& option) {
    return findDataRoot(option, std::getenv(DataRootVariable), executableDir());
}

std::string describeMissingDataRoot(const DataRootSearch& search) {
    std::string text =
        "No data root found (a folder with lockit.xml and assets/flash/LIBRARY). "
        "Looked in:";
    for (const std::string& place : search.looked) text += "\n" + place;
    text += "\nName one with --data DIR or ";
    text += DataRootVariable;
    text += ".";
    return text;
}

bool enterDataRoot(const std::string& option) {
    const DataRootSearch search = findDataRoot(option);
    // chdir is reached only with a root in hand. A relative root is resolved against the working
    // directory at this moment.
    return !search.root.empty() && ::chdir(search.root.c_str()) == 0;
}

}  // namespace zel::platform
