#include "game/meta/SettingKeys.h"

#include "game/flow/Music.h"
#include "game/meta/Settings.h"
#include "game/meta/WindowMessages.h"
#include "game/play/SoundEffects.h"
#include "zel/core/Log.h"
#include "zel/core/WindowMode.h"
#include "zel/events/Event.h"
#include "zel/events/EventDispatcher.h"
#include "zel/events/EventTypes.h"
#include "zel/events/WinMessageCodes.h"

namespace bricks {

SettingKeys::SettingKeys(Settings& settings, std::function<bool()> typing)
    : m_settings(settings), m_typing(std::move(typing)) {
    name = "SettingKeys";
    windowMessages().addEventListener(zel::events::WinEventType, this);
    // Made with the game, after the window reported its start-up state (the settings', or a
    // "fullscreen" argument for this run only): what it reports from now on is the player's.
    zel::WindowMode::setListener([&settings](bool on) {
        if (settings.fullscreen == on) return;
        settings.fullscreen = on;
        (void)settings.save();  // a failure was said; the setting holds for this run
    });
}

SettingKeys::~SettingKeys() {
    windowMessages().removeEventListener(zel::events::WinEventType, this);
    zel::WindowMode::setListener(nullptr);
}

void SettingKeys::handleEvent(const std::string& type, zel::events::Event* event) {
    if (type != zel::events::WinEventType) return;
    auto* message = dynamic_cast<zel::events::WinEvent*>(event);
    if (!message) return;
    if (message->message == zel::events::wm::WM_KEYUP) m_held.erase(message->wParam);
    if (message->message != zel::events::wm::WM_KEYDOWN) return;
    // A held key repeats its key-down: only the first one toggles.
    if (!m_held.insert(message->wParam).second) return;
    if (m_typing && m_typing()) return;
    if (message->wParam == MusicKey) {
        m_settings.music = !m_settings.music;
        Music::setEnabled(m_settings.music);
        zel::Log::print("Music %s", m_settings.music ? "on" : "off");
    } else if (message->wParam == EffectsKey) {
        m_settings.effects = !m_settings.effects;
        SoundEffects::setEnabled(m_settings.effects);
        zel::Log::print("Sound effects %s", m_settings.effects ? "on" : "off");
    } else {
        return;
    }
    (void)m_settings.save();  // a failure was said; the setting holds for this run
}

}  // namespace bricks
