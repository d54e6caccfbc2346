#pragma once
// A falling powerup's picture: the yellow diamond (bonus points) or the red one (multi-ball),
// turning once a second, centred on the powerup's 1 x 1 catch box, board (x + 0.5, y + 0.5):
// the diamond is the size of the box, so what the player sees touching the paddle is what is
// caught. The box sits in the middle of the two-unit brick cell it was released from. The view is
// the model's child, so a caught powerup takes its view with it; on the model's "Removed"
// (raised while the model is still on the board) the view leaves an explosion burst on the
// board.
//
//   powerup->addChild(new PowerupView(powerup));
//
// As the model's child the view is updated before the model falls in a frame; drawing places
// it again, so the picture shows where the powerup is in the frame being drawn.
//
// The model is not owned; the view is deleted with it.

#include <cstdint>
#include <string>

#include "game/powerups/PowerupModel.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace bricks {

class PowerupModel;

class PowerupView : public zel::DisplayObject, public zel::events::EventListener {
  public:
    static constexpr const char* ExplosionDefinition = "assets/particles/square_explosion";
    static constexpr float TurnPeriod = 1.0f;  // seconds per full turn, angle decreasing

    explicit PowerupView(PowerupModel* model);

    // Follows the model: the pixel point of board (x + 0.5, y + 0.5).
    void onUpdate() override;
    // Follows the model, then draws.
    void draw() override;
    // "Removed" on the model: the explosion where the view is.
    void handleEvent(const std::string& type, zel::events::Event* event) override;

    PowerupModel* model;

  private:
    void place();
};

// "assets/flash/LIBRARY/png/element_yellow_diamond.png" for the bonus (type 0), the red diamond
// for the multi-ball, "assets/flash/LIBRARY/png/powerup_<name>.png" for the others (see
// powerupName), the red diamond for a type outside the table.
std::string powerupPicture(PowerupModel::Type type);
// "wider", "narrower", "slower", "faster", "life", "sticky"; "" for the bonus, the multi-ball
// and a type outside the table.
std::string powerupName(PowerupModel::Type type);

}  // namespace bricks
