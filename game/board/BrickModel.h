#pragma once
// One brick of a level: its grid cell, hit points and colour. It has no picture of its own (its
// view is a separate object); as a display object it lives under the level's board container,
// which owns it. A destroyed brick stays on the board and in the game's list with empty bounds.
//
// Three kinds: a colour brick (one hit, as every brick of the first levels), a tough brick (two
// or three hits, its picture cracked after each hit) and a steel brick (never breaks, never
// counts for clearing the level). A colour brick may be marked to release one of the lasting
// powerups instead of the bonus or multi-ball; a tough brick always does.

#include <cstdint>

#include "game/board/Collider.h"
#include "zel/display/DisplayObject.h"

namespace bricks {

class BrickModel : public zel::DisplayObject, public Collider {
  public:
    enum class Kind { Colour, Tough, Steel };

    static constexpr const char* ToughSound = "assets/sound/Clank.wav";
    static constexpr const char* SteelSound = "assets/sound/Ting.wav";

    BrickModel(int32_t column, int32_t row, int32_t hits, int32_t colour, Kind kind = Kind::Colour,
               bool marked = false);

    // (2 * column, row, 2, 1) in board units while alive, the empty rectangle once destroyed.
    zel::Rect getBounds() const override;
    // Takes one hit point whatever the contact point. The hit that leaves none sets hits to 0
    // and dispatches "BrickDestroyed" on the brick, with the brick as target, exactly once. A
    // tough brick that survives a hit plays its clank; a steel brick only rings and keeps its
    // hit point.
    void onCollision(const zel::Vec2& point) override;

    bool isAlive() const { return m_hits > 0; }
    // Whether the level needs this brick gone to be cleared: every kind but steel.
    bool isBreakable() const { return kind != Kind::Steel; }
    // Hits taken so far (0 for a fresh or a steel brick).
    int32_t damage() const { return startHits - m_hits; }
    // Releases a lasting powerup (marked colour bricks and tough bricks) instead of the bonus or
    // multi-ball draw of a plain colour brick.
    bool releasesLastingPowerup() const { return marked || kind == Kind::Tough; }

    int32_t column;  // grid column, 0 is the leftmost
    int32_t row;     // grid row, 0 is the top row
    int32_t colour;  // colour index 0 to 5 (blue, green, grey, purple, red, yellow)
    Kind kind;
    bool marked;        // a colour brick that releases a lasting powerup
    int32_t startHits;  // the hit points it was made with

    // The hit points left: from the start down to 0, one per hit; alive while above 0.
    int32_t hits() const { return m_hits; }
    // Sets the hit points left, held within 0 and startHits (a board set up to a given point).
    // Raises nothing: only a hit destroys a brick with its event.
    void setHits(int32_t hits);

  private:
    int32_t m_hits;
};

}  // namespace bricks
