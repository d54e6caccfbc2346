#pragma once
// How the runner's error messages show text taken from its input (an option value, a script
// word): in double quotes, at most the first MaxQuotedBytes bytes, with a NUL byte, control
// characters, quotes and backslashes written as escapes ("\0", "\n", "\x1b", "\"", "\\") and
// "..." after a cut. A message then stays one short line whatever the input holds.

#include <cstddef>
#include <string>

namespace zelrun {

constexpr size_t MaxQuotedBytes = 80;

std::string quoted(const std::string& text);

}  // namespace zelrun
