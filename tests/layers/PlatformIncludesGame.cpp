// Compiled as part of platform/: the game sits above it.
#include "game/flow/Flow.h"
