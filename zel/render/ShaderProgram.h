#pragma once

#include <cstdint>
#include <string>

namespace zel {

// One linked vertex/fragment pair and which fixed attribute slots it reads.
struct ShaderProgram {
    std::string vertexPath;
    std::string fragmentPath;
    uint32_t program = 0;
    bool hasPosition = false;       // "Position" at 0
    bool hasSourceColor = false;    // "SourceColor" at 2
    bool hasTexCoordinate = false;  // "TexCoordinate" at 1
};

}  // namespace zel
