#include "platform/UserLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "zel/core/Log.h"
#include "zel/core/UserFolders.h"

namespace zel::platform {

std::string userLogPath() {
    const std::string folder = userStateFolder();
    return folder.empty() ? folder : folder + "/zel-bricks.log";
}

bool startUserLog(std::string& error) {
    const std::string folder = userStateFolder();
    if (!makeUserFolder(folder, error)) return false;
    const std::string path = folder + "/zel-bricks.log";
    // A first run has nothing to keep; any other failure would lose the previous run's log.
    if (std::rename(path.c_str(), (path + ".1").c_str()) != 0 && errno != ENOENT) {
        error = path + ".1: " + std::strerror(errno);
        return false;
    }
    if (!Log::setLogFile(path)) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace zel::platform
