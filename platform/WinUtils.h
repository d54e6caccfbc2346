#pragma once
// The window-message hub: every window message is dispatched as a "WinEvent" on this instance.

#include "zel/events/EventDispatcher.h"

namespace zel::platform {

class WinUtils : public events::EventDispatcher {
  public:
    static WinUtils& instance();
    void setWindow(void* window) { hwnd = window; }
    // Dispatches a WinEvent with the four values; returns its stopped flag.
    bool handleMessage(void* window, uint32_t message, uint32_t wParam, uint32_t lParam);

    void* hwnd = nullptr;
};

}  // namespace zel::platform
