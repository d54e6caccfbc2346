// Compiled as part of zel/app: the framework knows nothing of the game built on it.
#include "game/play/Game.h"
