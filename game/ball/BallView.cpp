#include "game/ball/BallView.h"

#include "game/ball/BallModel.h"
#include "game/board/BoardCoordinates.h"
#include "zel/display/Bitmap.h"
#include "zel/events/EventTypes.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"

namespace bricks {

zel::Vec2 ballPosition(const BallModel& ball, bool stepped) {
    if (stepped || ball.isInPlay()) return {ball.x, ball.y};
    // The orbit is the model's own rule: a fresh orbiting ball with nothing to hit, stepped once,
    // sits on the circle at the phase of the game time and has moved nowhere else (its launch
    // waits 2.5 seconds, and a ball at rest meets no collider). That is where this ball's first
    // step puts it too.
    BallModel fresh(false);
    fresh.onUpdate();
    return {fresh.x, fresh.y};
}

BallView::BallView(BallModel* model) : model(model) {
    name = "BallView";
    addEventListener(zel::events::Added, this);
    auto* picture = new zel::Bitmap(Picture);
    picture->setPosition(-picture->width / 2.0f, -picture->height / 2.0f);
    addChild(picture);
    place();
}

void BallView::place() {
    const zel::Vec2 at = ballPosition(*model, m_ballStepped);
    x = BoardCoordinates::toPixelX(at.x);
    y = BoardCoordinates::toPixelY(at.y);
    if (trail != nullptr) trail->setPosition(x, y);
}

void BallView::onUpdate() {
    place();
    m_ballStepped = true;
}

void BallView::draw() {
    place();
    DisplayObject::draw();
}

void BallView::handleEvent(const std::string& type, zel::events::Event* event) {
    if (type != zel::events::Added || event->target != this || parent == nullptr) return;
    // One trail per ball: a view moved to another parent keeps the one it made.
    if (trail != nullptr) return;
    trail = new zel::particles::Emitter(zel::particles::loadEmitterDefinition(TrailDefinition));
    parent->addChild(trail);
    place();
}

}  // namespace bricks
