/*
 * Keeps a ball's picture and its particle trail at the model's position. The trail can only be
 * made once the view has a parent to hold it, so the constructor listens for the view's own adding
 * and the handler creates the emitter then.
 */
#include "game/views/BallView.h"

#include "game/models/BallModel.h"
#include "game/models/BoardCoordinates.h"
#include "zel/display/Bitmap.h"
#include "zel/events/EventTypes.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"

BallView::BallView(BallModel* model) : model(model) {
    name = "BallView";
    addEventListener(events::Added, this);
    auto* picture = new zel::Bitmap(Picture);
    picture->setPosition(-picture->width / 2.0f, -picture->height / 2.0f);
    addChild(picture);
    place();
}

void BallView::place() {
    x = BoardCoordinates::toPixelX(model->x);
    y = BoardCoordinates::toPixelY(model->y);
    // Still null when the constructor places the view.
    if (trail != nullptr) trail->setPosition(x, y);
}

void BallView::onUpdate() { place(); }

void BallView::handleEvent(const std::string& type, events::Event* event) {
    if (type != events::Added || event->target != this || parent == nullptr) return;
    // One trail per ball: a view moved to another parent keeps the one it made.
    if (trail != nullptr) return;
    trail = new particles::Emitter(particles::loadEmitterDefinition(TrailDefinition));
    parent->addChild(trail);
    // Moves the new trail to the ball at once instead of at the next update.
    place();
}
