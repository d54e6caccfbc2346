#pragma once
// The application: owns the stage, measures time, lets the bridge, input and resources deliver
// what arrived, advances the tree, deletes what was removed, and draws. One per process.
// Construction installs a DefaultContentLoader on the working directory (the data root) as the
// content source when none is set, so localised texts come from its lockit.xml.

#include <cstdint>
#include <functional>

#include "zel/app/NativeApp.h"
#include "zel/core/Geometry.h"

namespace zel {

class App : public NativeApp {
  public:
    // Created on the first call, after the GL context is current and Screen is filled; never
    // destroyed.
    static App& instance();

    // One frame's step: time, native messages, queued touches, the update traversal, finished
    // resources, deferred deletions.
    void update();
    // The render traversal in opaque white, then the batch's last flush.
    void render();

    // The game's root object, added as the stage's first child at construction. Set by the
    // executable's entry point before the first instance() call (keeps the framework free of
    // any reference to the game). Without one the stage stays empty.
    using RootFactory = std::function<DisplayObject*()>;
    static void setRootFactory(RootFactory factory);

    // The frame clock seam: seconds since the first update. Tests and the headless runner
    // replace it to set the frame step exactly; nullptr restores the wall clock (a Clock
    // created at the first update that reads it).
    using FrameClock = std::function<float()>;
    static void setFrameClock(FrameClock clock);

    // Writes the five screen-metric lines of start-up through Log::print.
    static void logScreenMetrics();

    // The window's client area now has this size: Screen, the viewport and the stage's scale
    // and position follow (the design area fitted and centred), and one line with the new
    // metrics is logged. False, and nothing done, when the size is what Screen holds already or
    // a side is below 1.
    bool resize(int32_t width, int32_t height);
    // Where the stage's design area lies in the window, in window pixels.
    static Rect stageBox();

    // Builds the root again with the root factory and puts it in the old one's place (the old
    // root is removed, deleted at the end of the frame): a live reload of the content the root
    // was built from. False, and the old root kept, when there is no factory or it gives null.
    [[nodiscard]] bool rebuildRoot();
    DisplayObject* root() const { return m_root; }

  private:
    App();
    void placeStage();

    DisplayObject* m_root = nullptr;  // the factory's object, a child of the stage
};

}  // namespace zel
