#include "game/ball/BallModel.h"

#include <algorithm>
#include <cmath>

#include "game/board/BrickModel.h"
#include "game/board/SweptSegment.h"
#include "game/play/SoundEffects.h"
#include "zel/core/FrameTime.h"

namespace bricks {

namespace {

constexpr float DegToRad = 0.017453292f;  // the single-precision degrees-to-radians factor
constexpr float OrbitCentre = 15.0f;
constexpr float LaunchLookAhead = 0.01f;  // radians ahead on the circle for the tangent
// The cosine and sine of BallModel::MaxOutgoing (80 degrees).
const float MinOutgoingVertical = std::cos(BallModel::MaxOutgoing * DegToRad);
const float MaxOutgoingAcross = std::sin(BallModel::MaxOutgoing * DegToRad);

}  // namespace

zel::Vec2 rotateVelocity(const zel::Vec2& v, float degrees) {
    const float a = degrees * DegToRad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.y * c + v.x * s};
}

zel::Vec2 steerOffPaddle(const zel::Vec2& velocity, const zel::Vec2& contact,
                         const zel::Rect& paddle, float speed) {
    const float half = paddle.width * 0.5f;
    const float offset = contact.x - (paddle.x + half);
    const zel::Vec2 turned = rotateVelocity(velocity, offset / half * -BallModel::MaxSteer);
    const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y);
    if (length == 0.0f) return turned;  // a falling ball has a velocity; nothing to scale here
    // A shallow fall turned further by the steering would leave along the paddle or below it
    // once the bounce reverses vy, and drop through: the direction is held within MaxOutgoing
    // of the vertical, on the side it was turned to.
    if (turned.y / length < MinOutgoingVertical) {
        return {std::copysign(MaxOutgoingAcross, turned.x) * speed, MinOutgoingVertical * speed};
    }
    return {turned.x / length * speed, turned.y / length * speed};
}

BallModel::BallModel(bool inPlay) : state(inPlay ? State::InPlay : State::Orbiting) {
    name = "ball";
    launchTimer.start(LaunchDelay, false);
}

float BallModel::speed() const { return std::sqrt(vx * vx + vy * vy); }

void BallModel::onUpdate() {
    const float dt = zel::FrameTime::current().step;
    if (state == State::Held) {
        ride();
        return;
    }
    if (state == State::Orbiting) orbit();
    if (state == State::InPlay) applyFlightForces(dt);  // also a ball launched by orbit() just now
    moveAndCollide(dt);
}

namespace {

// The orbit's direction of travel at the game time's phase, at the launch speed: the chord to
// the point of the circle LaunchLookAhead further on, normalised. Zero when float rounding puts
// both points together.
zel::Vec2 orbitTangent(float angle) {
    const float x = std::cos(angle) + OrbitCentre;
    const float y = std::sin(angle) + OrbitCentre;
    const float ahead = angle + LaunchLookAhead;
    const float dx = std::cos(ahead) + OrbitCentre - x;
    const float dy = std::sin(ahead) + OrbitCentre - y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) return {0.0f, 0.0f};
    return {dx / length * BallModel::FlightSpeed, dy / length * BallModel::FlightSpeed};
}

}  // namespace

zel::Vec2 BallModel::travelVelocity() const {
    if (state == State::Orbiting) {
        const zel::Vec2 tangent = orbitTangent(OrbitRate * zel::FrameTime::current().gameTime);
        return {tangent.x * speedScale, tangent.y * speedScale};
    }
    return {vx, vy};
}

void BallModel::hurryLaunch() {
    if (state == State::Orbiting) launchTimer.start(0.0f, false);
}

void BallModel::orbit() {
    // The phase comes from the game time, so every orbiting ball is at the same point.
    const float angle = OrbitRate * zel::FrameTime::current().gameTime;
    x = std::cos(angle) + OrbitCentre;
    y = std::sin(angle) + OrbitCentre;
    if (!launchTimer.isElapsed()) return;
    const zel::Vec2 tangent = orbitTangent(angle);
    if (tangent.x == 0.0f && tangent.y == 0.0f) return;  // no direction this frame: try the next
    vx = tangent.x * speedScale;
    vy = tangent.y * speedScale;
    // Launch only along a tangent steeper than 45 degrees; otherwise this velocity still moves
    // the ball in this frame's step and the next frame puts it back on the circle.
    if (std::fabs(vy) > std::fabs(vx)) state = State::InPlay;
}

void BallModel::applyFlightForces(float dt) {
    if (paddle != nullptr && y > paddle->getBounds().y) {
        // Below the paddle's line the ball has been missed: it falls away to the loss line. A
        // pull toward the paddle from here would lift a slow ball back under the paddle, whose
        // underside turns it down again, and hold it there for ever.
        vy += Pull * dt;
    } else if (vy > 0.0f && paddle != nullptr) {
        const zel::Rect b = paddle->getBounds();
        const float dx = b.x + b.width * 0.5f - x;
        const float dy = b.y - y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // Exactly on the target the direction is undefined; a NaN velocity would keep the ball
        // in the field for ever (no comparison with the loss line holds), so it is not pulled.
        if (distance > 0.0f) {
            vx += dx / distance * Pull * dt;
            vy += dy / distance * Pull * dt;
        }
    }
    if (vy < 0.0f) {
        const float s = speed();
        if (s > FlightSpeed * speedScale) {
            vx -= vx / s * Braking * dt;
            vy -= vy / s * Braking * dt;
        }
    }
}

void BallModel::moveAndCollide(float dt) {
    const zel::Vec2 p0{x, y};
    const zel::Vec2 p1{x + vx * dt, y + vy * dt};
    bool vertical = false;
    bool horizontal = false;
    bool caught = false;
    bool steel = false;
    // Every collider is tested against the same segment: several contacts in one step all take
    // effect. A collider's onCollision may dispatch events whose listeners change the board (a
    // destroyed brick releases a powerup); none of them replaces this ball's list, which only the
    // game's own update does.
    for (Collider* collider : colliders) {
        const zel::Rect r = collider->getBounds();
        const std::optional<zel::Vec2> hit = sweptSegmentContact(p0, p1, r);
        if (!hit) continue;
        SoundEffects::play(SoundEffects::Blip);
        if (hit->y == r.y || hit->y == r.y + r.height) vertical = true;
        if (hit->x == r.x || hit->x == r.x + r.width) horizontal = true;
        if (collider == paddle && vy > 0.0f) {
            const zel::Vec2 v = steerOffPaddle({vx, vy}, *hit, r, PaddleSpeed * speedScale);
            vx = v.x;
            vy = v.y;
            caught = sticky;
            if (caught) heldOffset = hit->x - r.x;
        }
        if (auto* brick = dynamic_cast<BrickModel*>(collider))
            steel = steel || !brick->isBreakable();
        collider->onCollision(*hit);
    }
    if (vertical) {
        vy = -vy;
        if (caught) {
            // The bounce is kept for the launch; until then the ball rides on the paddle.
            heldVelocity = {vx, vy};
            vx = vy = 0.0f;
            state = State::Held;
            ride();
        }
    } else if (horizontal) {
        vx = -vx;
    } else {
        x = p1.x;
        y = p1.y;
    }
    if (steel) leaveSteel();
}

void BallModel::leaveSteel() {
    // Nothing breaks steel, so a ball going straight up and down (or across) between two steel
    // bricks, or steel and a wall, would bounce there for ever: a bounce off steel turns a path
    // within SteelNudgeBelow degrees of an axis SteelNudge degrees further from it (the way it
    // already leans, or toward the field's middle when it runs exactly along the axis).
    const float s = speed();
    if (s == 0.0f) return;
    const float lean = vx > 0.0f ? 1.0f : vx < 0.0f ? -1.0f : (x < 15.0f ? 1.0f : -1.0f);
    const float axis = std::sin(SteelNudgeBelow * DegToRad);
    float turn = 0.0f;
    if (std::fabs(vx) < axis * s) {
        // Nearly vertical: lean further across.
        turn = (vy < 0.0f ? 1.0f : -1.0f) * lean * SteelNudge;
    } else if (std::fabs(vy) < axis * s) {
        // Nearly horizontal: tilt down toward the paddle.
        turn = (vx > 0.0f ? 1.0f : -1.0f) * SteelNudge;
    }
    if (turn == 0.0f) return;
    const zel::Vec2 v = rotateVelocity({vx, vy}, turn);
    vx = v.x;
    vy = v.y;
}

void BallModel::ride() {
    if (paddle == nullptr) return;
    const zel::Rect b = paddle->getBounds();
    // The paddle may have shrunk under it: the ball stays on the paddle.
    x = b.x + std::clamp(heldOffset, 0.0f, b.width);
    y = b.y - HeldHeight;
}

void BallModel::launch() {
    if (state != State::Held) return;
    state = State::InPlay;
    vx = heldVelocity.x;
    vy = heldVelocity.y;
}

}  // namespace bricks
