#pragma once
// One frame's draws into the window, kept so that the frame can be compared with the one before
// and issued afterwards, clipped to what changed (Renderer::setDamageTracking). Each command holds
// everything GL needs to issue it again: the program, the blend state, the texture, the values of
// the program's uniforms, its vertex data and indices copied into the frame's own memory, the
// scissor box; a clear holds its mask and colour. Each also has a hash of all of that (and of its
// texture's content version) and the box of window pixels it can reach.
// Plain data and the comparison; the renderer records and issues. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zel/render/DamageRegion.h"
#include "zel/render/Material.h"

namespace zel {

class FrameRecorder {
  public:
    struct Array {
        bool enabled = false;
        int32_t components = 0;
        uint32_t type = 0;  // GL_FLOAT or GL_UNSIGNED_BYTE
        bool normalized = false;
        size_t offset = 0;  // into the frame's bytes, tightly packed
        int32_t stride = 0;
    };
    struct Uniform {
        int32_t location = -1;
        UniformKind kind = UniformKind::Float1;
        float value[16] = {};
    };
    struct Command {
        bool clear = false;
        uint32_t clearMask = 0;
        float clearColour[4] = {};

        size_t programIndex = 0;  // into the renderer's programs
        uint32_t program = 0;
        int32_t blending = -1;  // as the renderer caches it (-1: not known)
        uint32_t blendSrc = 0, blendDst = 0;
        uint32_t texture = 0;
        size_t uniformsFrom = 0, uniformCount = 0;
        Array arrays[3];
        uint32_t mode = 0;
        int32_t first = 0;
        int32_t count = 0;
        bool indexed = false;
        uint32_t indexType = 0;
        size_t indicesOffset = 0;

        bool scissored = false;
        int32_t scissor[4] = {};     // as glScissor takes it: origin bottom-left
        PixelRect bounds;            // window pixels it can reach, origin top-left
        bool coversWindow = false;   // bounds hold the window and texture coordinates run 0..1
        int64_t matrixUniform = -1;  // index into uniforms of the position's matrix (-1: none)
        // A triangle list of quads (six vertices, or six indices, each) whose places are known:
        // the box of each quad, from quadBounds[quadsFrom] on (quadCount 0: not such a list).
        // Only lists without indices are compared quad by quad.
        size_t quadsFrom = 0, quadCount = 0;
        uint64_t stateHash = 0;  // of everything but the vertex data
        uint64_t hash = 0;       // of everything
    };
    // Rows of a texture that holds a picture of the whole window, drawn again this frame.
    struct PictureRows {
        uint32_t texture = 0;
        int32_t first = 0, count = 0;
    };

    void clear();
    // Appends bytes to the frame's memory; returns where they start.
    size_t store(const void* data, size_t bytes);
    // Reserves room for bytes (unwritten); returns where it starts.
    size_t reserve(size_t bytes);
    uint8_t* at(size_t offset) { return bytes.data() + offset; }
    const uint8_t* at(size_t offset) const { return bytes.data() + offset; }

    // Adds to damage what differs between the two frames, command by command in drawing order:
    // where the commands at one place differ (or one frame has none there), the pixels both can
    // reach. A pixel no differing command reaches meets the same commands in the same order in
    // both frames, so it keeps its colour. Two triangle lists that differ only in their vertices
    // are compared quad by quad (six vertices each, as the batch and the particles draw), so a
    // few moving sprites damage their own old and new places, not the whole list's box. Then
    // the rows drawn again of window pictures: where a command shows one over the whole window,
    // those rows, elsewhere its whole box.
    static void compare(const FrameRecorder& previous, const FrameRecorder& current,
                        const std::vector<PictureRows>& pictures, DamageRegion& damage);

    std::vector<Command> commands;
    std::vector<Uniform> uniforms;
    std::vector<PixelRect> quadBounds;
    std::vector<uint8_t> bytes;
    int32_t width = 0, height = 0;  // the window's framebuffer
    uint32_t generation = 0;        // the GL context's (Renderer::contextGeneration)
    bool valid = false;             // recorded through to the frame's end
};

// The box of window pixels (origin top-left) that vertices can reach: positions (x, y[, z[, w]])
// as floats, `stride` bytes apart, of the listed vertices (indices null: the first `count`),
// multiplied by the column-major matrix, then mapped from clip space to a window of width x
// height whose viewport is the whole window. One pixel of margin on every side. The whole window
// when a position is not finite or lies behind the eye (w <= 0).
PixelRect windowBoundsOf(const uint8_t* positions, int32_t components, int32_t stride,
                         const uint32_t* indices, size_t count, const float* matrix, int32_t width,
                         int32_t height);

// The uniform a vertex shader's source multiplies "Position" by, when its one assignment to
// gl_Position is `gl_Position = NAME * Position;` (spaces and comments aside); empty otherwise.
std::string positionMatrixOf(const std::string& source);

// FNV-1a over bytes, continuing from `hash`.
uint64_t hashBytes(uint64_t hash, const void* data, size_t size);
constexpr uint64_t HashSeed = 1469598103934665603ull;

}  // namespace zel
