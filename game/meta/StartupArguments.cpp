/*
 * Puts the stored quality ahead of the typed arguments and keeps those in their order. The stored
 * full-screen word is added only if no argument equals it exactly, so it never appears twice on
 * its account.
 */
#include "game/meta/StartupArguments.h"

#include <algorithm>

#include "game/meta/Settings.h"

namespace bricks {

std::vector<std::string> startupArguments(const Settings& settings,
                                          const std::vector<std::string>& arguments) {
    std::vector<std::string> out{"--quality", settings.quality};
    out.insert(out.end(), arguments.begin(), arguments.end());
    const bool asked =
        std::find(arguments.begin(), arguments.end(), "fullscreen") != arguments.end();
    if (settings.fullscreen && !asked) out.push_back("fullscreen");
    return out;
}

}  // namespace bricks
