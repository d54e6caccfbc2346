/*
 * Shows a powerup's picture at the middle of its catch box and leaves a burst behind when the
 * model is removed. The model's board position is the only source: it is converted to pixels on
 * update, before drawing and before the burst. The name and picture lookups also serve other
 * views.
 */
#include "game/powerups/PowerupView.h"

#include "game/board/BoardCoordinates.h"
#include "game/powerups/PowerupModel.h"
#include "zel/behaviours/RotateContinuous.h"
#include "zel/display/Bitmap.h"
#include "zel/events/EventTypes.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace bricks {

std::string powerupName(PowerupModel::Type type) {
    switch (type) {
        case PowerupModel::Wider:
            return "wider";
        case PowerupModel::Narrower:
            return "narrower";
        case PowerupModel::Slower:
            return "slower";
        case PowerupModel::Faster:
            return "faster";
        case PowerupModel::ExtraLife:
            return "life";
        case PowerupModel::Sticky:
            return "sticky";
        default:
            return "";
    }
}

std::string powerupPicture(PowerupModel::Type type) {
    // Tested first because the bonus has an empty name, like the multi-ball, and would otherwise
    // get the red diamond.
    if (type == PowerupModel::Bonus) return "assets/flash/LIBRARY/png/element_yellow_diamond.png";
    const std::string name = powerupName(type);
    if (name.empty()) return "assets/flash/LIBRARY/png/element_red_diamond.png";
    return "assets/flash/LIBRARY/png/powerup_" + name + ".png";
}

PowerupView::PowerupView(PowerupModel* model) : model(model) {
    name = "PowerupView";
    auto* picture = new zel::Bitmap(powerupPicture(model->type));
    // Centres the picture on the view's origin, the point that is placed on the board.
    picture->setPosition(-picture->width / 2.0f, -picture->height / 2.0f);
    addChild(picture);
    addChild(new zel::behaviours::RotateContinuous(TurnPeriod, false));
    model->addEventListener(zel::events::Removed, this);
    place();
}

void PowerupView::place() {
    // A model at (3, 10) puts the view at the pixel point of (3.5, 10.5).
    const float half = PowerupModel::Size * 0.5f;
    x = BoardCoordinates::toPixelX(model->x + half);
    y = BoardCoordinates::toPixelY(model->y + half);
}

void PowerupView::onUpdate() { place(); }

void PowerupView::draw() {
    place();
    DisplayObject::draw();
}

void PowerupView::handleEvent(const std::string& type, zel::events::Event* event) {
    // The parent is needed to hold the burst, so a model without one leaves none.
    if (type != zel::events::Removed || event->target != model || model->parent == nullptr) return;
    // The model may have fallen since this view's last update (children update first).
    place();
    // The burst goes to the model's parent, since anything under the model would leave the board
    // with it.
    zel::particles::spawnBurst(model->parent, x, y, ExplosionDefinition);
}

}  // namespace bricks
