// Compiled as part of game/: the program that runs the game (its entry point and audio
// adapters) sits above it.
#include "app/zel-bricks/SoundOutput.h"
