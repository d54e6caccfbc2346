#pragma once
// How a text field fits its text into its width: word wrapping for multiline fields and
// truncation with "..." for single lines. Widths come from the font's measureText.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zel/render/ITextFont.h"

namespace zel {

// The lines of text wrapped to width. Words are the pieces between spaces (consecutive spaces
// give empty words). A line takes whole words while the sum of their measures and of a space's
// measure between them stays below width; a line feed inside a word ends the line there; a word
// that alone is at least width wide is broken at the character where it stops fitting (that
// character still on the line). Every line takes at least one character, so any width, 0,
// negative or not a number, ends.
std::vector<std::string> wrapText(ITextFont& font, std::string_view text, float width);

// Shortens a single line that measures more than width: characters come off its end until the
// rest followed by "..." measures at most width, then "..." is appended (a text that is cut to
// nothing becomes "..." alone). Returns the width measured last: of the text itself when it
// fits, otherwise of the shortened text with its "...".
int32_t truncateText(ITextFont& font, std::string& text, float width);

}  // namespace zel
