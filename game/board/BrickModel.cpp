#include "game/board/BrickModel.h"

#include "game/play/GameEvents.h"
#include "game/board/BoardCoordinates.h"
#include "game/play/SoundEffects.h"
#include "zel/events/Event.h"

namespace bricks {

BrickModel::BrickModel(int32_t column, int32_t row, int32_t hits, int32_t colour, Kind kind,
                       bool marked)
    : column(column), row(row), hits(hits), colour(colour), kind(kind), marked(marked),
      startHits(hits) {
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
    if (kind == Kind::Steel) {
        SoundEffects::play(SteelSound);
        return;
    }
    hits -= 1;
    if (kind == Kind::Tough && hits >= 1) SoundEffects::play(ToughSound);
    if (hits < 1) {
        hits = 0;
        zel::events::Event destroyed(BrickDestroyed);
        destroyed.target = this;
        dispatchEvent(destroyed);
    }
}

}  // namespace bricks
