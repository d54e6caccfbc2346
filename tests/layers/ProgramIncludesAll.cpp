// Compiled as part of app/zel-bricks: the program sees the game, the platform and the framework
// (and so the headers the failing probes name exist).
#include "app/zel-bricks/SoundOutput.h"
#include "game/play/Game.h"
#include "platform/WinUtils.h"
#include "zel/app/App.h"
