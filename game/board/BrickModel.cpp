#include "game/board/BrickModel.h"

#include <algorithm>

#include "game/board/BoardCoordinates.h"
#include "game/play/GameEvents.h"
#include "game/play/SoundEffects.h"
#include "zel/events/Event.h"

namespace bricks {

BrickModel::BrickModel(int32_t column, int32_t row, int32_t hits, int32_t colour, Kind kind,
                       bool marked)
    : column(column),
      row(row),
      colour(colour),
      kind(kind),
      marked(marked),
      startHits(hits),
      m_hits(hits) {
    name = "brick";
}

zel::Rect BrickModel::getBounds() const {
    if (m_hits <= 0) return {};
    return {static_cast<float>(column) * BoardCoordinates::CellWidth,
            static_cast<float>(row) * BoardCoordinates::CellHeight, BoardCoordinates::CellWidth,
            BoardCoordinates::CellHeight};
}

void BrickModel::setHits(int32_t hits) { m_hits = std::max(0, std::min(hits, startHits)); }

void BrickModel::onCollision(const zel::Vec2& /*point*/) {
    // A dead brick has empty bounds and is never hit; a caller that calls this anyway must not
    // raise a second "BrickDestroyed" (the game would release a second powerup).
    if (m_hits <= 0) return;
    if (kind == Kind::Steel) {
        SoundEffects::play(SteelSound);
        return;
    }
    m_hits -= 1;
    if (kind == Kind::Tough && m_hits >= 1) SoundEffects::play(ToughSound);
    if (m_hits < 1) {
        m_hits = 0;
        zel::events::Event destroyed(BrickDestroyed);
        destroyed.target = this;
        dispatchEvent(destroyed);
    }
}

}  // namespace bricks
