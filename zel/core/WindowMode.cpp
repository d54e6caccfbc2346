/*
 * Keeps one full-screen state for the whole process, changed only in reportFullscreen. With a
 * switch installed, a request leaves the state alone until the window reports back; without one,
 * the request itself is reported.
 */
#include "zel/core/WindowMode.h"

namespace zel {

namespace {

struct State {
    bool fullscreen = false;
    WindowMode::Switch windowSwitch;
    WindowMode::Listener listener;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void WindowMode::setFullscreen(bool on) {
    if (state().windowSwitch) {
        state().windowSwitch(on);
    } else {
        reportFullscreen(on);
    }
}

void WindowMode::toggleFullscreen() { setFullscreen(!state().fullscreen); }

bool WindowMode::fullscreen() { return state().fullscreen; }

void WindowMode::setSwitch(Switch fn) { state().windowSwitch = std::move(fn); }

void WindowMode::reportFullscreen(bool on) {
    if (on == state().fullscreen) return;
    // Stored before the listener runs, so a listener that reports the same value again returns
    // early instead of recursing.
    state().fullscreen = on;
    if (state().listener) state().listener(on);
}

void WindowMode::setListener(Listener fn) { state().listener = std::move(fn); }

}  // namespace zel
