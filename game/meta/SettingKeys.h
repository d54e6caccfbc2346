#pragma once
// The keys that change a setting at any moment of the game, saved at once: M turns the music
// off and on, S the sound effects (ignored while a name is being typed: the letters belong to
// the name), and full screen as the window reports it (F11, WindowMode). A child of the flow;
// it hears the keys through windowMessages(). Main thread only.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace bricks {

class Settings;

class SettingKeys : public zel::DisplayObject, public zel::events::EventListener {
  public:
    static constexpr uint32_t MusicKey = 'M';
    static constexpr uint32_t EffectsKey = 'S';

    // settings: kept and saved on every change (not owned); typing: true while the keys must
    // be left alone.
    SettingKeys(Settings& settings, std::function<bool()> typing);
    ~SettingKeys() override;

    void handleEvent(const std::string& type, zel::events::Event* event) override;

  private:
    Settings& m_settings;
    std::function<bool()> m_typing;
    std::set<uint32_t> m_held;  // keys down and not yet released
};

}  // namespace bricks
