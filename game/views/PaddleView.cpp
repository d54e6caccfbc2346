/*
 * Keeps the paddle's picture at the model's x on a fixed pixel line, placing it again before
 * drawing to catch moves made after its update.
 */
#include "game/views/PaddleView.h"

#include "game/models/BoardCoordinates.h"
#include "game/models/PaddleModel.h"
#include "zel/display/Bitmap.h"

PaddleView::PaddleView(PaddleModel* paddle) : paddle(paddle) {
    name = "PaddleView";
    y = LinePixels;
    place();
    addChild(new zel::Bitmap(Picture));
}

void PaddleView::place() { x = BoardCoordinates::toPixelX(paddle->x); }

void PaddleView::onUpdate() { place(); }

void PaddleView::draw() {
    place();
    DisplayObject::draw();
}
