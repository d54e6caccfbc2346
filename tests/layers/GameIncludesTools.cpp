// Compiled as part of game/: the tools sit above the game.
#include "tools/zel-run/RunScript.h"
