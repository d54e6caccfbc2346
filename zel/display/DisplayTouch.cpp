// Touch handling of a display object: hit, out, over, tap, and capture.
#include "zel/display/DisplayObject.h"

#include <cmath>

#include "zel/core/Geometry.h"
#include "zel/events/EventTypes.h"

namespace zel {

namespace {

constexpr float TapSeconds = 0.5f;
// Compared with the travel of the object's own origin, not the finger's; exactly 25 is already too
// far.
constexpr float TapMaxTravel = 25.0f;

}  // namespace

void DisplayObject::handleTouch(events::TouchEvent& event) {
    const bool hit = hitTest(truncateToInt(event.sx), truncateToInt(event.sy));
    // With capturesTouches set and capturesOnlyInside clear, a miss is still handled, so a drag
    // that leaves the bounds keeps reaching the object. Otherwise a miss raises TouchOut if
    // touchInside was set, and the event goes no further here.
    if (!hit && !(capturesTouches && !capturesOnlyInside)) {
        if (touchInside) {
            touchInside = false;
            events::TouchEvent out(events::TouchOut);
            out.sx = event.sx;
            out.sy = event.sy;
            out.target = this;
            dispatchEvent(out);
        }
        return;
    }

    if (capturesTouches) event.stopped = true;

    if (event.type == events::TouchBegin) {
        touchInside = true;
        updateWorldMatrix();
        // Kept so that the release can tell a tap from a drag that moved the object: from (100,
        // 100) to (115, 120) is a travel of 25, so no tap.
        pressOrigin = worldMatrix.transformPoint2(0.0f, 0.0f);
        tapTimer.start(TapSeconds, false);
    } else if (event.type == events::TouchEnd) {
        updateWorldMatrix();
        const Vec2 o = worldMatrix.transformPoint2(0.0f, 0.0f);
        touchInside = false;
        const float dx = o.x - pressOrigin.x;
        const float dy = o.y - pressOrigin.y;
        if (tapTimer.isRunning() && !tapTimer.isElapsed() &&
            std::sqrt(dx * dx + dy * dy) < TapMaxTravel) {
            // Delivered before the TouchEnd itself, which is dispatched at the bottom.
            events::TouchEvent tap(events::TouchTap);
            tap.sx = event.sx;
            tap.sy = event.sy;
            tap.target = this;
            dispatchEvent(tap);
            tapTimer.stop();
        }
    } else if (event.type == events::TouchMove) {
        // The move that enters the object is delivered as TouchOver instead of TouchMove.
        if (!touchInside) {
            touchInside = true;
            events::TouchEvent over(events::TouchOver);
            over.sx = event.sx;
            over.sy = event.sy;
            over.target = this;
            dispatchEvent(over);
            return;
        }
    }

    event.target = this;
    dispatchEvent(event);
}

}  // namespace zel
