#pragma once
// Pause: while a game is on screen, P or the window losing its focus stops the game's time
// (the frame time's paused flag: timers, tweens, particles, the balls, the powerups, the paddle
// and the aura all stand still) under a PauseOverlay; P or a left click goes on from the same
// state.
// Escape is left alone: it still ends the program at once. A held P repeats its key-down; only
// the first of a press counts.
//
//   flow->addChild(new Pause([flow] { return flow->state() != Flow::State::Menu; }));
//
// It hears the window's messages through windowMessages() from construction to destruction. The
// messages it acts on (the P that pauses or goes on, the click that goes on) are marked stopped,
// so the window procedure and the paddle's controller leave them alone: the click that ends a
// pause launches no ball. Destroyed while paused, it lets the time run again. Main thread only.

#include <functional>
#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace bricks {

class PauseOverlay;

class Pause : public zel::DisplayObject, public zel::events::EventListener {
  public:
    // gameOnScreen: whether a pause may begin now; asked at each P and each loss of focus.
    explicit Pause(std::function<bool()> gameOnScreen);
    ~Pause() override;
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

    void handleEvent(const std::string& type, zel::events::Event* event) override;

    bool isPaused() const { return m_overlay != nullptr; }
    // Stops the game's time and shows the overlay (a pause already on stays as it is).
    void pause();
    // Lets the time run again and takes the overlay away.
    void resume();

  private:
    std::function<bool()> m_gameOnScreen;
    PauseOverlay* m_overlay = nullptr;  // a child while paused
    bool m_pHeld = false;
};

}  // namespace bricks
