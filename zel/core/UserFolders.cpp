/*
 * Works out the user's folders from the environment on each call and creates them on request. A
 * lookup that fails gives an empty string, which makeUserFolder turns into an error, so a result
 * can be passed on unchecked.
 */
#include "zel/core/UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zel {

namespace {

std::string xdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return std::string(value) + "/zel-bricks";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + fallback + "/zel-bricks";
    return "";
}

}  // namespace

std::string userDataFolder() { return xdgFolder("XDG_DATA_HOME", "/.local/share"); }
std::string userConfigFolder() { return xdgFolder("XDG_CONFIG_HOME", "/.config"); }
std::string userStateFolder() { return xdgFolder("XDG_STATE_HOME", "/.local/state"); }

bool makeUserFolder(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no home folder (neither HOME nor an XDG folder is set)";
        return false;
    }
    // Makes each prefix in turn, parents first: /home/a/zel-bricks gives /home, /home/a, then the
    // whole path. Starting at 1 skips the root slash.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
    }
    // mkdir also gives EEXIST for a plain file, so this check is what proves a folder is there.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = folder + ": not a folder";
        return false;
    }
    return true;
}

}  // namespace zel
