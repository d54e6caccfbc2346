#include "game/models/BrickModel.h"

#include "game/GameEvents.h"
#include "game/models/BoardCoordinates.h"
#include "zel/events/Event.h"

BrickModel::BrickModel(int32_t column, int32_t row, int32_t hits, int32_t colour)
    : column(column), row(row), hits(hits), colour(colour) {
    name = "brick";
}

zel::Rect BrickModel::getBounds() const {
    if (hits <= 0) return {};
    return {static_cast<float>(column) * BoardCoordinates::CellWidth,
            static_cast<float>(row) * BoardCoordinates::CellHeight, BoardCoordinates::CellWidth,
            BoardCoordinates::CellHeight};
}

void BrickModel::onCollision(const zel::Vec2& /*point*/) {
    // A dead brick has empty bounds and is never hit; a caller that calls this anyway must not
    // raise a second "BrickDestroyed" (the game would release a second powerup).
    if (hits <= 0) return;
    hits -= 1;
    if (hits < 1) {
        hits = 0;
        events::Event destroyed(events::BrickDestroyed);
        destroyed.target = this;
        dispatchEvent(destroyed);
    }
}
