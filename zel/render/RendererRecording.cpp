// The renderer's partial redraws (Renderer::setDamageTracking): recording the window's draws of a
// frame, comparing them with the frame before and issuing them again, clipped to what changed.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "zel/core/Assert.h"
#include "zel/render/GlCheck.h"
#include "zel/render/Renderer.h"

namespace zel {

namespace {

// Turns a window frame into a list of commands that stand on their own, then draws it at the end.
// issueClear and recordDraw append commands with copies of the vertices, indices and uniforms, the
// window pixels each may touch, and a hash of what decides its look. finishRecording compares the
// list with the previous frame's, collects the differences in m_damage and starts the replay. Two
// recorders take turns as current and previous frame. beginFrame has to start the recording before
// draws arrive.
int32_t bytesPerComponent(uint32_t type) { return type == GL_FLOAT ? 4 : 1; }

// Clips the command to a scissor box, given as glScissor takes it (origin bottom-left).
void scissorTo(FrameRecorder::Command& command, int32_t x, int32_t y, int32_t width,
               int32_t height) {
    command.scissored = true;
    command.scissor[0] = x;
    command.scissor[1] = y;
    command.scissor[2] = width;
    command.scissor[3] = height;
}

// The window pixels the command's scissor box holds (origin top-left).
PixelRect scissorPixels(const FrameRecorder::Command& command, int32_t frameHeight) {
    // GL counts rows from the bottom, PixelRect from the top. In a frame 600 high, a box at y 100
    // with height 50 starts at row 600 - 100 - 50 = 450.
    return PixelRect{command.scissor[0], frameHeight - command.scissor[1] - command.scissor[3],
                     command.scissor[2], command.scissor[3]};
}

}  // namespace

// A change of setting starts from nothing: both recorded frames and the gathered picture rows are
// dropped, and the next recording counts as changed all over. Recording itself begins at the next
// beginFrame.
void Renderer::setDamageTracking(bool on) {
    if (on == m_tracking) return;
    m_tracking = on;
    m_recording = false;
    m_wholeNext = true;
    m_pictureRows.clear();
    for (FrameRecorder& frame : m_frames) frame.clear();
}

// Gathers the rows until finishRecording hands them to the comparison and empties the list. They
// are ignored while tracking is off, since nothing would use them up.
void Renderer::windowPictureRowsChanged(uint32_t texture, int32_t firstRow, int32_t rowCount) {
    if (!m_tracking || texture == 0 || rowCount <= 0) return;
    m_pictureRows.push_back(FrameRecorder::PictureRows{texture, firstRow, rowCount});
}

// The colour is kept beside GL's own because a recorded clear is issued later, when another colour
// may be set: clearOutside sets black for its bars and then puts the usual colour back. Colours
// set past this method would not reach recorded clears.
void Renderer::setClearColor(float r, float g, float b, float a) {
    ZEL_GL_CHECK(glClearColor(r, g, b, a));
    m_clearColor[0] = r;
    m_clearColor[1] = g;
    m_clearColor[2] = b;
    m_clearColor[3] = a;
}

// Outside a recording the clear goes straight to GL and obeys the scissor test in force;
// wholeWindow is not looked at there, and beforeDraw turns the test off itself.
void Renderer::issueClear(uint32_t mask, bool wholeWindow) {
    if (!recordingWindow()) {
        ZEL_GL_CHECK(glClear(mask));
        return;
    }
    FrameRecorder& frame = recordingFrame();
    FrameRecorder::Command command;
    command.clear = true;
    command.clearMask = mask;
    std::copy(std::begin(m_clearColor), std::end(m_clearColor), command.clearColour);
    const PixelRect window{0, 0, frame.width, frame.height};
    command.bounds = window;
    if (!wholeWindow && !m_scissors.empty()) {
        const ScissorBox& box = m_scissors.back();
        scissorTo(command, box.x, box.y, box.width, box.height);
        // A scissor box may reach past the window, so it is cut to the pixels that exist.
        command.bounds = scissorPixels(command, frame.height).intersection(window);
    }
    uint64_t hash = hashBytes(HashSeed, &command.clearMask, sizeof command.clearMask);
    hash = hashBytes(hash, command.clearColour, sizeof command.clearColour);
    hash = hashBytes(hash, command.scissor, sizeof command.scissor);
    command.hash = hash;
    frame.commands.push_back(command);
}

// Copies all that the draw reads, since the caller's arrays and the renderer's state may change
// before the frame is replayed. A count of zero or less records nothing.
void Renderer::recordDraw(uint32_t mode, int32_t first, int32_t count, uint32_t indexType,
                          const void* indices) {
    if (count <= 0) return;
    FrameRecorder& frame = recordingFrame();
    // The list's size stands for not found, as no index can equal it.
    size_t programIndex = m_programs.size();
    for (size_t i = 0; i < m_programs.size(); ++i) {
        if (m_programs[i].program == m_currentProgram) programIndex = i;
    }
    if (!ZEL_VERIFY(programIndex < m_programs.size(), "a draw without a program of the renderer")) {
        return;
    }
    const ShaderProgram& program = m_programs[programIndex];
    FrameRecorder::Command command;
    command.programIndex = programIndex;
    command.program = program.program;
    command.blending = m_blending;
    command.blendSrc = m_blendSrc;
    command.blendDst = m_blendDst;
    command.texture = m_boundTexture == Unknown ? 0 : m_boundTexture;
    command.mode = mode;
    // An indexed draw reads its stored indices from their start, so it has no first vertex.
    command.first = indices ? 0 : first;
    command.count = count;

    // The vertices the draw reads: first + count, or up to the largest index.
    size_t vertices = size_t(first) + size_t(count);
    m_indexScratch.clear();
    if (indices) {
        command.indexed = true;
        command.indexType = indexType;
        const size_t indexBytes = indexType == GL_UNSIGNED_BYTE    ? 1
                                  : indexType == GL_UNSIGNED_SHORT ? 2
                                                                   : 4;
        command.indicesOffset = frame.store(indices, indexBytes * size_t(count));
        m_indexScratch.resize(size_t(count));
        const auto* raw = static_cast<const uint8_t*>(indices);
        // Indices of each width are widened to 32 bits, so the bounds and the hash below handle
        // one form. memcpy reads them without asking for alignment.
        for (size_t i = 0; i < size_t(count); ++i) {
            uint32_t index = 0;
            if (indexBytes == 1) {
                index = raw[i];
            } else if (indexBytes == 2) {
                uint16_t v;
                std::memcpy(&v, raw + 2 * i, 2);
                index = v;
            } else {
                std::memcpy(&index, raw + 4 * i, 4);
            }
            m_indexScratch[i] = index;
        }
        // Indices 0 1 2 2 1 3 need 3 + 1 = 4 vertices. Without indices, first 4 and count 6 give
        // 10: the leading four are copied too, so first still points at the right vertex in the
        // copy.
        vertices =
            m_indexScratch.empty()
                ? 0
                : size_t(*std::max_element(m_indexScratch.begin(), m_indexScratch.end())) + 1;
    }

    const bool wanted[3] = {program.hasPosition, program.hasTexCoordinate, program.hasSourceColor};
    for (int slot = 0; slot < 3; ++slot) {
        const ArraySource& source = m_arrays[slot];
        FrameRecorder::Array& array = command.arrays[slot];
        if (!wanted[slot] || !source.pointer) continue;
        array.enabled = true;
        array.components = source.components;
        array.type = source.type;
        array.normalized = source.normalized;
        // The copy is packed without gaps: two floats take 8 bytes, four unsigned bytes take 4. A
        // source stride of 0 means packed as well, as in GL.
        array.stride = source.components * bytesPerComponent(source.type);
        const size_t from = source.stride > 0 ? size_t(source.stride) : size_t(array.stride);
        array.offset = frame.reserve(size_t(array.stride) * vertices);
        uint8_t* to = frame.at(array.offset);
        const auto* in = static_cast<const uint8_t*>(source.pointer);
        if (from == size_t(array.stride)) {
            std::memcpy(to, in, size_t(array.stride) * vertices);
        } else {
            // Interleaved data is picked apart. With 12-byte positions in 24-byte vertices, vertex
            // 2 is read at byte 48 and written at byte 24, so the other attributes stay out of
            // this array and its hash.
            for (size_t v = 0; v < vertices; ++v) {
                std::memcpy(to + v * size_t(array.stride), in + v * from, size_t(array.stride));
            }
        }
    }

    // The values are copied for each draw because a later upload overwrites them in the program.
    // The command owns the run of uniformCount entries from uniformsFrom on.
    command.uniformsFrom = frame.uniforms.size();
    for (const ShaderProgram::UniformSet& set : program.values) {
        FrameRecorder::Uniform uniform;
        uniform.location = set.location;
        uniform.kind = set.kind;
        std::copy(std::begin(set.value), std::end(set.value), uniform.value);
        frame.uniforms.push_back(uniform);
    }
    command.uniformCount = frame.uniforms.size() - command.uniformsFrom;

    const PixelRect window{0, 0, frame.width, frame.height};
    if (!m_scissors.empty()) {
        const ScissorBox& box = m_scissors.back();
        scissorTo(command, box.x, box.y, box.width, box.height);
    }

    // Where it lands: through the matrix the vertex shader multiplies the position by.
    const float* matrix = nullptr;
    if (!program.positionMatrix.empty()) {
        for (const ShaderProgram::UniformLocation& known : program.uniformLocations) {
            if (!(known.name == program.positionMatrix)) continue;
            for (size_t i = 0; i < command.uniformCount; ++i) {
                const FrameRecorder::Uniform& u = frame.uniforms[command.uniformsFrom + i];
                if (u.location == known.location && u.kind == UniformKind::Matrix4) {
                    // Points into frame.uniforms, so nothing may be added to that list until the
                    // bounds and quads below are done.
                    matrix = u.value;
                    command.matrixUniform = int64_t(command.uniformsFrom + i);
                }
            }
        }
    }
    const FrameRecorder::Array& positions = command.arrays[0];
    // The whole window is the answer when the position cannot be worked out. Too large a box costs
    // some redrawing; too small a one would leave old pixels on screen.
    PixelRect bounds = window;
    if (matrix && positions.enabled && positions.type == GL_FLOAT) {
        // Indices count from the start of the array, while a plain draw begins at its first
        // vertex.
        const size_t first0 = indices ? 0 : size_t(first);
        bounds = windowBoundsOf(
            frame.at(positions.offset) + first0 * size_t(positions.stride), positions.components,
            positions.stride, indices ? m_indexScratch.data() : nullptr,
            indices ? m_indexScratch.size() : size_t(count), matrix, frame.width, frame.height);
    }
    if (command.scissored) {
        bounds = bounds.intersection(scissorPixels(command, frame.height));
    }
    command.bounds = bounds.intersection(window);
    // Quads of a triangle list, each with its own box: compared and issued one by one. Six
    // vertices a quad, or six indices (as text is drawn), each quad then compared with the rest
    // of its draw but issued on its own.
    constexpr int32_t QuadVertices = 6;
    // Twelve vertices make two quads, the second starting at vertex 6. A single quad is left out,
    // because the command's own box already describes it.
    if (matrix && positions.enabled && positions.type == GL_FLOAT && mode == GL_TRIANGLES &&
        count % QuadVertices == 0 && count > QuadVertices) {
        command.quadsFrom = frame.quadBounds.size();
        command.quadCount = size_t(count / QuadVertices);
        const uint8_t* data =
            frame.at(positions.offset) + (indices ? 0 : size_t(first) * size_t(positions.stride));
        for (size_t q = 0; q < command.quadCount; ++q) {
            // Indexed, the quad's six indices name vertices anywhere in the array; else they
            // are its own six vertices.
            const uint32_t* quadIndices =
                indices ? m_indexScratch.data() + q * QuadVertices : nullptr;
            const uint8_t* quadData =
                indices ? data : data + q * QuadVertices * size_t(positions.stride);
            const PixelRect box =
                windowBoundsOf(quadData, positions.components, positions.stride, quadIndices,
                               QuadVertices, matrix, frame.width, frame.height);
            // Cut to the command's bounds, so a quad does not claim pixels outside the scissor box
            // or the window.
            frame.quadBounds.push_back(box.intersection(command.bounds));
        }
    }

    // Shown over the whole window with texture coordinates 0..1: a window picture lies 1:1.
    const FrameRecorder::Array& uv = command.arrays[1];
    if (command.bounds == window && bounds.x <= 0 && bounds.y <= 0 && uv.enabled &&
        uv.type == GL_FLOAT && uv.components == 2 && vertices > 0) {
        // The lowest and highest coordinates start out reversed, so the first vertex replaces
        // both. Corners from 0,0 to 1,1 pass the test; a quad showing half of the picture, up to
        // 0.5, does not.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        const uint8_t* data = frame.at(uv.offset);
        for (size_t v = 0; v < vertices; ++v) {
            float st[2];
            std::memcpy(st, data + v * size_t(uv.stride), sizeof st);
            for (int k = 0; k < 2; ++k) {
                lo[k] = std::min(lo[k], st[k]);
                hi[k] = std::max(hi[k], st[k]);
            }
        }
        command.coversWindow = lo[0] == 0.0f && lo[1] == 0.0f && hi[0] == 1.0f && hi[1] == 1.0f;
    }

    // A texture can get new contents under the same name. With the version in the hash, the draw
    // then differs although nothing else did; a texture without an entry counts as version 0.
    uint32_t version = 0;
    for (const auto& [name, v] : m_textureVersions) {
        if (name == command.texture) version = v;
    }
    uint64_t hash = HashSeed;
    const uint32_t state[] = {command.program,
                              uint32_t(command.blending),
                              command.blendSrc,
                              command.blendDst,
                              command.texture,
                              version,
                              mode,
                              uint32_t(first),
                              indexType};
    hash = hashBytes(hash, state, sizeof state);
    hash = hashBytes(hash, command.scissor, sizeof command.scissor);
    for (size_t i = 0; i < command.uniformCount; ++i) {
        const FrameRecorder::Uniform& u = frame.uniforms[command.uniformsFrom + i];
        hash = hashBytes(hash, &u.location, sizeof u.location);
        hash = hashBytes(hash, u.value, sizeof u.value);
    }
    for (const FrameRecorder::Array& array : command.arrays) {
        if (!array.enabled) continue;
        const uint32_t layout[] = {uint32_t(array.components), array.type};
        hash = hashBytes(hash, layout, sizeof layout);
    }
    // Taken before the count, vertices and indices go in. Two draws with equal stateHash but
    // different hash share program, blending, texture, scissor and uniforms and differ in
    // geometry, as when a text grows from 18 to 24 vertices.
    const uint64_t stateHash = hash;
    hash = hashBytes(hash, &count, sizeof count);
    for (const FrameRecorder::Array& array : command.arrays) {
        if (!array.enabled) continue;
        // Compares bytes and not numbers, so even 0.0 against -0.0 counts as a change.
        hash = hashBytes(hash, frame.at(array.offset), size_t(array.stride) * vertices);
    }
    if (indices) {
        hash = hashBytes(hash, m_indexScratch.data(), m_indexScratch.size() * sizeof(uint32_t));
    }
    command.hash = hash;
    command.stateHash = stateHash;
    frame.commands.push_back(command);
}

// Ends the recording first, so that the frame is complete before it is compared and replayed. The
// damage is settled before the replay, which is clipped to it.
void Renderer::finishRecording() {
    m_recording = false;
    FrameRecorder& current = recordingFrame();
    FrameRecorder& previous = m_frames[1 - m_currentFrame];
    current.valid = true;
    m_damage.reset(current.width, current.height);
    // A comparison needs a complete previous frame of the same size, made in the same GL context,
    // since names and pixels from another one say nothing about this one. The first frame after
    // tracking is switched on has none and is drawn whole.
    if (m_wholeNext || !previous.valid || previous.width != current.width ||
        previous.height != current.height || previous.generation != current.generation) {
        m_damage.addWhole();
    } else {
        FrameRecorder::compare(previous, current, m_pictureRows, m_damage);
    }
    // Both have served this frame; kept, they would mark the same areas as changed again in the
    // next.
    m_wholeNext = false;
    m_pictureRows.clear();
    replayRecording();
    // Swaps the roles, 0 to 1 and back, only after the replay is done with the current frame. It
    // becomes the previous one, and the older recording is cleared and reused by the next
    // beginFrame that records.
    m_currentFrame = 1 - m_currentFrame;
}

}  // namespace zel
