#pragma once
// zel-run --check: reads every content file the game uses, as the game reads it, and prints one
// line per problem on standard output in the compiler's form (FILE:LINE: error|warning: MESSAGE,
// files relative to the data root), so an editor jumps to each:
//   levels (cells, the field's width, bricks the ball cannot reach, no brick), the two screens
//   and every symbol they place (element and attribute names, with the nearest known name when
//   one is near; numbers written as words; keyframes; the pictures, fonts and particle effects
//   they name; localisation keys; single-line texts cut to fit), particle definitions (names,
//   numbers, lifetimes, strategies, a burst that never ends, particles that leave the screen in
//   their first second), lockit.xml, the game's own pictures, fonts, shaders (compiled on a
//   headless GL context), sounds and music.
// Runs nothing of the game; the log goes only to --log, if given.

#include <string>

namespace zelrun {

// In the data root (the working directory). file empty: everything the game uses; otherwise
// only that file (a path from startDir, or from the data root), with what it names. Returns
// the exit status: 1 when an error was found (or the check could not run), else 0.
int runContentCheck(const std::string& file, const std::string& startDir);

}  // namespace zelrun
