/*
 * Builds a coloured, localised text for a caught powerup and animates it from its own age. The
 * constructor fixes the starting height, and each update adds the frame's step to the age, from
 * which the height, the flash and the moment of removal all follow.
 */
#include "game/powerups/PowerupLabel.h"

#include <cctype>
#include <cmath>

#include "game/powerups/PowerupModel.h"
#include "game/powerups/PowerupView.h"
#include "zel/content/Localization.h"
#include "zel/core/FrameTime.h"
#include "zel/display/TextField.h"

namespace bricks {

namespace {
constexpr float Width = 320.0f;
}

std::string powerupLabelKey(PowerupModel::Type type) {
    std::string name = powerupName(type);
    if (name.empty()) return "";
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "TID_POWERUP_" + name;
}

PowerupLabel::PowerupLabel(PowerupModel::Type type, float x, float y) : m_startY(y - 24.0f) {
    name = "PowerupLabel";
    text = new zel::TextField(Font, 24.0f, 0.0f);
    text->text = zel::localize(powerupLabelKey(type));
    text->width = Width;
    text->alignment = 1;
    // Puts the label's x at the middle of the field, so the clamp below keeps x between -320 and
    // 320.
    text->setPosition(-Width * 0.5f, 0.0f);
    if (PowerupModel::isBad(type)) {
        text->color = {1.0f, 0.35f, 0.3f, 1.0f};
    } else {
        text->color = {0.45f, 1.0f, 0.5f, 1.0f};
    }
    addChild(text);
    // Kept inside the field, so a label caught at a wall is read whole.
    setPosition(
        std::fmax(-512.0f + 32.0f + Width * 0.5f, std::fmin(x, 512.0f - 32.0f - Width * 0.5f)),
        m_startY);
}

void PowerupLabel::onUpdate() {
    m_age += zel::FrameTime::current().step;
    // Halfway through its life, at 0.6 seconds, the label is 24 pixels above its start.
    setY(m_startY - Rise * std::fmin(m_age / Seconds, 1.0f));
    // Flashes between full and faint, so it reads in every frame.
    text->color.a = std::fmod(m_age, FlashPeriod) < FlashPeriod * 0.5f ? 1.0f : 0.35f;
    if (m_age >= Seconds && parent != nullptr) parent->removeChild(this);
}

}  // namespace bricks
