#pragma once

#include <cstdint>
#include <vector>

#include "zel/core/InternedString.h"
#include "zel/render/Material.h"

namespace zel {

// One linked vertex/fragment pair and which fixed attribute slots it reads.
struct ShaderProgram {
    InternedString vertexPath;
    InternedString fragmentPath;
    uint32_t program = 0;
    bool hasPosition = false;       // "Position" at 0
    bool hasSourceColor = false;    // "SourceColor" at 2
    bool hasTexCoordinate = false;  // "TexCoordinate" at 1

    // Uniform locations asked of GL so far, one entry per name (-1 for a name the program does
    // not declare): a program's locations never change after it is linked.
    struct UniformLocation {
        InternedString name;
        int32_t location;
    };
    std::vector<UniformLocation> uniformLocations;

    // The value of every uniform set through the renderer since the program was linked, by
    // location: what a recorded draw needs to be issued again (Renderer::setDamageTracking).
    struct UniformSet {
        int32_t location;
        UniformKind kind;
        float value[16];
    };
    std::vector<UniformSet> values;
    // The matrix uniform the vertex shader multiplies "Position" by, when its one assignment to
    // gl_Position is exactly that product (empty: the shader does something else, so where a
    // draw lands is not known).
    InternedString positionMatrix;
};

}  // namespace zel
