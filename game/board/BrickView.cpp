/*
 * Picks the picture file that fits a brick's kind, colour and damage, and keeps a display object
 * showing it. The constructor places the view once and shows the first picture; after that the
 * view polls its model on each update. A change in damage swaps the picture, and a model with no
 * hit points left makes the view put smoke in its place and leave.
 */
#include "game/board/BrickView.h"

#include <algorithm>

#include "game/board/BrickModel.h"
#include "zel/core/Assert.h"
#include "zel/display/Bitmap.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace bricks {

namespace {

constexpr const char* ColourNames[] = {"blue", "green", "grey", "purple", "red", "yellow"};
constexpr int32_t ColourCount = 6;

}  // namespace

std::string brickPicture(int32_t colour) {
    if (colour < 0 || colour >= ColourCount) return "";
    return std::string("assets/flash/LIBRARY/png/element_") + ColourNames[colour] +
           "_rectangle.png";
}

std::string brickPicture(const BrickModel& brick) {
    const std::string folder = "assets/flash/LIBRARY/png/";
    switch (brick.kind) {
        case BrickModel::Kind::Colour:
            return brickPicture(brick.colour);
        case BrickModel::Kind::Steel:
            return folder + "element_steel_rectangle.png";
        case BrickModel::Kind::Tough:
            break;
    }
    const int32_t strength = brick.startHits >= 3 ? 3 : 2;
    // The clamp keeps the file name within the cracked pictures of that strength: for a three-hit
    // brick, damage 3 still names crack 2.
    const int32_t damage = std::clamp(brick.damage(), 0, strength - 1);
    const std::string stem = folder + "element_tough" + std::to_string(strength);
    return damage == 0 ? stem + "_rectangle.png"
                       : stem + "_cracked" + std::to_string(damage) + ".png";
}

BrickView::BrickView(BrickModel* model) : model(model) {
    name = "BrickView";
    // The cell's top-left corner in pixels, computed in integers: board (2 column, row).
    x = static_cast<float>(model->column * 64 - 480);
    y = static_cast<float>((model->row - 11) * 32);
    // Level files only make colours 0 to 5; another index is a caller's mistake and shows no
    // picture rather than reading past the table.
    m_frame = new zel::DisplayObject();
    addChild(m_frame);
    showPicture();
    if (model->marked && model->kind == BrickModel::Kind::Colour) {
        addChild(new zel::Bitmap(MarkedBrickPicture));
    }
}

void BrickView::showPicture() {
    const std::string picture = brickPicture(*model);
    if (!ZEL_VERIFY(!picture.empty(), "brick colour index outside 0 to 5")) return;
    // In the old picture's place, under the mark.
    if (m_picture != nullptr) m_frame->removeChild(m_picture);
    m_picture = new zel::Bitmap(picture);
    m_frame->addChild(m_picture);
    m_shownDamage = model->damage();
}

void BrickView::onUpdate() {
    // The last hit draws no new picture, because the view removes itself below.
    if (model->hits() > 0 && model->damage() != m_shownDamage) showPicture();
    if (model->hits() != 0 || parent == nullptr) return;
    // The burst is given the parent, not this view, which leaves on the next line.
    zel::particles::spawnBurst(parent, x + 32.0f, y + 32.0f, SmokeDefinition);
    parent->removeChild(this);
}

}  // namespace bricks
