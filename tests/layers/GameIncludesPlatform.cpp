// Compiled as part of game/: the game reaches the window and the audio only through what the
// program hands it at start-up, never through the platform layer.
#include "platform/WinUtils.h"
