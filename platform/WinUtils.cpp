#include "platform/WinUtils.h"

#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"

namespace zel::platform {

WinUtils& WinUtils::instance() {
    // Never destroyed: the loading thread may read hwnd for a message box while the process ends.
    static WinUtils* hub = new WinUtils();
    return *hub;
}

bool WinUtils::handleMessage(void* window, uint32_t message, uint32_t wParam, uint32_t lParam) {
    events::WinEvent event(events::WinEventType, window, message, wParam, lParam);
    dispatchEvent(event);
    return event.stopped;
}

}  // namespace zel::platform
