/*
 * Composes a level's title and shows it in a text field whose opacity follows the time since
 * creation. The constructor fixes the text, and each update adds the frame's step, sets the alpha
 * and finally detaches the title.
 */
#include "game/play/LevelTitle.h"

#include <cmath>

#include "zel/content/Localization.h"
#include "zel/core/FrameTime.h"
#include "zel/display/TextField.h"

namespace bricks {

namespace {
constexpr float Width = 800.0f;
constexpr float Top = 20.0f;  // below the bricks' rows, above the waiting ball
}  // namespace

std::string levelNameKey(int32_t level) { return "TID_LEVEL_NAME_" + std::to_string(level); }

std::string levelTitle(int32_t level) {
    // Only the shown number counts from 1: level 6 reads "7" but its key ends in 6.
    const std::string number = std::to_string(level + 1);
    const std::string key = levelNameKey(level);
    const std::string name = zel::localize(key);
    // A missing row comes back as "#" + key.
    if (name.empty() || name == "#" + key) return zel::localize("TID_LEVEL", number);
    return zel::localize("TID_LEVEL_TITLE", number, name);
}

LevelTitle::LevelTitle(int32_t level) {
    name = "LevelTitle";
    text = new zel::TextField(Font, 32.0f, 0.0f);
    text->text = levelTitle(level);
    text->width = Width;
    text->alignment = 1;
    text->setPosition(-Width * 0.5f, Top);
    text->color = {1.0f, 0.82f, 0.35f, 0.0f};  // the gold of the title, faded in
    addChild(text);
}

void LevelTitle::onUpdate() {
    m_age += zel::FrameTime::current().step;
    const float in = std::fmin(m_age / FadeSeconds, 1.0f);
    const float out = std::fmin(std::fmax((Seconds - m_age) / FadeSeconds, 0.0f), 1.0f);
    // The smaller ramp wins: age 0.15 gives 0.5 from the fade-in, age 2.85 gives 0.5 from the
    // fade-out, and between 0.3 and 2.7 both are 1.
    text->color.a = std::fmin(in, out);
    if (m_age >= Seconds && parent != nullptr) parent->removeChild(this);
}

}  // namespace bricks
