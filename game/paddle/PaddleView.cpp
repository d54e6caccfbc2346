#include "game/paddle/PaddleView.h"

#include "game/board/BoardCoordinates.h"
#include "game/paddle/PaddleModel.h"
#include "zel/display/Bitmap.h"

namespace bricks {

PaddleView::PaddleView(PaddleModel* paddle) : paddle(paddle) {
    name = "PaddleView";
    y = LinePixels;
    place();
    addChild(new zel::Bitmap(Picture));
}

void PaddleView::place() {
    x = BoardCoordinates::toPixelX(paddle->x);
    // The picture is the paddle at its start width; a wider or narrower paddle stretches it.
    scaleX = paddle->width / PaddleModel::StartWidth;
}

void PaddleView::onUpdate() { place(); }

void PaddleView::draw() {
    place();
    DisplayObject::draw();
}

}  // namespace bricks
