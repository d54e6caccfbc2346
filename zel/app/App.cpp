#include "zel/app/App.h"

#include <algorithm>
#include <memory>

#include "zel/app/LiveReload.h"
#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/core/Clock.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/events/NDKHelper.h"
#include "zel/input/InputManager.h"
#include "zel/render/Renderer.h"
#include "zel/resources/ResourceManager.h"

namespace zel {

namespace {

App::RootFactory& rootFactory() {
    static App::RootFactory factory;
    return factory;
}

App::FrameClock& frameClock() {
    static App::FrameClock clock;
    return clock;
}

// The wall clock, created by the first update that reads it.
std::unique_ptr<Clock>& wallClock() {
    static std::unique_ptr<Clock> clock;
    return clock;
}

FrameStepper& stepper() {
    static FrameStepper s;
    return s;
}

float readFrameClock() {
    if (frameClock()) return frameClock()();
    if (!wallClock()) wallClock() = std::make_unique<Clock>();
    return wallClock()->seconds();
}

}  // namespace

App& App::instance() {
    // Never destroyed: closing the window ends the process without tearing the tree down.
    static App* app = new App();
    return *app;
}

void App::setRootFactory(RootFactory factory) { rootFactory() = std::move(factory); }

void App::setFrameClock(FrameClock clock) { frameClock() = std::move(clock); }

void App::logScreenMetrics() {
    const Screen& screen = Screen::current();
    Log::print("Screen (%dx%d)", screen.designWidth, screen.designHeight);
    Log::print("Real Screen (%dx%d)", screen.realWidth, screen.realHeight);
    Log::print("Screen Apple Scale: %f", static_cast<double>(screen.appleScale));
    Log::print("scaleBest: %f", static_cast<double>(screen.scale));
    Log::print("factor: %.2fx%.2f", static_cast<double>(screen.factorX),
               static_cast<double>(screen.factorY));
}

App::App() {
    logScreenMetrics();
    Renderer::instance().initialize();
    stage.name = "stage";
    placeStage();
    // Content (the localisation table) comes from the data root, the working directory, unless
    // the embedding program installed another source before; scene texts named "TID..." then
    // show the words of lockit.xml. Installed before the root is built, which loads the screens.
    static DefaultContentLoader dataRoot;
    if (!contentLoader()) setContentLoader(&dataRoot);
    if (rootFactory()) {
        if (DisplayObject* root = rootFactory()()) {
            stage.addChild(root);
            m_root = root;
        }
    }
}

bool App::rebuildRoot() {
    if (!rootFactory()) return false;
    DisplayObject* fresh = rootFactory()();
    if (!fresh) return false;
    if (m_root && m_root->parent == &stage) stage.removeChild(m_root);
    stage.addChild(fresh);
    // In the old root's place, below anything added to the stage after it.
    auto& children = stage.children;
    std::rotate(children.begin(), children.end() - 1, children.end());
    m_root = fresh;
    return true;
}

void App::placeStage() {
    const Screen& screen = Screen::current();
    stage.setScaleX(screen.scale);
    stage.setScaleY(screen.scale);
    // Centred: the spare pixels of a window of another shape are split into two bars.
    stage.setX(screen.offsetX);
    stage.setY(screen.offsetY);
}

Rect App::stageBox() {
    const Screen& screen = Screen::current();
    return Rect{screen.offsetX, screen.offsetY,
                static_cast<float>(screen.designWidth) * screen.scale,
                static_cast<float>(screen.designHeight) * screen.scale};
}

bool App::resize(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return false;
    const Screen& screen = Screen::current();
    if (width == screen.realWidth && height == screen.realHeight) return false;
    Screen::setRealSize(width, height);
    Renderer::instance().resizeViewport();
    placeStage();
    Log::print("Window resized (%dx%d): scaleBest: %f, factor: %.2fx%.2f, stage at (%d, %d)", width,
               height, static_cast<double>(screen.scale), static_cast<double>(screen.factorX),
               static_cast<double>(screen.factorY), static_cast<int>(screen.offsetX),
               static_cast<int>(screen.offsetY));
    return true;
}

void App::update() {
    stepper().advance(readFrameClock());
    events::NDKHelper::instance().processMessages();
    InputManager::instance().dispatchQueued(&stage);
    // Content files changed since the last frame come in before the tree moves on.
    if (LiveReload::instance().active()) LiveReload::instance().update();
    stage.update();
    ResourceManager::instance().update();
    DisplayObject::deleteRemoved();
}

void App::render() {
    stage.render(Color{1.0f, 1.0f, 1.0f, 1.0f});
    Renderer::instance().batch.flush();
    if (Screen::current().letterboxed()) Renderer::instance().clearOutside(stageBox());
}

}  // namespace zel
