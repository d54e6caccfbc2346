#include "game/views/PaddleView.h"

#include "game/models/BoardCoordinates.h"
#include "game/models/PaddleModel.h"
#include "zel/display/Bitmap.h"

PaddleView::PaddleView(PaddleModel* paddle) : paddle(paddle) {
    name = "PaddleView";
    y = LinePixels;
    x = BoardCoordinates::toPixelX(paddle->x);
    addChild(new zel::Bitmap(Picture));
}

void PaddleView::onUpdate() { x = BoardCoordinates::toPixelX(paddle->x); }
