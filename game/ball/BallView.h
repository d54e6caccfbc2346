#pragma once
// A ball's picture, centred on the ball, with its particle trail. The view is the ball model's
// child; when it is added there it puts the trail emitter beside itself, also under the model.
// The model sits at pixel (0, 0) of the board, so both share the board's pixel space: the view
// moves itself and the trail to the ball's position, and because the emitter draws its particles
// where they were born, they stay behind as a trail.
//
//   ball->addChild(new BallView(ball));   // the trail follows on "Added"
//
// Where the ball is: the view, as the model's child, is updated right before the model takes its
// step, so its update places the trail where the ball starts this frame's step (new sparks are
// born on the ball's path), and drawing places the picture again, where the step has left the
// ball. A ball that has not stepped yet still holds its construction point, which is not where it
// is: an orbiting one is on its circle at the phase of the game time, so that is where a new view
// and its trail go; a split ball has its place copied in by the game, which the next update or
// drawing picks up. So no spark or picture appears anywhere the ball is not.
//
// The model is not owned (the view is deleted with it). The trail is owned by the display tree.

#include <string>

#include "zel/core/Geometry.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace zel::particles {
class Emitter;
}

namespace bricks {

class BallModel;

class BallView : public zel::DisplayObject, public zel::events::EventListener {
  public:
    static constexpr const char* Picture = "assets/flash/LIBRARY/png/ballGrey.png";
    static constexpr const char* TrailDefinition = "assets/particles/ball_trace";

    explicit BallView(BallModel* model);

    // Moves the view and the trail to where the ball starts this frame's step.
    void onUpdate() override;
    // Moves the view and the trail to where the ball is now, then draws.
    void draw() override;
    // "Added": creates the trail under the new parent, once.
    void handleEvent(const std::string& type, zel::events::Event* event) override;

    BallModel* model;
    zel::particles::Emitter* trail = nullptr;

  private:
    void place();
    // False until the view's first update: the model takes its first step right after it.
    bool m_ballStepped = false;
};

// The board position of the ball in this frame. `stepped`: whether the ball has taken a step
// since it was made; before that an orbiting ball is placed where its first step will put it,
// the point of its circle at the current game time, and a ball in play where it was put.
zel::Vec2 ballPosition(const BallModel& ball, bool stepped);

}  // namespace bricks
