// The bunnymark with SFML, on its fast path: one sf::VertexArray of triangles (six vertices per
// bunny, as the other programs draw) refilled every frame and drawn with one window.draw.

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/Bunnymark.h"
#include "common/GlDrawCounter.h"

int main(int argc, char** argv) {
    bunny::Options options;
    if (!bunny::parseOptions(argc, argv, options, "bunny_sfml")) return 2;

    sf::ContextSettings settings;  // SFML's default: no depth, no stencil, no multisampling
    if (options.window == bunny::WindowConfig::Framework) settings = sf::ContextSettings(24, 0, 4);
    sf::RenderWindow window(sf::VideoMode(bunny::WindowWidth, bunny::WindowHeight),
                            "bunnymark sfml", sf::Style::Titlebar | sf::Style::Close, settings);
    window.setVerticalSyncEnabled(false);
    window.setFramerateLimit(0);

    const std::vector<uint8_t> pixels = bunny::makeImage();
    sf::Image image;
    image.create(bunny::ImageSize, bunny::ImageSize, pixels.data());
    sf::Texture texture;
    texture.loadFromImage(image);
    texture.setSmooth(true);  // linear filtering, as the framework's textures

    bunny::Flock flock(options.count);
    sf::VertexArray vertices(sf::Triangles, size_t(options.count) * 6);
    const sf::RenderStates states(&texture);  // sf::BlendAlpha
    const float s = float(bunny::ImageSize);
    bunny::FrameTimer timer(options.warmup);
    uint64_t drawsBefore = 0;

    for (int frame = 0; frame < options.totalFrames() && window.isOpen(); ++frame) {
        if (frame == options.warmup) drawsBefore = bunny::glDrawCalls();
        sf::Event event;
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::Closed) window.close();
        }
        flock.step();
        size_t i = 0;
        for (const bunny::Bunny& b : flock.bunnies) {
            sf::Vertex* q = &vertices[i];
            i += 6;
            // texture coordinates are in texels in SFML
            q[0] = sf::Vertex({b.x, b.y + s}, {0, s});
            q[1] = sf::Vertex({b.x + s, b.y + s}, {s, s});
            q[2] = sf::Vertex({b.x + s, b.y}, {s, 0});
            q[3] = q[0];
            q[4] = q[2];
            q[5] = sf::Vertex({b.x, b.y}, {0, 0});
        }
        window.clear(sf::Color(20, 202, 237));
        window.draw(vertices, states);
        window.display();
        timer.frameDone();
    }
    const double draws = double(bunny::glDrawCalls() - drawsBefore) / double(options.frames);

    const sf::ContextSettings got = window.getSettings();
    bunny::printConfig("sfml", int(got.depthBits), int(got.stencilBits), int(got.antialiasingLevel),
                       nullptr);
    bunny::printResult("sfml", options.count, timer, draws);
    return 0;
}
