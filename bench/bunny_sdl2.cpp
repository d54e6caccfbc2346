// The bunnymark with SDL2's 2D renderer, as an SDL user writes it: one static texture,
// SDL_RenderCopy per bunny, SDL_RenderPresent. --driver opengl or opengles2 picks the render
// driver. Draw calls are counted in the GL library SDL loads (see GlxCountingLibrary.cpp).

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Bunnymark.h"

// C linkage, so that the unmangled names match the ones the counting library exports.
extern "C" uint64_t bunny_glcount_draws();
extern "C" int bunny_glcount_hooked();

int main(int argc, char** argv) {
    bunny::Options options;
    // Set before parsing, so that --driver replaces it and leaving the option out still gives a
    // driver name for the hint and the result line.
    options.driver = "opengl";
    if (!bunny::parseOptions(argc, argv, options, "bunny_sdl2")) return 2;
    const std::string name = "sdl2-" + options.driver;

    // SDL loads its GL library by name; this one counts draw calls and forwards to libGL.
    setenv("SDL_OPENGL_LIBRARY", BUNNY_GLCOUNT_LIBRARY, 1);
    // SDL reads the driver and vsync hints when it creates the renderer and the scale quality when
    // it creates a texture, so they all have to be set before those calls.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.driver.c_str());
    // With vsync on, the present would wait for the display and the timer would measure the
    // refresh rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // linear filtering, as the framework's
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: SDL_Init: %s\n", name.c_str(), SDL_GetError());
        return 1;
    }
    if (options.window == bunny::WindowConfig::Framework) {
        // GL attributes are requests for a context yet to come; they must be set after SDL_Init
        // and before the window is created.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    }
    SDL_Window* window =
        SDL_CreateWindow("bunnymark sdl2", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         bunny::WindowWidth, bunny::WindowHeight, SDL_WINDOW_OPENGL);
    if (!window) {
        std::fprintf(stderr, "%s: SDL_CreateWindow: %s\n", name.c_str(), SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        std::fprintf(stderr, "%s: SDL_CreateRenderer: %s\n", name.c_str(), SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // A hint is only a preference and SDL may fall back to another driver. Stopping here keeps
    // figures from one driver from being printed under another's name.
    if (options.driver != info.name) {
        std::fprintf(stderr, "%s: SDL gave the %s driver\n", name.c_str(), info.name);
        return 1;
    }

    const std::vector<uint8_t> pixels = bunny::makeImage();
    // ABGR8888 is R, G, B, A in memory on a little-endian machine.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                          bunny::ImageSize, bunny::ImageSize);
    // The pitch is in bytes per row: 32 pixels of 4 bytes, 128.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), bunny::ImageSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    bunny::Flock flock(options.count);
    bunny::FrameTimer timer(options.warmup);
    uint64_t drawsBefore = 0;
    bool running = true;
    for (int frame = 0; frame < options.totalFrames() && running; ++frame) {
        // Counter value as measuring begins; subtracting it later removes the draws of the
        // warm-up.
        if (frame == options.warmup) drawsBefore = bunny_glcount_draws();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
        }
        flock.step();
        SDL_SetRenderDrawColor(renderer, 20, 202, 237, 255);
        SDL_RenderClear(renderer);
        for (const bunny::Bunny& b : flock.bunnies) {
            // The cast drops the fraction, so x = 10.9 draws at 10. Flock keeps positions at zero
            // or above, so this always rounds down.
            const SDL_Rect dst{int(b.x), int(b.y), bunny::ImageSize, bunny::ImageSize};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        timer.frameDone();
    }
    // Bit 0 decides whether the counter can be used; without it the -1 makes printResult write "-"
    // instead of a misleading zero.
    const bool counted = (bunny_glcount_hooked() & 1) != 0;
    const double draws =
        counted ? double(bunny_glcount_draws() - drawsBefore) / double(options.frames) : -1.0;

    int depth = 0, stencil = 0, samples = 0;
    // These ask the live context, so they come before the renderer and window are destroyed.
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL, as the program includes no GL header. If the lookup fails, the name
    // stays null and printConfig shows "?".
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* rendererName =
        getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    bunny::printConfig(name, depth, stencil, samples, rendererName);
    bunny::printResult(name, options.count, timer, draws);

    // The texture goes first because destroying a renderer also frees its textures, which would
    // leave this pointer dangling.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
