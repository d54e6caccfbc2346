#include "game/meta/GameSettings.h"

#include "game/flow/Music.h"
#include "game/meta/Language.h"
#include "game/play/SoundEffects.h"
#include "zel/content/Localization.h"

namespace bricks {

Settings& gameSettings() {
    static Settings settings{""};
    return settings;
}

Settings& applyGameSettings() {
    Settings& settings = gameSettings();
    settings = Settings();
    (void)settings.load();  // a file that cannot be read was said; the defaults stand
    zel::setLanguage(chooseLanguage(settings.language));
    Music::setEnabled(settings.music);
    SoundEffects::setEnabled(settings.effects);
    return settings;
}

}  // namespace bricks
