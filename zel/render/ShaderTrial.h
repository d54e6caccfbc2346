#pragma once
// A shader's source compiled once, only to learn whether it compiles and what the driver says
// about it; the shader is deleted again. Live reload asks this before it rebuilds the programs
// from a changed file, and the content check before it reports a file's errors by line.
// Needs a current GL context.

#include <string>

namespace zel {

struct ShaderTrial {
    bool compiled = false;
    std::string log;  // the driver's info log, lines like "0:LINE(COLUMN): error: TEXT"
};

[[nodiscard]] ShaderTrial compileShaderTrial(const std::string& source, bool vertex);

}  // namespace zel
