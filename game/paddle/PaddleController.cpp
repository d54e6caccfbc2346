#include "game/paddle/PaddleController.h"

#include <algorithm>

#include "game/board/BoardCoordinates.h"
#include "game/meta/WindowMessages.h"
#include "game/paddle/PaddleModel.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Screen.h"
#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"
#include "zel/events/WinMessageCodes.h"

namespace bricks {

namespace wm = zel::events::wm;

PaddleController::PaddleController(PaddleModel* paddle) : paddle(paddle) {
    name = "PaddleController";
    windowMessages().addEventListener(zel::events::WinEventType, this);
}

PaddleController::~PaddleController() {
    windowMessages().removeEventListener(zel::events::WinEventType, this);
}

bool PaddleController::isHeld(uint32_t key) const {
    auto it = keys.find(key);
    return it != keys.end() && it->second;
}

float PaddleController::boardXOfWindowX(int32_t windowX) {
    // Window pixels to the stage's design pixels (the stage is scaled and may be letterboxed),
    // then to board units: board x 0 lies one unit right of the stage's left edge.
    const zel::Screen& screen = zel::Screen::current();
    const float stageX =
        (static_cast<float>(windowX) * screen.appleScale - screen.offsetX) / screen.scale;
    return stageX / BoardCoordinates::UnitPixels - 1.0f;
}

void PaddleController::handleEvent(const std::string& type, zel::events::Event* event) {
    if (type != zel::events::WinEventType) return;
    auto* message = dynamic_cast<zel::events::WinEvent*>(event);
    // A message another listener has acted on (the click that ends a pause) is left alone.
    if (message == nullptr || message->stopped) return;
    if (message->message == wm::WM_KEYDOWN) {
        keys[message->wParam] = true;
        if (message->wParam == wm::VK_LEFT || message->wParam == wm::VK_RIGHT) following = false;
        if (message->wParam == wm::VK_SPACE) launch();
    } else if (message->message == wm::WM_LBUTTONDOWN) {
        launch();
    } else if (message->message == wm::WM_KEYUP) {
        keys[message->wParam] = false;
    } else if (message->message == wm::WM_MOUSEMOVE) {
        mouseX = boardXOfWindowX(wm::loWord(message->lParam));
        following = true;
    } else if (message->message == wm::WM_KILLFOCUS) {
        // The keys held now are released in another window: no key-up will come for them.
        keys.clear();
    }
}

void PaddleController::launch() {
    // A paused game's state stays as it is until it goes on.
    if (onLaunch && !zel::FrameTime::current().paused) onLaunch();
}

void PaddleController::onUpdate() {
    const bool left = isHeld(wm::VK_LEFT), right = isHeld(wm::VK_RIGHT);
    const float dt = zel::FrameTime::current().step;
    paddle->steer(left, right, dt);
    if (!following || left || right) return;
    // Toward the paddle centred under the mouse, by at most MouseSpeedFactor times the keys'
    // speed this frame, and within the walls.
    const float target = std::clamp(mouseX - paddle->width * 0.5f, 0.0f,
                                    BoardCoordinates::FieldWidth - paddle->width);
    const float reach = paddle->speed * MouseSpeedFactor * dt;
    paddle->x += std::clamp(target - paddle->x, -reach, reach);
}

}  // namespace bricks
