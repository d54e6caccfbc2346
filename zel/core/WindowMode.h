#pragma once
// Full screen on and off, for any part of the program: the platform installs the switch that
// asks its window (and reports the state the window really reached); a stored setting or a key
// asks through here without knowing the window. Main thread only.
//
//   WindowMode::setFullscreen(settings.fullscreen);     // e.g. a stored choice at start
//   WindowMode::setListener([](bool on) { settings.fullscreen = on; store(settings); });

#include <functional>

namespace zel {

class WindowMode {
  public:
    // Asks the window for full screen (true) or a normal window (false). Without an installed
    // switch (no window: headless runs, tests) only the state is noted.
    static void setFullscreen(bool on);
    static void toggleFullscreen();
    // The state last reported by the window (or asked for, without a window).
    static bool fullscreen();

    // The platform's side: the switch that asks the window, and the state the window reached
    // (from start-up, a key, or the window manager's own toggle).
    using Switch = std::function<void(bool on)>;
    static void setSwitch(Switch fn);
    static void reportFullscreen(bool on);

    // Told every change of the reported state (one listener; nullptr removes it).
    using Listener = std::function<void(bool on)>;
    static void setListener(Listener fn);
};

}  // namespace zel
