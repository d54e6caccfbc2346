#pragma once
// A ball: a point in board units (its picture is centred on it, it has no radius here). It
// waits on an orbit around (15, 15) until it launches, then flies, pulled toward the paddle
// while falling and braked back to speed 10 while rising, and bounces off whatever collider its
// step meets. It is never stopped or removed by itself: the game removes it below y = 25, when
// the level is won, or with the whole board. It draws nothing; its view is its child.
//
// Per frame (onUpdate, dt = frame step, T = game time, both from zel::FrameTime):
//   1. orbiting: sit at (15 + cos 10T, 15 + sin 10T); once 2.5 s have passed since construction,
//      take the velocity 10 along the circle's direction of travel and go into play when that
//      tangent is steeper than 45 degrees (else keep circling and try again next frame);
//   2. in play and falling: pull of 20 units/s^2 toward the middle of the paddle's top edge;
//      below the paddle's line instead 20 units/s^2 straight down, whichever way it moves (it
//      was missed and goes to the loss line); then rising faster than 10 units/s: braking of
//      30 units/s^2 against the velocity;
//   3. the step from (x, y) to (x, y) + v*dt is tested against every collider in list order;
//      each contact plays the blip, sets the vertical flag (contact on a top or bottom side) or
//      the horizontal flag (left or right side), steers the ball off the paddle when the collider
//      is the paddle, and calls the collider's onCollision. After the loop the vertical flag
//      negates vy, else the horizontal flag negates vx, else the ball moves: in a step with a
//      contact the ball stays where it is, and a corner contact reverses only vy. A bounce off
//      steel also turns a path that runs nearly straight along an axis a little (leaveSteel), so
//      no ball is caught for ever between bricks that never break.
//
// x and y are board units and hide the display object's pixel position, which stays (0, 0) so
// the view (a child) can place itself in the board's pixel space.

#include <cstdint>
#include <vector>

#include "game/board/Collider.h"
#include "zel/core/Geometry.h"
#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace bricks {

class BallModel : public zel::DisplayObject {
  public:
    // Held: caught by the sticky paddle, riding on it until launched.
    enum class State { Orbiting, InPlay, Held };

    static constexpr float LaunchDelay = 2.5f;   // seconds on the orbit at least
    static constexpr float OrbitRate = 10.0f;    // radians per second
    static constexpr float FlightSpeed = 10.0f;  // launch speed, and the rising speed braked to
    static constexpr float PaddleSpeed = 25.0f;  // speed leaving every paddle steering
    static constexpr float Pull = 20.0f;         // units/s^2 toward the paddle while falling
    static constexpr float Braking = 30.0f;      // units/s^2 while rising faster than FlightSpeed
    static constexpr float MaxSteer = 45.0f;     // degrees at either end of the paddle
    static constexpr float MaxOutgoing = 80.0f;  // degrees from the vertical off the paddle
    static constexpr float HeldHeight = 0.4f;    // a held ball's centre above the paddle line
    static constexpr float SteelNudge = 8.0f;    // degrees a bounce off steel turns...
    static constexpr float SteelNudgeBelow = 10.0f;  // ...a path this close to an axis

    // Orbiting when inPlay is false, in play (with zero velocity) when true.
    explicit BallModel(bool inPlay);

    // The paddle's collider (not owned; the game's paddle outlives its balls). Steering applies
    // to contacts with this collider; the pull aims at it. A ball with no paddle is not pulled.
    void setPaddle(Collider* paddle) { this->paddle = paddle; }
    // The colliders of the next steps, in the order they are tested. The ball keeps its own
    // copy; the pointers are not owned and must stay valid until the next call.
    void setColliders(const std::vector<Collider*>& list) { colliders = list; }

    void onUpdate() override;

    bool isInPlay() const { return state == State::InPlay; }
    bool isHeld() const { return state == State::Held; }
    float speed() const;
    // A held ball leaves the paddle with the velocity its paddle contact gave it; others are
    // left as they are.
    void launch();
    // The velocity the ball travels with: (vx, vy) in play; on its orbit the circle's direction
    // of travel at the launch speed (the tangent a launch takes), also while vx and vy are still
    // 0 before the launch time. Split balls leave along it.
    zel::Vec2 travelVelocity() const;
    // An orbiting ball waits no longer for its 2.5 s: it leaves at the next tangent steeper
    // than 45 degrees (within a quarter turn, 0.16 s). Nothing for a ball in play.
    void hurryLaunch();

    float x = 15.0f, y = 20.0f;  // centre, board units
    float vx = 0.0f, vy = 0.0f;  // board units per second
    State state;
    zel::Timer launchTimer;
    std::vector<Collider*> colliders;
    Collider* paddle = nullptr;
    bool splitOff = false;  // made by the multi-ball powerup from another ball
    // The factor on the launch speed, the rising speed braked to and the paddle's outgoing
    // speed (the level's difficulty and a speed powerup); 1 plays as the game always did.
    float speedScale = 1.0f;
    // A paddle contact while falling holds the ball on the paddle (the sticky powerup).
    bool sticky = false;
    float heldOffset = 0.0f;  // held: the ball's x less the paddle's left end
    zel::Vec2 heldVelocity;   // held: the velocity it leaves with at launch

  private:
    void orbit();
    void ride();
    void leaveSteel();
    void applyFlightForces(float dt);
    void moveAndCollide(float dt);
};

// The velocity a ball falling onto the paddle (bounds) leaves with after its contact at
// `contact`, before the bounce reverses vy: turned by up to 45 degrees (-45 at the right end,
// +45 at the left end, 0 in the middle), held within 80 degrees of the vertical (so the ball
// always leaves upwards) and set to speed 25.
zel::Vec2 steerOffPaddle(const zel::Vec2& velocity, const zel::Vec2& contact,
                         const zel::Rect& paddle, float speed = BallModel::PaddleSpeed);

// The velocity turned by `degrees` (positive turns clockwise on the y-down board).
zel::Vec2 rotateVelocity(const zel::Vec2& velocity, float degrees);

}  // namespace bricks
