// The bunnymark through the framework: a stage, one container, N zel::Bitmap children of one
// image, drawn by the real renderer and its batch in an X11 window with the framework's window
// configuration. The frame is the framework's own frame, in its order: move the bunnies, finish
// loaded resources, the update traversal, clear colour and depth, the render traversal with opaque
// white, the final flush, deferred deletions, swap.
//
// The image is a 32 x 32 PNG written to a temporary folder and loaded like any other file, through
// getImage and the loading thread. Run from anywhere: the program changes to the staged data root
// for the shaders.

#include <GLES2/gl2.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/Bunnymark.h"
#include "common/EglWindow.h"
#include "common/GlDrawCounter.h"
#include "platform/HeadlessContext.h"
#include "zel/core/Screen.h"
#include "zel/display/Bitmap.h"
#include "zel/display/DisplayObject.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"

int main(int argc, char** argv) {
    bunny::Options options;
    if (!bunny::parseOptions(argc, argv, options, "bunny_zel")) return 2;
    if (chdir(ZEL_BENCH_DATA) != 0) {
        std::fprintf(stderr, "bunny_zel: no data root at %s\n", ZEL_BENCH_DATA);
        return 1;
    }

    char folder[] = "/tmp/bunny_zel_XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("bunny_zel: mkdtemp");
        return 1;
    }
    const std::string imagePath = std::string(folder) + "/bunny.png";
    const std::vector<uint8_t> pixels = bunny::makeImage();
    if (!zel::platform::writeRgbaPng(imagePath, pixels.data(), bunny::ImageSize,
                                     bunny::ImageSize)) {
        std::fprintf(stderr, "bunny_zel: cannot write %s\n", imagePath.c_str());
        return 1;
    }

    // "framework" (the equal-settings pass) asks for depth 24 and 4x multisampling as every
    // program does there; "default" opens what the game opens by itself (quality auto).
    const bunny::WindowConfig config = options.window == bunny::WindowConfig::Default
                                           ? bunny::WindowConfig::FrameworkChoice
                                           : bunny::WindowConfig::Framework;
    bunny::EglWindow window;
    if (!window.open(bunny::WindowWidth, bunny::WindowHeight, config, "bunnymark zel")) {
        std::fprintf(stderr, "bunny_zel: %s\n", window.error().c_str());
        return 1;
    }
    zel::Screen::setRealSize(bunny::WindowWidth, bunny::WindowHeight);
    zel::Renderer::instance().initialize();

    zel::Image* image = zel::getImage(imagePath, GL_CLAMP_TO_EDGE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!image->isReady() && std::chrono::steady_clock::now() < deadline) {
        zel::ResourceManager::instance().update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    unlink(imagePath.c_str());
    rmdir(folder);
    if (!image->isReady() || image->texture == 0) {
        std::fprintf(stderr, "bunny_zel: the image did not load\n");
        return 1;
    }

    zel::DisplayObject stage;
    stage.name = "stage";
    stage.setScale(zel::Screen::current().scale);
    auto* container = new zel::DisplayObject;
    stage.addChild(container);
    bunny::Flock flock(options.count);
    std::vector<zel::Bitmap*> bitmaps;
    bitmaps.reserve(flock.bunnies.size());
    for (size_t i = 0; i < flock.bunnies.size(); ++i) {
        auto* bitmap = new zel::Bitmap(image);
        container->addChild(bitmap);
        bitmaps.push_back(bitmap);
    }

    bunny::FrameTimer timer(options.warmup);
    uint64_t drawsBefore = 0;
    zel::Renderer& renderer = zel::Renderer::instance();
    for (int frame = 0; frame < options.totalFrames(); ++frame) {
        if (frame == options.warmup) drawsBefore = bunny::glDrawCalls();
        if (!window.pump()) break;
        flock.step();
        for (size_t i = 0; i < bitmaps.size(); ++i) {
            bitmaps[i]->setPosition(flock.bunnies[i].x, flock.bunnies[i].y);
        }
        zel::ResourceManager::instance().update();
        stage.update();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stage.render(zel::Color{});
        renderer.batch.flush();
        zel::DisplayObject::deleteRemoved();
        window.swap();
        timer.frameDone();
    }
    const double draws = double(bunny::glDrawCalls() - drawsBefore) / double(options.frames);

    window.reportConfig("zel");
    bunny::printResult("zel", options.count, timer, draws);

    stage.detachChild(container);
    zel::DisplayObject::destroyTree(container);
    window.close();
    return 0;
}
