#pragma once
// What `zel-bricks --help` and `--version` print: the command line, the keys, and where the
// data, the high scores, the settings and the log are on this machine.

#include <string>

#include "platform/DataRoot.h"

namespace zel::platform {

std::string helpText(const DataRootSearch& data);
// "zel-bricks VERSION" and a line feed.
std::string versionText();

}  // namespace zel::platform
