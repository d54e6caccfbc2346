#pragma once
// The lasting effects on screen: under the paddle, for each effect that runs, the powerup's
// picture and a bar that shrinks with the time left, blinking in its last seconds. Reads the
// game's effects every update; belongs to one level's board.
//
//   game.board->addChild(new EffectBars(&game));

#include <cstdint>
#include <optional>

#include "game/powerups/PowerupModel.h"
#include "zel/display/DisplayObject.h"

namespace zel {
class Bitmap;
}

namespace bricks {

class Game;

class EffectBars : public zel::DisplayObject {
  public:
    static constexpr float BarWidth = 120.0f;  // pixels at full time
    static constexpr float BarHeight = 8.0f;
    static constexpr float BlinkSeconds = 3.0f;  // the bar blinks when less time is left
    static constexpr float Spacing = 180.0f;

    explicit EffectBars(Game* game);
    void onUpdate() override;

    Game* game;  // not owned; outlives its board
    struct Row {
        std::optional<PowerupModel::Type> type;
        zel::DisplayObject* piece = nullptr;  // the icon and the bar
        zel::Bitmap* bar = nullptr;
    };
    Row rows[3];
};

}  // namespace bricks
