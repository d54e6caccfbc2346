#pragma once
// The running game's settings: one Settings for the process, read at start-up from the player's
// config folder, and applied there: the language of the localisation table (Language.h), music
// and sound effects on or off. Both programs (the game and the headless runner) call
// applyGameSettings once before the flow is built. Main thread only.

#include "game/meta/Settings.h"

namespace bricks {

Settings& gameSettings();

// Reads the settings file (userConfigFolder(), as the environment says now), then sets the
// language, the music and the effects from it. Returns the settings (fullscreen is the
// caller's to apply at start-up; SettingKeys keeps its changes).
Settings& applyGameSettings();

}  // namespace bricks
