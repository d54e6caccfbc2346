/*
 * Window messages update a table of held keys as they arrive, and each update turns that table
 * into one steering step. Several messages between two updates therefore count only by the state
 * they leave each key in. Launching bypasses the table and happens inside the message handler.
 */
#include "game/controllers/PaddleController.h"

#include "game/models/PaddleModel.h"
#include "platform/WinMessages.h"
#include "platform/WinUtils.h"
#include "zel/core/FrameTime.h"
#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"

namespace wm = zel::platform;

PaddleController::PaddleController(PaddleModel* paddle) : paddle(paddle) {
    name = "PaddleController";
    wm::WinUtils::instance().addEventListener(events::WinEventType, this);
}

PaddleController::~PaddleController() {
    wm::WinUtils::instance().removeEventListener(events::WinEventType, this);
}

bool PaddleController::isHeld(uint32_t key) const {
    auto it = keys.find(key);
    return it != keys.end() && it->second;
}

void PaddleController::handleEvent(const std::string& type, events::Event* event) {
    if (type != events::WinEventType) return;
    auto* message = dynamic_cast<events::WinEvent*>(event);
    if (message == nullptr) return;
    if (message->message == wm::WM_KEYDOWN) {
        keys[message->wParam] = true;
        // Every key-down launches, including the repeats Windows sends while Space stays held, so
        // onLaunch must tolerate being called again.
        if (message->wParam == wm::VK_SPACE && onLaunch) onLaunch();
    } else if (message->message == wm::WM_LBUTTONDOWN) {
        if (onLaunch) onLaunch();
    } else if (message->message == wm::WM_KEYUP) {
        keys[message->wParam] = false;
    }
}

void PaddleController::onUpdate() {
    paddle->steer(isHeld(wm::VK_LEFT), isHeld(wm::VK_RIGHT), zel::FrameTime::step);
}
