#pragma once
// The short label of a caught powerup ("WIDER PADDLE", "EXTRA LIFE", ...): it rises from where
// the powerup was caught, flashing between full and faint, for 1.2 seconds, then removes itself.
// Green for the good ones, red for the bad. Its text comes from the localisation table
// ("TID_POWERUP_" and the powerup's name in capitals), so it follows the language.
//
//   board->addChild(new PowerupLabel(PowerupModel::Wider, pixelX, pixelY));

#include <cstdint>
#include <string>

#include "game/powerups/PowerupModel.h"
#include "zel/display/DisplayObject.h"

namespace zel {
class TextField;
}

namespace bricks {

class PowerupLabel : public zel::DisplayObject {
  public:
    static constexpr float Seconds = 1.2f;
    static constexpr float Rise = 48.0f;         // pixels over its life
    static constexpr float FlashPeriod = 0.16f;  // full for the first half of each period
    static constexpr const char* Font = "assets/fonts/Neuropol-Regular.ttf";

    // (x, y): the pixel point of the board it rises from.
    PowerupLabel(PowerupModel::Type type, float x, float y);
    void onUpdate() override;

    zel::TextField* text = nullptr;

  private:
    float m_age = 0.0f;
    float m_startY;
};

// "TID_POWERUP_WIDER" and so on; "" for a type without a label.
std::string powerupLabelKey(PowerupModel::Type type);

}  // namespace bricks
