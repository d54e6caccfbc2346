#pragma once
// The application: owns the stage, measures time, lets the bridge, input and resources deliver
// what arrived, advances the tree, deletes what was removed, and draws. One per process.

#include <functional>

#include "zel/app/NativeApp.h"

namespace zel {

class App : public NativeApp {
public:
    // Created on the first call, after the GL context is current; never destroyed.
    static App& instance();

    void update();
    void render();

    // The game's root object, added as the stage's first child at construction. Set by the
    // executable's entry point before the first instance() call (keeps the framework free of
    // any reference to the game).
    using RootFactory = std::function<DisplayObject*()>;
    static void setRootFactory(RootFactory factory);

    // The frame clock seam: seconds since the first update. Tests and the headless runner
    // replace it to set the frame step exactly; nullptr restores the wall clock.
    using FrameClock = std::function<float()>;
    static void setFrameClock(FrameClock clock);

private:
    App();
};

}  // namespace zel
