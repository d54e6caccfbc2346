#pragma once
// Throwaway shader files for tests that need programs the asset tree does not have. Every call
// writes a new file (the renderer caches by path for the whole process, so a name is never
// reused, not even under --gtest_repeat), in the test process's own folder, which goes at exit.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TestHome.h"

namespace rendertest {

inline const std::string& shaderDir() {
    static const std::string dir = [] {
        const std::string home = testsupport::testHome();
        std::string pattern = (home.empty() ? std::string("/tmp") : home) + "/shaders-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

inline std::string writeShader(const std::string& stem, const std::string& source) {
    static int serial = 0;
    const std::string path = shaderDir() + "/" + stem + "-" + std::to_string(++serial);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(source.data(), 1, source.size(), f);
        std::fclose(f);
    }
    return path;
}

// A vertex shader that reads only Position: the SourceColor and TexCoordinate slots stay unused.
inline const char* positionOnlyVertex() {
    return "attribute vec4 Position;\n"
           "uniform mat4 Projection;\n"
           "void main() { gl_Position = Projection * Position; }\n";
}

inline const char* solidFragment() {
    return "precision mediump float;\n"
           "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n";
}

}  // namespace rendertest
