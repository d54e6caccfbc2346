#pragma once

#include <cstdint>
#include <vector>

#include "zel/core/InternedString.h"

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
};

}  // namespace zel
