/*
 * Chooses a language code from the setting first and then from the environment, which is reached
 * through a lookup function so that a caller can supply its own values.
 */
#include "game/meta/Language.h"

#include <cstdlib>
#include <sstream>

namespace bricks {

namespace {

bool isShown(const std::string& language) {
    return language == "en" || language == "fr" || language == "de";
}

std::string languageOf(const std::string& locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

std::string chooseLanguage(const std::string& setting, const EnvironmentLookup& environment) {
    if (isShown(setting)) return setting;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(variable);
        if (!value) continue;
        // Each variable is split at colons, not LANGUAGE alone: in "es:de_DE" the first entry
        // gives "es", which is not shown, and the second gives "de".
        std::istringstream entries(value);
        for (std::string entry; std::getline(entries, entry, ':');) {
            const std::string language = languageOf(entry);
            if (isShown(language)) return language;
        }
    }
    return "en";
}

std::string chooseLanguage(const std::string& setting) {
    return chooseLanguage(setting, [](const char* name) { return std::getenv(name); });
}

}  // namespace bricks
