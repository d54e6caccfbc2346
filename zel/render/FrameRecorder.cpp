/*
 * Stores a recorded frame's bytes, works out which window pixels a draw can reach, and turns the
 * differences between two recorded frames into damage. Vertex data and indices are addressed by
 * offset into one growing buffer, so recorded commands stay usable when it moves. The comparison
 * pairs commands by their place in the list and skips pairs whose hash and bounds agree. It relies
 * on hashes, bounds and quad boxes already being filled in for both frames.
 */
#include "zel/render/FrameRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zel {

// The vectors keep their capacity, so recording again into the same object seldom allocates.
// Width, height and generation keep their old values.
void FrameRecorder::clear() {
    commands.clear();
    uniforms.clear();
    quadBounds.clear();
    bytes.clear();
    valid = false;
}

// Growing may move the buffer, so a pointer taken from at() before this call must not be used
// after it; keep the offset instead. Blocks are not aligned: after a 3-byte block at 0 the next
// one starts at 3.
size_t FrameRecorder::reserve(size_t size) {
    const size_t offset = bytes.size();
    bytes.resize(offset + size);
    return offset;
}

size_t FrameRecorder::store(const void* data, size_t size) {
    const size_t offset = reserve(size);
    // The source must not lie in this frame's own bytes, since reserve may just have moved them.
    if (size > 0) std::memcpy(bytes.data() + offset, data, size);
    return offset;
}

std::string positionMatrixOf(const std::string& source) {
    // Comments out, then every space: what is left of the statement must be NAME*Position;
    std::string text;
    text.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            while (i < source.size() && source[i] != '\n') ++i;
            // i rests on the newline here, and the loop's own step passes it.
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const size_t end = source.find("*/", i + 2);
            // A comment that is never closed swallows the rest, so only the text before it is
            // searched.
            if (end == std::string::npos) break;
            i = end + 1;
            continue;
        }
        const char c = source[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text += c;
    }
    const std::string assigned = "gl_Position=";
    const size_t at = text.find(assigned);
    // A later mention of gl_Position could change the value after the product, so no name is
    // returned then.
    if (at == std::string::npos || text.find("gl_Position", at + 1) != std::string::npos) return {};
    size_t end = at + assigned.size();
    const size_t nameStart = end;
    auto identifier = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    };
    while (end < text.size() && identifier(text[end])) ++end;
    const std::string product = "*Position;";
    // The product must follow the name directly: "uProj*Position;" yields uProj, while
    // "a*b*Position;" stops after a and yields nothing.
    if (end == nameStart || text.compare(end, product.size(), product) != 0) return {};
    return text.substr(nameStart, end - nameStart);
}

// The result depends on how the data is split over calls: eight bytes at once take the word step,
// the same eight in two calls of four take the byte loop. Hashes can be compared only if both
// sides were fed in the same pieces.
uint64_t hashBytes(uint64_t hash, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    // Eight bytes a step: the vertex data of a busy frame is some hundred kilobytes.
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
        // Multiplying carries a difference only towards higher bits; this brings the high bits
        // back down.
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

PixelRect windowBoundsOf(const uint8_t* positions, int32_t components, int32_t stride,
                         const uint32_t* indices, size_t count, const float* m, int32_t width,
                         int32_t height) {
    const PixelRect whole{0, 0, width, height};
    if (count == 0) return PixelRect{};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t i = 0; i < count; ++i) {
        const size_t vertex = indices ? indices[i] : i;
        // Components the array lacks keep z = 0 and w = 1, so a two-component position is still a
        // full point for the matrix.
        float in[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        std::memcpy(in, positions + vertex * size_t(stride),
                    sizeof(float) * size_t(std::clamp(components, 1, 4)));
        float clip[4];
        for (int r = 0; r < 4; ++r) {
            clip[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
        }
        // Written as a negation so that a NaN w ends here too.
        if (!(clip[3] > 0.0f) || !std::isfinite(clip[0]) || !std::isfinite(clip[1])) return whole;
        const float x = (clip[0] / clip[3] + 1.0f) * 0.5f * float(width);
        const float y = (1.0f - clip[1] / clip[3]) * 0.5f * float(height);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Finite clip values can still overflow when divided by a tiny w.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) ||
        !std::isfinite(maxY)) {
        return whole;
    }
    // Far outside the window: clamped before the conversion, which would overflow.
    auto pixel = [](float v, float limit) { return std::clamp(v, -limit, 2.0f * limit); };
    const float w = float(width), h = float(height);
    // With width 800, a lone vertex at clip x 0 and w 1 lands on 400, giving left 399, right 401
    // and a box 2 wide.
    const int32_t left = int32_t(std::floor(pixel(minX, w))) - 1;
    const int32_t top = int32_t(std::floor(pixel(minY, h))) - 1;
    const int32_t right = int32_t(std::ceil(pixel(maxX, w))) + 1;
    const int32_t bottom = int32_t(std::ceil(pixel(maxY, h))) + 1;
    return PixelRect{left, top, right - left, bottom - top};
}

namespace {

constexpr int32_t QuadVertices = 6;

// Equal state hashes mean that only vertex data can differ, which lets quadsEqual apply one
// command's array layout to both.
bool comparableByQuads(const FrameRecorder::Command& a, const FrameRecorder::Command& b) {
    return a.quadCount > 0 && b.quadCount > 0 && !a.indexed && !b.indexed &&
           a.stateHash == b.stateHash;
}

PixelRect boxOfQuad(const FrameRecorder& frame, const FrameRecorder::Command& command,
                    size_t quad) {
    return frame.quadBounds[command.quadsFrom + quad];
}

bool quadsEqual(const FrameRecorder& a, const FrameRecorder::Command& ca, const FrameRecorder& b,
                const FrameRecorder::Command& cb, size_t quad) {
    for (int slot = 0; slot < 3; ++slot) {
        const FrameRecorder::Array& x = ca.arrays[slot];
        const FrameRecorder::Array& y = cb.arrays[slot];
        if (!x.enabled) continue;
        // With a stride of 8 a quad takes 48 bytes, so quad 2 starts 96 bytes into each array.
        const size_t bytes = QuadVertices * size_t(x.stride);
        if (std::memcmp(a.at(x.offset) + quad * bytes, b.at(y.offset) + quad * bytes, bytes) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FrameRecorder::compare(const FrameRecorder& previous, const FrameRecorder& current,
                            const std::vector<PictureRows>& pictures, DamageRegion& damage) {
    const size_t common = std::min(previous.commands.size(), current.commands.size());
    for (size_t i = 0; i < common; ++i) {
        // Pairing is by index alone, so a command inserted early in the list shifts all later ones
        // and usually damages their boxes as well.
        const Command& before = previous.commands[i];
        const Command& now = current.commands[i];
        if (before.hash == now.hash && before.bounds == now.bounds) continue;
        if (comparableByQuads(before, now)) {
            const size_t quadsBefore = before.quadCount;
            const size_t quadsNow = now.quadCount;
            // If 3 quads become 5 and only quad 1 moved, this adds quad 1's old and new boxes and
            // the new boxes of quads 3 and 4.
            for (size_t q = 0; q < std::max(quadsBefore, quadsNow); ++q) {
                if (q < quadsBefore && q < quadsNow &&
                    quadsEqual(previous, before, current, now, q)) {
                    continue;
                }
                if (q < quadsBefore) damage.add(boxOfQuad(previous, before, q));
                if (q < quadsNow) damage.add(boxOfQuad(current, now, q));
            }
            continue;
        }
        // The old box is needed as well as the new one, to repaint what the earlier command left
        // behind.
        damage.add(before.bounds);
        damage.add(now.bounds);
    }
    for (size_t i = common; i < previous.commands.size(); ++i) {
        damage.add(previous.commands[i].bounds);
    }
    for (size_t i = common; i < current.commands.size(); ++i) {
        damage.add(current.commands[i].bounds);
    }
    if (pictures.empty()) return;
    // Goes over all current commands, matched ones included, because a picture's rows can change
    // under an otherwise identical draw.
    for (const Command& now : current.commands) {
        if (now.clear) continue;
        for (const PictureRows& rows : pictures) {
            if (rows.texture != now.texture) continue;
            if (now.coversWindow) {
                damage.add(PixelRect{0, rows.first, current.width, rows.count});
            } else {
                damage.add(now.bounds);
            }
        }
    }
}

}  // namespace zel
