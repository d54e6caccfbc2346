#include "game/views/BrickView.h"

#include "game/models/BrickModel.h"
#include "zel/core/Assert.h"
#include "zel/display/Bitmap.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace {

constexpr const char* ColourNames[] = {"blue", "green", "grey", "purple", "red", "yellow"};
constexpr int32_t ColourCount = 6;

}  // namespace

std::string brickPicture(int32_t colour) {
    if (colour < 0 || colour >= ColourCount) return "";
    return std::string("assets/flash/LIBRARY/png/element_") + ColourNames[colour] + "_rectangle.png";
}

BrickView::BrickView(BrickModel* model) : model(model) {
    name = "BrickView";
    // The cell's top-left corner in pixels, computed in integers: board (2 column, row).
    x = static_cast<float>(model->column * 64 - 480);
    y = static_cast<float>((model->row - 11) * 32);
    // Level files only make colours 0 to 5; another index is a caller's mistake and shows no
    // picture rather than reading past the table.
    const std::string picture = brickPicture(model->colour);
    if (ZEL_VERIFY(!picture.empty(), "brick colour index outside 0 to 5")) {
        addChild(new zel::Bitmap(picture));
    }
}

void BrickView::onUpdate() {
    if (model->hits != 0 || parent == nullptr) return;
    particles::spawnBurst(parent, x + 32.0f, y + 32.0f, SmokeDefinition);
    parent->removeChild(this);
}
