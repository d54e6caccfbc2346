// Issuing a recorded frame again into the boxes that changed (Renderer::setDamageTracking).
//
// Command by command, each into every box it reaches: the boxes are disjoint, so every pixel
// still meets its commands in their order, while the program, texture, blending and uniforms
// are set once a command rather than once a box. A list of quads whose every quad reaching the
// damage lies wholly inside one box (sprites that moved bring their whole old and new places
// into the damage) is drawn once, without a box: none of its pixels lies outside the boxes.
#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>

#include "zel/render/GlCheck.h"
#include "zel/render/Renderer.h"

namespace zel {

namespace {

// Two triangles, each with its own three vertices or indices. Recorded quads are counted in steps
// of six, so quad q starts at element q * 6.
constexpr size_t QuadVertices = 6;

// Shared edges count as inside: a box spanning 0 to 10 contains a quad spanning 4 to 10, but not
// one spanning 4 to 11.
bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// The command's own scissor box (recorded as glScissor takes it), in force while it draws.
void pushOwnScissor(Renderer& renderer, const FrameRecorder::Command& command) {
    if (command.scissored) {
        renderer.pushScissor(Rect{float(command.scissor[0]), float(command.scissor[1]),
                                  float(command.scissor[2]), float(command.scissor[3])});
    }
}

// Pairs with pushOwnScissor on the same command: both test the same flag, so the scissor stack
// ends as it began.
void popOwnScissor(Renderer& renderer, const FrameRecorder::Command& command) {
    if (command.scissored) renderer.popScissor();
}

}  // namespace

// Walks the commands in recorded order and notes in m_boxPick which damaged boxes each one's
// bounds reach, as indices into m_damage.rects(). replayCommand and the methods below it read that
// list, so it must be filled first. A command that reaches no box sets no state at all.
void Renderer::replayRecording() {
    const FrameRecorder& frame = recordingFrame();
    if (m_damage.isEmpty()) return;
    // Replayed clears set their own colour, so the current one is copied here and put back after
    // the last command.
    const float savedColor[4] = {m_clearColor[0], m_clearColor[1], m_clearColor[2],
                                 m_clearColor[3]};
    const std::vector<PixelRect>& boxes = m_damage.rects();
    for (const FrameRecorder::Command& command : frame.commands) {
        m_boxPick.clear();
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (!command.bounds.intersection(boxes[b]).isEmpty()) m_boxPick.push_back(b);
        }
        if (!m_boxPick.empty()) replayCommand(frame, command);
    }
    setClearColor(savedColor[0], savedColor[1], savedColor[2], savedColor[3]);
}

// Expects m_boxPick to hold the boxes this command reaches. A draw sets its state once, then takes
// the cheapest way that fits: a window picture rebuilt from the boxes, quads drawn once without a
// box, or one draw for each box.
void Renderer::replayCommand(const FrameRecorder& frame, const FrameRecorder::Command& command) {
    const std::vector<PixelRect>& boxes = m_damage.rects();
    // Runs draw clipped to one damaged box and to the command's own box. Scissor boxes count
    // rows from the bottom.
    auto inBox = [&](const PixelRect& box, auto&& draw) {
        // Damage counts rows from the top, so y is flipped: in a frame 600 high, a box at y 100
        // with height 50 gets scissor y 600 - 100 - 50 = 450.
        pushScissor(Rect{float(box.x), float(frame.height - box.y - box.height), float(box.width),
                         float(box.height)});
        pushOwnScissor(*this, command);
        draw();
        popOwnScissor(*this, command);
        popScissor();
    };

    if (command.clear) {
        setClearColor(command.clearColour[0], command.clearColour[1], command.clearColour[2],
                      command.clearColour[3]);
        // glClear is limited by the scissor and not by any geometry, so it has to be issued once
        // for each box.
        for (size_t b : m_boxPick)
            inBox(boxes[b], [&] { ZEL_GL_CHECK(glClear(command.clearMask)); });
        return;
    }
    // The index alone is not enough: the slot must still hold the program the command was recorded
    // with, since the recorded uniform locations belong to that program. Otherwise the command is
    // left out.
    if (command.programIndex >= m_programs.size() ||
        m_programs[command.programIndex].program != command.program) {
        return;
    }
    ShaderProgram& program = m_programs[command.programIndex];
    // Values other than 0 and 1, or a source factor of Unknown, leave blending as it stands.
    if (command.blending == 0) {
        setBlending(false);
    } else if (command.blending == 1 && command.blendSrc != Unknown) {
        setBlendFunc(command.blendSrc, command.blendDst);
    }
    bindTexture(command.texture);
    // GL uploads uniforms to the program in use, so the program is bound before the loop below.
    bindProgram(program);
    for (size_t i = 0; i < command.uniformCount; ++i) {
        const FrameRecorder::Uniform& u = frame.uniforms[command.uniformsFrom + i];
        uploadUniform(program, u.location, u.kind, u.value);
    }

    if (command.quadCount == 0) {
        // replayWindowPicture refuses before it draws anything, so after a false the whole command
        // can still be drawn box by box.
        if (command.coversWindow && replayWindowPicture(frame, command)) return;
        for (size_t b : m_boxPick) inBox(boxes[b], [&] { drawRecorded(frame, command, nullptr); });
        return;
    }
    // Of a list of quads, only those reaching the damage, in their order.
    m_quadPick.clear();
    bool allInside = true;
    for (size_t q = 0; q < command.quadCount; ++q) {
        const PixelRect& quad = frame.quadBounds[command.quadsFrom + q];
        bool reaches = false, inside = false;
        // The first box reached settles it. The boxes are disjoint, so a quad wholly inside one
        // cannot reach another, and a quad that crosses an edge of the first one it meets is not
        // inside any.
        for (size_t b : m_boxPick) {
            if (quad.intersection(boxes[b]).isEmpty()) continue;
            reaches = true;
            inside = contains(boxes[b], quad);
            break;
        }
        if (!reaches) continue;
        m_quadPick.push_back(q);
        allInside = allInside && inside;
    }
    if (m_quadPick.empty()) return;
    // Quads are picked in ascending order, so one draw keeps their overlaps right. Only the
    // command's own scissor is needed here.
    if (allInside) {
        pushOwnScissor(*this, command);
        drawRecorded(frame, command, &m_quadPick);
        popOwnScissor(*this, command);
        return;
    }
    // At least one quad sticks out of its box, so the pick is made again for each box. A quad
    // reaching two boxes is drawn in both, and the scissor keeps each draw to its own pixels.
    for (size_t b : m_boxPick) {
        m_quadPick.clear();
        for (size_t q = 0; q < command.quadCount; ++q) {
            if (!frame.quadBounds[command.quadsFrom + q].intersection(boxes[b]).isEmpty()) {
                m_quadPick.push_back(q);
            }
        }
        if (m_quadPick.empty()) continue;
        inBox(boxes[b], [&] { drawRecorded(frame, command, &m_quadPick); });
    }
}

// Draws a picture that covers the window as two triangles for each picked box, all in one call.
// The boxes' own edges do the clipping, so no box scissor is pushed. It relies on coversWindow:
// attributes are worked out for the whole box, even where that lies beyond the recorded triangles.
// Returns false, with nothing drawn, when the command has another shape.
bool Renderer::replayWindowPicture(const FrameRecorder& frame,
                                   const FrameRecorder::Command& command) {
    if (command.indexed || command.mode != GL_TRIANGLES || command.count != int32_t(QuadVertices) ||
        command.matrixUniform < 0) {
        return false;
    }
    const float* m = frame.uniforms[size_t(command.matrixUniform)].value;
    // The matrix is stored by columns, so these four are its bottom row. With 0 0 0 1 it adds no
    // perspective, and places stay affine in the input.
    if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f) return false;
    const FrameRecorder::Array& positions = command.arrays[0];
    if (!positions.enabled || positions.type != GL_FLOAT || positions.components < 2) return false;

    // Each vertex's float attributes, and its place in the window.
    struct Corner {
        float attribute[3][4] = {};
        float x = 0.0f, y = 0.0f;
    };
    Corner corners[QuadVertices];
    for (size_t v = 0; v < QuadVertices; ++v) {
        for (int slot = 0; slot < 3; ++slot) {
            const FrameRecorder::Array& array = command.arrays[slot];
            if (!array.enabled || array.type != GL_FLOAT) continue;
            std::memcpy(corners[v].attribute[slot],
                        frame.at(array.offset) + (size_t(command.first) + v) * size_t(array.stride),
                        sizeof(float) * size_t(array.components));
        }
        const float* p = corners[v].attribute[0];
        // GL takes w as 1 when an array gives fewer than four components; a missing z stays 0 from
        // the initialiser.
        const float w = positions.components == 4 ? p[3] : 1.0f;
        const float cx = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12] * w;
        const float cy = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13] * w;
        // Clip space runs from -1 to 1 with y upwards. In an 800 by 600 window, cx 0.5 gives x 600
        // and cy 0.5 gives y 150.
        corners[v].x = (cx + 1.0f) * 0.5f * float(frame.width);
        corners[v].y = (1.0f - cy) * 0.5f * float(frame.height);
    }
    // Barycentric weights of a window point against the first triangle; the attributes are
    // affine in the window's coordinates over the whole quad (checked below).
    const Corner& a = corners[0];
    const Corner& b = corners[1];
    const Corner& c = corners[2];
    const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // det is twice the first triangle's signed area in pixels. A sliver would make the divisions
    // below unstable, and the negated test also refuses NaN.
    if (!(std::fabs(det) >= 1.0f)) return false;
    // Weights sum to 1 but may leave 0 to 1 outside the triangle. With a (0,0), b (800,0) and c
    // (800,600), the point (0,600) gets 1, -1, 1, which is a - b + c, the fourth corner.
    auto weights = [&](float x, float y, float out[3]) {
        out[1] = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
        out[2] = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
        out[0] = 1.0f - out[1] - out[2];
    };
    auto interpolate = [&](int slot, int k, const float w[3]) {
        return w[0] * a.attribute[slot][k] + w[1] * b.attribute[slot][k] +
               w[2] * c.attribute[slot][k];
    };
    for (size_t v = 3; v < QuadVertices; ++v) {
        float w[3];
        weights(corners[v].x, corners[v].y, w);
        for (int slot = 0; slot < 3; ++slot) {
            const FrameRecorder::Array& array = command.arrays[slot];
            if (!array.enabled) continue;
            if (array.type != GL_FLOAT) continue;
            for (int k = 0; k < array.components; ++k) {
                const float expected = interpolate(slot, k, w);
                const float actual = corners[v].attribute[slot][k];
                // The tolerance grows with the value: 0.0001 near 0, 0.0002 at 1. NaN fails the
                // test and refuses the picture.
                if (!(std::fabs(expected - actual) <= 1e-4f * (1.0f + std::fabs(actual)))) {
                    return false;
                }
            }
        }
    }
    // One colour: bytes (or floats) the same at every vertex, so no interpolation changes it.
    const FrameRecorder::Array& colours = command.arrays[2];
    if (colours.enabled) {
        const size_t size = size_t(colours.stride);
        const uint8_t* first =
            frame.at(colours.offset) + size_t(command.first) * size_t(colours.stride);
        for (size_t v = 1; v < QuadVertices; ++v) {
            if (std::memcmp(first, first + v * size, size) != 0) return false;
        }
    }

    // The boxes' corners, two triangles a box, every attribute at its place.
    const std::vector<PixelRect>& boxes = m_damage.rects();
    // The arrays lie one after another, each with its recorded stride. Two boxes with strides 12,
    // 8 and 4 take 144, 96 and 48 bytes, at offsets 0, 144 and 240.
    size_t vertexBytes = 0;
    size_t slotOffset[3] = {};
    for (int slot = 0; slot < 3; ++slot) {
        if (!command.arrays[slot].enabled) continue;
        slotOffset[slot] = vertexBytes;
        vertexBytes += m_boxPick.size() * QuadVertices * size_t(command.arrays[slot].stride);
    }
    m_quadBytes.resize(vertexBytes);
    size_t vertex = 0;
    for (size_t box : m_boxPick) {
        const PixelRect& r = boxes[box];
        const float left = float(r.x), top = float(r.y);
        const float right = float(r.right()), bottom = float(r.bottom());
        const float places[QuadVertices][2] = {{left, top}, {right, top},    {right, bottom},
                                               {left, top}, {right, bottom}, {left, bottom}};
        for (const auto& place : places) {
            float w[3];
            weights(place[0], place[1], w);
            for (int slot = 0; slot < 3; ++slot) {
                const FrameRecorder::Array& array = command.arrays[slot];
                if (!array.enabled) continue;
                uint8_t* to = m_quadBytes.data() + slotOffset[slot] + vertex * size_t(array.stride);
                // Positions are interpolated too, in the shader's input coordinates, so the
                // recorded matrix still applies and carries them to the box's corners.
                if (array.type == GL_FLOAT && slot != 2) {
                    float values[4];
                    for (int k = 0; k < array.components; ++k) values[k] = interpolate(slot, k, w);
                    std::memcpy(to, values, sizeof(float) * size_t(array.components));
                } else {
                    std::memcpy(
                        to, frame.at(array.offset) + size_t(command.first) * size_t(array.stride),
                        size_t(array.stride));
                }
            }
            ++vertex;
        }
    }
    const uint8_t* sources[3] = {};
    for (int slot = 0; slot < 3; ++slot) {
        if (command.arrays[slot].enabled) sources[slot] = m_quadBytes.data() + slotOffset[slot];
    }
    pointAtRecorded(command, sources);
    pushOwnScissor(*this, command);
    ZEL_GL_CHECK(glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertex)));
    popOwnScissor(*this, command);
    return true;
}

// Expects one source for each enabled array, laid out with the recorded stride. With no array
// buffer bound, GL reads this memory only at the draw call, so it must not be resized or rewritten
// before then.
void Renderer::pointAtRecorded(const FrameRecorder::Command& command,
                               const uint8_t* const sources[3]) {
    for (GLuint slot = 0; slot < 3; ++slot) {
        const FrameRecorder::Array& array = command.arrays[slot];
        if (!array.enabled) continue;
        ZEL_GL_CHECK(glVertexAttribPointer(slot, array.components, array.type,
                                           array.normalized ? GL_TRUE : GL_FALSE, array.stride,
                                           sources[slot]));
        m_arrays[slot] = ArraySource{};  // the recorded copy is not the caller's
    }
#if ZEL_GL_CHECKS
    verifyCachedState();
#endif
}

// A null list, or one naming every quad, draws straight from the recording. A shorter list first
// gathers its part: whole vertices for plain arrays, only indices for indexed draws.
void Renderer::drawRecorded(const FrameRecorder& frame, const FrameRecorder::Command& command,
                            const std::vector<size_t>* quads) {
    int32_t first = command.first, count = command.count;
    const uint8_t* sources[3] = {};
    for (int slot = 0; slot < 3; ++slot) {
        if (command.arrays[slot].enabled) sources[slot] = frame.at(command.arrays[slot].offset);
    }
    if (quads && quads->size() < command.quadCount && !command.indexed) {
        size_t total = 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (sources[slot]) {
                total += quads->size() * QuadVertices * size_t(command.arrays[slot].stride);
            }
        }
        m_quadBytes.resize(total);
        size_t at = 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (!sources[slot]) continue;
            const size_t quadBytes = QuadVertices * size_t(command.arrays[slot].stride);
            // The copy starts at the command's first vertex, which is why first becomes 0
            // afterwards. With stride 8 a quad is 48 bytes, so quads 1 and 3 are read at 48 and
            // 144 and written at 0 and 48.
            const uint8_t* from =
                sources[slot] + size_t(first) * size_t(command.arrays[slot].stride);
            sources[slot] = m_quadBytes.data() + at;
            for (size_t q : *quads) {
                std::memcpy(m_quadBytes.data() + at, from + q * quadBytes, quadBytes);
                at += quadBytes;
            }
        }
        first = 0;
        count = int32_t(quads->size() * QuadVertices);
    }
    pointAtRecorded(command, sources);
    if (command.indexed && quads && quads->size() < command.quadCount) {
        // The picked quads' indices; the vertices they name stay where they are.
        const size_t size = command.indexType == GL_UNSIGNED_BYTE    ? 1
                            : command.indexType == GL_UNSIGNED_SHORT ? 2
                                                                     : 4;
        const uint8_t* from = frame.at(command.indicesOffset);
        m_indexBytes.resize(quads->size() * QuadVertices * size);
        uint8_t* to = m_indexBytes.data();
        for (size_t q : *quads) {
            std::memcpy(to, from + q * QuadVertices * size, QuadVertices * size);
            to += QuadVertices * size;
        }
        ZEL_GL_CHECK(glDrawElements(command.mode, GLsizei(quads->size() * QuadVertices),
                                    command.indexType, m_indexBytes.data()));
    } else if (command.indexed) {
        ZEL_GL_CHECK(glDrawElements(command.mode, command.count, command.indexType,
                                    frame.at(command.indicesOffset)));
    } else {
        ZEL_GL_CHECK(glDrawArrays(command.mode, first, count));
    }
}

}  // namespace zel
