#pragma once
// A ball's picture, centred on the ball, with its particle trail. The view is the ball model's
// child; when it is added there it puts the trail emitter beside itself, also under the model.
// The model sits at pixel (0, 0) of the board, so both share the board's pixel space: each frame
// the view moves itself and the trail to the ball's position, and because the emitter draws
// its particles where they were born, they stay behind as a trail.
//
//   ball->addChild(new BallView(ball));   // the trail follows on "Added"
//
// The model is not owned (the view is deleted with it). The trail is owned by the display tree.

#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

class BallModel;

namespace particles {
class Emitter;
}

class BallView : public zel::DisplayObject, public events::EventListener {
public:
    static constexpr const char* Picture = "assets/flash/LIBRARY/png/ballGrey.png";
    static constexpr const char* TrailDefinition = "assets/particles/ball_trace";

    explicit BallView(BallModel* model);

    // Moves the view and the trail to the ball's pixel position.
    void onUpdate() override;
    // "Added": creates the trail under the new parent, once.
    void handleEvent(const std::string& type, events::Event* event) override;

    BallModel* model;
    particles::Emitter* trail = nullptr;

private:
    void place();
};
