#pragma once
// Moves the paddle with the left and right arrow keys, and launches a ball held by the sticky
// paddle with Space or a left click (onLaunch), read from the window messages that every
// frame offers as "WinEvent" on WinUtils (the same path for the real keyboard and for the
// headless runner's scripted and autoplayed keys). Key-down marks a key held, key-up releases
// it; every other message is ignored. Each update then steers the paddle by the frame step.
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

class PaddleModel;

class PaddleController : public zel::DisplayObject, public events::EventListener {
public:
    explicit PaddleController(PaddleModel* paddle);
    ~PaddleController() override;
    PaddleController(const PaddleController&) = delete;
    PaddleController& operator=(const PaddleController&) = delete;

    void onUpdate() override;
    void handleEvent(const std::string& type, events::Event* event) override;

    // Whether the key (a virtual-key code) is held; a key never seen is not.
    bool isHeld(uint32_t key) const;

    PaddleModel* paddle;
    std::unordered_map<uint32_t, bool> keys;
    // Called on a Space key-down or a left-button press; empty does nothing.
    std::function<void()> onLaunch;
};
