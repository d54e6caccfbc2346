// The bunnymark with no framework: an Xlib window, EGL, one program, one texture, the vertices of
// every bunny rebuilt each frame into one client-side array and drawn with one glDrawArrays. The
// per-frame GL work is what the framework's batch asks of GL, with nothing in between, so this is
// the limit for that design: same vertex format (20 bytes), same shaders, same clear, same swap.

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/Bunnymark.h"
#include "common/EglWindow.h"
#include "common/GlDrawCounter.h"

namespace {

// One corner as GL reads it: position in window pixels with y pointing down, texture coordinates
// from 0 to 1, then a colour of four bytes. The attribute pointers in the frame loop take member
// addresses from it, so a changed field type needs a changed call there.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};
// Four floats and four bytes make 16 + 4 = 20, with no padding.
static_assert(sizeof(Vertex) == 20);

const char* const kVertexShader = R"(
attribute vec4 Position;
attribute vec2 TexCoordinate;
attribute vec4 SourceColor;
uniform mat4 Projection;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vTexCoord = TexCoordinate;
    vColor = SourceColor;
    gl_Position = Projection * Position;
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D Texture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(Texture, vTexCoord) * vColor;
}
)";

// Returns 0 on failure after printing the log; GL never hands out 0 as a shader name, so the
// caller can test for it.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed so that the message still ends properly if GL writes no log.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader error: %s\n", log);
        return 0;
    }
    return shader;
}

}  // namespace

int main(int argc, char** argv) {
    bunny::Options options;
    if (!bunny::parseOptions(argc, argv, options, "bunny_raw")) return 2;

    bunny::EglWindow window;
    if (!window.open(bunny::WindowWidth, bunny::WindowHeight, options.window, "bunnymark raw")) {
        std::fprintf(stderr, "bunny_raw: %s\n", window.error().c_str());
        return 1;
    }

    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return 1;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram. The
    // numbers 0, 1 and 2 are the ones the enable and pointer calls use.
    glBindAttribLocation(program, 0, "Position");
    glBindAttribLocation(program, 1, "TexCoordinate");
    glBindAttribLocation(program, 2, "SourceColor");
    glLinkProgram(program);
    glUseProgram(program);
    const float w = float(bunny::WindowWidth), h = float(bunny::WindowHeight);
    // Column-major, mapping window pixels to clip space: x becomes 2x/1024 - 1 and y becomes 1 -
    // 2y/768. The top-left (0, 0) lands on (-1, 1), the centre (512, 384) on (0, 0).
    const float projection[16] = {2.0f / w, 0, 0,        0, 0,  -2.0f / h, 0, 0,
                                  0,        0, -0.0001f, 0, -1, 1,         0, 1};
    // glUniform calls write to the program in use, so this follows glUseProgram. The window size
    // is fixed, so one upload lasts the whole run.
    glUniformMatrix4fv(glGetUniformLocation(program, "Projection"), 1, GL_FALSE, projection);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    const std::vector<uint8_t> pixels = bunny::makeImage();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at the image's border from mixing in texels of the opposite
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bunny::ImageSize, bunny::ImageSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());

    glViewport(0, 0, bunny::WindowWidth, bunny::WindowHeight);
    glEnable(GL_BLEND);
    // Straight alpha: the source colour is not premultiplied, so it is scaled by its alpha here.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(20.0f / 255.0f, 202.0f / 255.0f, 237.0f / 255.0f, 1.0f);

    bunny::Flock flock(options.count);
    std::vector<Vertex> vertices;
    // Room for two triangles per bunny; clear() keeps the capacity, so the frames refill the array
    // without allocating. The default 1000 bunnies need 6000 vertices, 120000 bytes.
    vertices.reserve(size_t(options.count) * 6);
    const float s = float(bunny::ImageSize);
    bunny::FrameTimer timer(options.warmup);
    uint64_t drawsBefore = 0;

    for (int frame = 0; frame < options.totalFrames(); ++frame) {
        // Snapshot before the first measured frame, so the warm-up's draws are left out of the
        // average.
        if (frame == options.warmup) drawsBefore = bunny::glDrawCalls();
        if (!window.pump()) break;
        flock.step();
        vertices.clear();
        for (const bunny::Bunny& b : flock.bunnies) {
            // bottom-left, bottom-right, top-right, bottom-left, top-right, top-left
            const Vertex bl{b.x, b.y + s, 0, 1, 255, 255, 255, 255};
            const Vertex br{b.x + s, b.y + s, 1, 1, 255, 255, 255, 255};
            const Vertex tr{b.x + s, b.y, 1, 0, 255, 255, 255, 255};
            const Vertex tl{b.x, b.y, 0, 0, 255, 255, 255, 255};
            vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Vertex* first = vertices.data();
        // With no buffer object bound these are addresses in client memory, which GL reads during
        // glDrawArrays. They are set after the refill, and the vector must not change until the
        // draw call returns.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->x);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->u);
        // GL_TRUE normalizes the bytes, so 255 reaches the shader as 1.0 and leaves the texture's
        // colour unchanged.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first->r);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        window.swap();
        timer.frameDone();
    }
    const double draws = double(bunny::glDrawCalls() - drawsBefore) / double(options.frames);

    window.reportConfig("raw-egl");
    bunny::printResult("raw-egl", options.count, timer, draws);
    window.close();
    return 0;
}
