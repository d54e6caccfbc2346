#pragma once
// A brick's picture: the colour's rectangle at the top-left corner of the brick's cell (with a
// glowing mark on a brick that releases a lasting powerup), the tough brick's stone cracked a
// little more after each hit, or the steel plate. When its model has no hit point left it leaves
// a puff of smoke on the board and removes itself (deleted at the end of the frame); the model
// stays on the board with empty bounds.
//
//   board->addChild(brick);
//   board->addChild(new BrickView(brick));   // right after its model: drawn in file order
//
// The model is not owned and lives on the same board, so it outlives the view.

#include <cstdint>
#include <string>

#include "zel/display/DisplayObject.h"

namespace bricks {

class BrickModel;

class BrickView : public zel::DisplayObject {
  public:
    static constexpr const char* SmokeDefinition = "assets/particles/brick_smoke";

    explicit BrickView(BrickModel* model);

    void onUpdate() override;

    BrickModel* model;

  private:
    void showPicture();
    zel::DisplayObject* m_frame = nullptr;  // holds the picture, under the mark
    zel::DisplayObject* m_picture = nullptr;
    int32_t m_shownDamage = 0;
};

// The picture of colour index 0 to 5 (blue, green, grey, purple, red, yellow):
// "assets/flash/LIBRARY/png/element_<name>_rectangle.png"; "" for an index outside the table.
std::string brickPicture(int32_t colour);

// The picture of a brick as it stands: its colour's for a colour brick, the steel plate, or the
// tough brick's of its hit points and the hits it has taken ("element_tough3_cracked2.png" after
// two hits on a three-hit brick).
std::string brickPicture(const BrickModel& brick);
// The glow laid over a marked colour brick.
inline constexpr const char* MarkedBrickPicture = "assets/flash/LIBRARY/png/element_marked.png";

}  // namespace bricks
