/*
 * Mirrors the game's three effect slots as rows of display objects. Each update compares a row's
 * stored type with its slot's: a mismatch tears the row down, an active slot without a row gets
 * one built, and the bar's width and the blinking then follow the time left.
 */
#include "game/powerups/EffectBars.h"

#include <cmath>

#include "game/play/Game.h"
#include "game/powerups/PowerupModel.h"
#include "game/powerups/PowerupView.h"
#include "zel/core/FrameTime.h"
#include "zel/display/Bitmap.h"

namespace bricks {

namespace {
constexpr const char* BarPicture = "assets/white_tile.png";
constexpr float Left = -470.0f;
constexpr float Top = 340.0f;  // between the paddle line and the bottom of the stage
}  // namespace

EffectBars::EffectBars(Game* game) : game(game) { name = "EffectBars"; }

void EffectBars::onUpdate() {
    for (const LastingEffects::Slot slot : LastingEffects::Slots) {
        const LastingEffects::Effect& effect = game->effects.slot(slot);
        Row& row = rows[static_cast<int32_t>(slot)];
        // A slot can pass straight from wider to narrower without being seen empty, so the types
        // are compared. Resetting the row makes the code below build the new picture and colour.
        if (row.type != effect.type && row.piece != nullptr) {
            removeChild(row.piece);
            row = Row{};
        }
        if (!effect.active()) continue;
        if (row.piece == nullptr) {
            row.type = effect.type;
            row.piece = new zel::DisplayObject();
            row.piece->setPosition(Left + Spacing * static_cast<float>(static_cast<int32_t>(slot)),
                                   Top);
            auto* icon = new zel::Bitmap(powerupPicture(*effect.type));
            icon->setScale(0.75f);
            row.piece->addChild(icon);
            row.bar = new zel::Bitmap(BarPicture);
            row.bar->setPosition(32.0f, 8.0f);
            row.bar->setHeight(BarHeight);
            row.bar->color = PowerupModel::isBad(*effect.type)
                                 ? zel::Color{1.0f, 0.4f, 0.35f, 1.0f}
                                 : zel::Color{0.5f, 1.0f, 0.55f, 1.0f};
            row.piece->addChild(row.bar);
            addChild(row.piece);
        }
        // With 7.5 of 15 seconds left the bar is 60 pixels wide.
        row.bar->setWidth(BarWidth * effect.fraction());
        const bool ending = effect.remaining < BlinkSeconds;
        // Shown for the first 0.2 of every 0.3 seconds; the shared game clock keeps ending rows in
        // step.
        row.piece->visible = !ending || std::fmod(zel::FrameTime::current().gameTime, 0.3f) < 0.2f;
    }
}

}  // namespace bricks
