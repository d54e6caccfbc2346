#pragma once
// Throwaway shader files for tests that need programs the asset tree does not have. Every call
// writes a new file (the renderer caches by path for the whole process, so a name is never
// reused, not even under --gtest_repeat). The folder goes at the process's exit.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace rendertest {

inline const std::string& shaderDir() {
    struct Folder {
        std::string path;
        pid_t owner = getpid();
        Folder() {
            char pattern[] = "/tmp/zel-render-XXXXXX";
            if (mkdtemp(pattern)) path = pattern;
        }
        ~Folder() {
            // A forked child that returns through exit must not remove its parent's folder.
            std::error_code ignored;
            if (!path.empty() && getpid() == owner) std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    static const std::string dir = folder.path.empty() ? std::string("/tmp") : folder.path;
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
