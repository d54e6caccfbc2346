/*
 * Turns window messages into changes of the frame stepper's paused flag and of the overlay, which
 * go on and off together. The overlay pointer is also the state: it is non-null exactly while
 * paused, and pause() and resume() test it first, so a repeated call does nothing. A message that
 * has already been stopped is passed over.
 */
#include "game/flow/Pause.h"

#include <utility>

#include "game/flow/PauseOverlay.h"
#include "game/meta/WindowMessages.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/events/Event.h"
#include "zel/events/EventDispatcher.h"
#include "zel/events/EventTypes.h"
#include "zel/events/WinMessageCodes.h"

namespace bricks {

Pause::Pause(std::function<bool()> gameOnScreen) : m_gameOnScreen(std::move(gameOnScreen)) {
    name = "Pause";
    windowMessages().addEventListener(zel::events::WinEventType, this);
}

Pause::~Pause() {
    windowMessages().removeEventListener(zel::events::WinEventType, this);
    // The flag is the stepper's, not this object's, so it would stay set after a Pause destroyed
    // in mid-pause.
    zel::FrameStepper::setPaused(false);
}

void Pause::pause() {
    if (isPaused()) return;
    zel::FrameStepper::setPaused(true);
    m_overlay = new PauseOverlay();
    addChild(m_overlay);
}

void Pause::resume() {
    if (!isPaused()) return;
    zel::FrameStepper::setPaused(false);
    removeChild(m_overlay);
    m_overlay = nullptr;
}

void Pause::handleEvent(const std::string& type, zel::events::Event* event) {
    auto* message =
        type == zel::events::WinEventType ? dynamic_cast<zel::events::WinEvent*>(event) : nullptr;
    if (message == nullptr || message->stopped) return;
    namespace wm = zel::events::wm;
    const bool canPause = m_gameOnScreen && m_gameOnScreen();
    switch (message->message) {
        case wm::WM_KEYDOWN:
            if (message->wParam != 'P') return;
            if (m_pHeld) {  // the key's repeat
                // Without this branch a held P would pause and resume in turn. The repeat is still
                // stopped wherever a fresh P would have counted.
                message->stopped = isPaused() || canPause;
                return;
            }
            m_pHeld = true;
            if (isPaused()) {
                resume();
            } else if (canPause) {
                pause();
            } else {
                // In the menu P stays unstopped for other listeners, but it counts as held until
                // it is released.
                return;
            }
            message->stopped = true;
            return;
        case wm::WM_KEYUP:
            if (message->wParam == 'P') m_pHeld = false;
            return;
        case wm::WM_KILLFOCUS:
            // The release of a key held now goes to another window.
            m_pHeld = false;
            // The game may already be paused here; pause() then returns at once.
            if (canPause) pause();
            return;
        case wm::WM_LBUTTONDOWN:
            if (!isPaused()) return;
            resume();
            message->stopped = true;
            return;
        default:
            return;
    }
}

}  // namespace bricks
