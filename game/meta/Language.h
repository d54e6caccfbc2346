#pragma once
// Which of the localisation table's languages the game shows: the one the settings name, else
// the first of "en", "fr" and "de" that the environment asks for, looking at LANGUAGE (a list
// such as "fr:de"), LC_ALL, LC_MESSAGES and LANG in that order; else "en". A value's language is
// the part before "_", "." or "@" ("fr_FR.UTF-8" is "fr"); "C" and "POSIX" ask for none.

#include <functional>
#include <string>

namespace bricks {

using EnvironmentLookup = std::function<const char*(const char* name)>;

std::string chooseLanguage(const std::string& setting, const EnvironmentLookup& environment);
// The same with the process's environment.
std::string chooseLanguage(const std::string& setting);

}  // namespace bricks
