// game_raw: the game's play frame drawn by a plain GLES2 program, the peer of game_frames. It
// opens its window (or headless framebuffer) through the game's own platform start-up, so both
// draw on the same surface, and draws with no framework: the same pictures, shader files and font
// from the game's data root, the same window configuration (no multisampling, no depth buffer, as
// the game takes on llvmpipe), and the game's passes of a play frame of level 0 done the plainest
// way:
//
//   1. the backdrop layer: 32 rows of a window-sized texture redrawn (cleared, the tiled picture
//      16 x 16 times with blending, the aura's shader over it premultiplied), then the texture
//      over the whole window as one opaque quad (blending off, no clear);
//   2. the frame pieces (top, left, right), then the bricks of level 0, the life icons, the
//      paddle and the ball as one draw from one texture holding their pictures (each with a
//      one-pixel border of its edge pixels, as the game's picture atlas packs them), then the
//      ball's trail of sparks (additive) from the same texture, with the tint program,
//      client-side arrays of the game's 20-byte vertices;
//   3. the two HUD texts with the font program from an alpha atlas baked with stb_truetype;
//   4. the buffer swap (glFinish headless).
//
//   game_raw headless|window [--frames N] [--data DIR] [--shot FILE.png]
//
// --shot writes the last frame as a PNG file, to compare with the game's.
//
// Prints one line:  MODE THREADS raw FRAMES MEDIAN_MS P90_MS P99_MS MAX_MS
// A frame's time runs from its first GL call to the end of its swap (glFinish headless).

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <stb_truetype.h>

#include "common/EglWindow.h"
#include "platform/HeadlessContext.h"

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int BandRows = 32;

struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};
static_assert(sizeof(Vertex) == 20);

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

GLuint compile(GLenum type, const std::string& path) {
    const std::string source = readText(path);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(path + ": " + log);
    }
    return shader;
}

struct Program {
    GLuint name = 0;
    GLint time = -1, resolution = -1, mvp = -1, color = -1;
};

Program link(const std::string& vertex, const std::string& fragment) {
    Program p;
    p.name = glCreateProgram();
    glAttachShader(p.name, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(p.name, compile(GL_FRAGMENT_SHADER, fragment));
    glBindAttribLocation(p.name, 0, "Position");
    glBindAttribLocation(p.name, 1, "TexCoordinate");
    glBindAttribLocation(p.name, 2, "SourceColor");
    glLinkProgram(p.name);
    glUseProgram(p.name);
    // Window pixels to clip space, origin top-left.
    const float projection[16] = {2.0f / Width, 0, 0, 0, 0, -2.0f / Height, 0, 0, 0, 0, -0.0001f, 0,
                                  -1,           1, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(p.name, "Projection"), 1, GL_FALSE, projection);
    p.time = glGetUniformLocation(p.name, "time");
    p.resolution = glGetUniformLocation(p.name, "iResolution");
    p.mvp = glGetUniformLocation(p.name, "MVP");
    p.color = glGetUniformLocation(p.name, "color");
    if (p.mvp >= 0) glUniformMatrix4fv(p.mvp, 1, GL_FALSE, projection);
    return p;
}

struct Texture {
    GLuint name = 0;
    int width = 0, height = 0;
};

Texture loadPng(const std::string& path, GLint wrap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Texture t;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("cannot read " + path);
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    t.width = int(image.width);
    t.height = int(image.height);
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return t;
}

// Small pictures in one texture, in rows, each with a one-pixel border copied from its edge
// pixels, so linear filtering at their edges samples what clamp-to-edge would.
struct Sprite {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int width = 0, height = 0;
};

struct Atlas {
    static constexpr int Side = 512;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(Side) * Side * 4, 0);
    int penX = 1, penY = 1, rowBottom = 1;
    GLuint name = 0;

    Sprite add(const std::string& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            throw std::runtime_error("cannot read " + path);
        }
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
        const int w = int(image.width), h = int(image.height);
        if (penX + w + 3 >= Side) {
            penX = 1;
            penY = rowBottom;
        }
        const int x0 = penX + 1, y0 = penY + 1;  // the picture's top-left, inside its border
        for (int y = -1; y <= h; ++y) {
            const int from = std::clamp(y, 0, h - 1);
            for (int x = -1; x <= w; ++x) {
                const int col = std::clamp(x, 0, w - 1);
                std::memcpy(&pixels[(size_t(y0 + y) * Side + size_t(x0 + x)) * 4],
                            &rgba[(size_t(from) * size_t(w) + size_t(col)) * 4], 4);
            }
        }
        penX += w + 4;
        rowBottom = std::max(rowBottom, penY + h + 4);
        const float side = float(Side);
        return Sprite{
            float(x0) / side, float(y0) / side, float(x0 + w) / side, float(y0 + h) / side, w, h};
    }
    void upload() {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    }
};

// Quads of one texture collected and drawn with one glDrawArrays.
struct Quads {
    std::vector<Vertex> v;
    void add(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
             uint32_t rgba = 0xFFFFFFFFu) {
        const uint8_t r = rgba >> 24, g = rgba >> 16, b = rgba >> 8, a = rgba;
        const Vertex tl{x, y, u0, v0, r, g, b, a}, tr{x + w, y, u1, v0, r, g, b, a},
            bl{x, y + h, u0, v1, r, g, b, a}, br{x + w, y + h, u1, v1, r, g, b, a};
        v.insert(v.end(), {bl, br, tr, bl, tr, tl});
    }
    void draw() {
        if (v.empty()) return;
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, &v[0].x);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, &v[0].u);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 20, &v[0].r);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
    }
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

int usage() {
    std::fprintf(stderr,
                 "usage: game_raw headless|window [--frames N] [--data DIR] [--shot FILE]\n");
    return 2;
}

}  // namespace

static int run(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    if (mode != "headless" && mode != "window") return usage();
    int frames = 3000;
    std::string data = ZEL_BENCH_DATA;
    std::string shot;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--data") == 0)
            data = argv[i + 1];
        else if (std::strcmp(argv[i], "--shot") == 0)
            shot = argv[i + 1];
        else
            return usage();
    }
    if (!shot.empty() && shot[0] != '/') {
        char here[4096];
        if (::getcwd(here, sizeof here)) shot = std::string(here) + "/" + shot;
    }
    if (frames <= 0 || ::chdir(data.c_str()) != 0) return usage();

    bunny::EglWindow window;
    zel::platform::HeadlessContext headless;
    GLuint screen = 0;  // the framebuffer the frame goes to (headless: a renderbuffer's)
    if (mode == "window") {
        if (!window.open(Width, Height, bunny::WindowConfig::Default, "Zel Application")) {
            std::fprintf(stderr, "game_raw: %s\n", window.error().c_str());
            return 1;
        }
        window.reportConfig("game_raw");
    } else {
        // platform's headless context: surfaceless EGL and a colour renderbuffer of the window's
        // size, no depth buffer (the low-quality framebuffer).
        if (!headless.create(Width, Height, zel::platform::RenderQuality::Low)) {
            std::fprintf(stderr, "game_raw: no headless context: %s\n", headless.error().c_str());
            return 1;
        }
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        screen = static_cast<GLuint>(bound);
    }
    glViewport(0, 0, Width, Height);

    const std::string shaders = "assets/shaders/";
    const Program tint = link(shaders + "Tint.vsh", shaders + "Tint.fsh");
    const Program aura = link(shaders + "SimpleVertex.vsh", shaders + "aura.fsh");
    const Program font = link(shaders + "Font.vsh", shaders + "Font.fsh");
    for (GLuint index = 0; index < 3; ++index) glEnableVertexAttribArray(index);

    const std::string png = "assets/flash/LIBRARY/png/";
    const Texture tile = loadPng("assets/use_your_illusion.png", GL_REPEAT);
    const Texture white = loadPng("assets/white_tile.png", GL_CLAMP_TO_EDGE);
    const Texture frameTop = loadPng(png + "frame_top.png", GL_CLAMP_TO_EDGE);
    const Texture frameLeft = loadPng(png + "frame_left.png", GL_CLAMP_TO_EDGE);
    const Texture frameRight = loadPng(png + "frame_right.png", GL_CLAMP_TO_EDGE);
    Atlas pictures;
    const char* colours[] = {"blue", "green", "grey", "purple", "red", "yellow"};
    Sprite bricks[6];
    for (int i = 0; i < 6; ++i)
        bricks[i] = pictures.add(png + "element_" + colours[i] + "_rectangle.png");
    const Sprite life = pictures.add(png + "life.png");
    const Sprite paddle = pictures.add(png + "paddleRed.png");
    const Sprite ball = pictures.add(png + "ballGrey.png");
    const Sprite spark = pictures.add("assets/particles/spark.png");
    pictures.upload();

    // The HUD's font, baked into an alpha atlas.
    const std::string fontFile = readText("assets/fonts/Neuropol-Regular.ttf");
    std::vector<uint8_t> atlas(512 * 512);
    stbtt_bakedchar baked[96];
    stbtt_BakeFontBitmap(reinterpret_cast<const unsigned char*>(fontFile.data()), 0, 24.0f,
                         atlas.data(), 512, 512, 32, 96, baked);
    GLuint glyphs = 0;
    glGenTextures(1, &glyphs);
    glBindTexture(GL_TEXTURE_2D, glyphs);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 512, 512, 0, GL_ALPHA, GL_UNSIGNED_BYTE, atlas.data());
    auto text = [&](Quads& q, const char* s, float x, float y) {
        for (; *s; ++s) {
            const unsigned char c = static_cast<unsigned char>(*s);
            if (c < 32 || c >= 128) continue;
            stbtt_aligned_quad a;
            stbtt_GetBakedQuad(baked, 512, 512, c - 32, &x, &y, &a, 1);
            q.add(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0, a.s0, a.t0, a.s1, a.t1);
        }
    };

    // The backdrop's texture and its framebuffer.
    GLuint cache = 0, cacheFramebuffer = 0;
    glGenTextures(1, &cache);
    glBindTexture(GL_TEXTURE_2D, cache);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &cacheFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glClearColor(20.0f / 255.0f, 202.0f / 255.0f, 237.0f / 255.0f, 1.0f);

    // Level 0's bricks: one quad per brick, in the level's order.
    Quads brickQuads;
    {
        std::ifstream level("assets/level_0.txt");
        std::string line;
        for (int row = 0; std::getline(level, line); ++row) {
            for (int column = 0; column < int(line.size()) && column < 15; ++column) {
                const int digit = line[size_t(column)] - '0';
                if (digit < 0 || digit > 5) continue;
                const Sprite& b = bricks[digit];
                brickQuads.add(float(column) * 64.0f + 32.0f, float(row) * 32.0f + 32.0f, 64.0f,
                               32.0f, b.u0, b.v0, b.u1, b.v1);
            }
        }
    }

    std::vector<double> frameMs;
    frameMs.reserve(size_t(frames));
    int nextRow = Height;  // the first frame redraws the whole texture
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const float seconds = float(frame) / 60.0f;

        // 1. The backdrop: a band of the texture, then the texture as one opaque quad.
        const bool whole = nextRow >= Height;
        const int from = whole ? 0 : nextRow,
                  rows = whole ? Height : std::min(BandRows, Height - nextRow);
        nextRow = whole ? 0 : (from + rows >= Height ? 0 : from + rows);
        glBindFramebuffer(GL_FRAMEBUFFER, cacheFramebuffer);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, Height - from - rows, Width, rows);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(tint.name);
        glBindTexture(GL_TEXTURE_2D, tile.name);
        Quads backdrop;
        backdrop.add(0, 0, Width, Height, 0, 0, 16, 16);
        backdrop.draw();
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(aura.name);
        glUniform1f(aura.time, seconds);
        glUniform2f(aura.resolution, float(Width), float(Height));
        glBindTexture(GL_TEXTURE_2D, white.name);
        Quads glow;
        glow.add(0, 0, Width, Height, 0, 0, 1, 1);
        glow.draw();
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, screen);

        glDisable(GL_BLEND);
        glUseProgram(tint.name);
        glBindTexture(GL_TEXTURE_2D, cache);
        Quads layer;
        layer.add(0, 0, Width, Height, 0, 1, 1, 0);
        layer.draw();

        // 2. Frame, bricks, lives, paddle, ball and trail.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        auto sprite = [](const Texture& t, float x, float y) {
            glBindTexture(GL_TEXTURE_2D, t.name);
            Quads q;
            q.add(x, y, float(t.width), float(t.height), 0, 0, 1, 1);
            q.draw();
        };
        sprite(frameTop, 0, 0);
        sprite(frameLeft, 0, 0);
        sprite(frameRight, Width - 32, 0);
        // Bricks, lives, paddle and ball: one draw from the atlas.
        glBindTexture(GL_TEXTURE_2D, pictures.name);
        Quads board = brickQuads;
        for (int i = 0; i < 2; ++i) {
            board.add(40.0f + 32.0f * float(i), 4, 24, 24, life.u0, life.v0, life.u1, life.v1);
        }
        const float paddleX = 448.0f + 200.0f * std::sin(seconds);
        board.add(paddleX, 700, float(paddle.width), float(paddle.height), paddle.u0, paddle.v0,
                  paddle.u1, paddle.v1);
        const float ballX = 512.0f + 300.0f * std::sin(seconds * 1.3f);
        const float ballY = 400.0f + 250.0f * std::cos(seconds * 1.7f);
        board.add(ballX, ballY, float(ball.width), float(ball.height), ball.u0, ball.v0, ball.u1,
                  ball.v1);
        board.draw();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        Quads trail;
        for (int i = 0; i < 60; ++i) {
            const float age = float(i) / 60.0f;
            const float back = seconds - age * 0.4f;
            const uint8_t alpha = uint8_t(224.0f * (1.0f - age));
            trail.add(512.0f + 300.0f * std::sin(back * 1.3f) + 4.0f,
                      400.0f + 250.0f * std::cos(back * 1.7f) + 4.0f, 12.0f * (1.0f - age * 0.8f),
                      12.0f * (1.0f - age * 0.8f), spark.u0, spark.v0, spark.u1, spark.v1,
                      0xFFE9A000u | alpha);
        }
        trail.draw();

        // 3. The HUD texts.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(font.name);
        glUniform4f(font.color, 0.6f, 0.9f, 1.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, glyphs);
        glDisableVertexAttribArray(2);
        Quads hud;
        text(hud, "Total: 0", 548, 24);
        text(hud, "Score: 0", 886, 24);
        hud.draw();
        glEnableVertexAttribArray(2);

        // 4. Present.
        if (mode == "window") {
            window.swap();
            window.pump();
        } else {
            glFinish();
        }
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }

    if (!shot.empty()) {
        std::vector<uint8_t> rows(size_t(Width) * Height * 4), flipped(rows.size());
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        for (int y = 0; y < Height; ++y) {
            std::memcpy(&flipped[size_t(y) * Width * 4], &rows[size_t(Height - 1 - y) * Width * 4],
                        size_t(Width) * 4);
        }
        for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = Width;
        image.height = Height;
        image.format = PNG_FORMAT_RGBA;
        png_image_write_to_file(&image, shot.c_str(), 0, flipped.data(), 0, nullptr);
    }

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("%-8s %-7s %-22s %8s %6zu %9.2f %9.2f %9.2f %9.2f\n", mode.c_str(),
                threads ? threads : "-", "raw", "-", frameMs.size(), percentile(frameMs, 0.5),
                percentile(frameMs, 0.9), percentile(frameMs, 0.99),
                *std::max_element(frameMs.begin(), frameMs.end()));
    return 0;
}

// A shader or a picture that cannot be had ends the run with its reason, from main.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "game_raw: %s\n", e.what());
        return 1;
    }
}
