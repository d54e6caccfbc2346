#pragma once
// Moves the paddle with the left and right arrow keys and with the mouse, read from the window
// messages that every frame offers as "WinEvent" on windowMessages() (the same path for the real
// keyboard and mouse and for the headless runner's scripted and autoplayed input). Key-down marks a
// key held, key-up releases it, and the window losing its focus releases every key (their key-ups
// go to another window). Each update steers the paddle by the frame step with the keys; when
// the mouse has moved since the last arrow press and no arrow is held, the paddle glides toward
// being centred under the mouse's x, at most MouseSpeedFactor times its key speed (so it follows
// smoothly and stands still with the game's time), within the walls. Space and a left click
// call onLaunch (the game launches a ball held by the sticky paddle and hurries an orbiting
// ball's launch), not while the game's time is paused. Messages another listener marked stopped
// (the click that ends a pause) are ignored.
//
//   board->addChild(new PaddleView(&game.paddle));
//   board->addChild(new PaddleController(&game.paddle));   // after the view, as the level does
//
// The controller listens from construction to destruction; it belongs to one level's board, so
// a key held across a level start counts as released until its next key-down. The paddle is
// not owned and outlives the controller. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace bricks {

class PaddleModel;

class PaddleController : public zel::DisplayObject, public zel::events::EventListener {
  public:
    // The mouse moves the paddle up to three times as fast as the keys: 37.5 units a second,
    // a field's width in 0.8 s, so it keeps up with a hand without jumping.
    static constexpr float MouseSpeedFactor = 3.0f;

    explicit PaddleController(PaddleModel* paddle);
    ~PaddleController() override;
    PaddleController(const PaddleController&) = delete;
    PaddleController& operator=(const PaddleController&) = delete;

    void onUpdate() override;
    void handleEvent(const std::string& type, zel::events::Event* event) override;

    // Whether the key (a virtual-key code) is held; a key never seen is not.
    bool isHeld(uint32_t key) const;
    // The board x under a window pixel column, through the stage's scale and letterbox.
    static float boardXOfWindowX(int32_t windowX);

    PaddleModel* paddle;
    std::unordered_map<uint32_t, bool> keys;
    // Called on a Space key-down or a left-button press; empty does nothing.
    std::function<void()> onLaunch;
    bool following = false;  // the mouse moved since the last arrow press
    float mouseX = 0.0f;     // the mouse's last board x

  private:
    void launch();
};

}  // namespace bricks
