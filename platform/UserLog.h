#pragma once
// The game's log file: every log line also goes to userStateFolder()/zel-bricks.log, which each
// run starts afresh; the previous run's file is kept as zel-bricks.log.1.

#include <string>

namespace zel::platform {

// The log file's path ("" when there is no state folder).
std::string userLogPath();

// Keeps the previous log as .1 and starts the new one. False with the reason when no log file
// can be written; the log then goes to standard error only.
[[nodiscard]] bool startUserLog(std::string& error);

}  // namespace zel::platform
