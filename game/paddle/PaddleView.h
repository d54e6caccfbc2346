#pragma once
// The paddle's picture, its top-left corner on the paddle's left end at the paddle line
// (y = 21 in board units, 320 pixels below the game's origin), stretched across to the paddle's
// width (the picture is the paddle at its start width of 4 units). Belongs to one level's board;
// the model is the game's and outlives it.
//
// The view is added before the controller that moves the paddle, so in a frame's update it
// follows the model before the model moves; drawing follows it again, so the picture shows the
// paddle where this frame's keys have put it.

#include "game/board/BoardCoordinates.h"
#include "zel/display/DisplayObject.h"

namespace bricks {

class PaddleModel;

class PaddleView : public zel::DisplayObject {
  public:
    static constexpr const char* Picture = "assets/flash/LIBRARY/png/paddleRed.png";
    static constexpr float LinePixels = BoardCoordinates::toPixelY(BoardCoordinates::PaddleLine);

    explicit PaddleView(PaddleModel* paddle);

    // Follows the model's x.
    void onUpdate() override;
    // Follows the model's x, then draws.
    void draw() override;

    PaddleModel* paddle;

  private:
    void place();
};

}  // namespace bricks
