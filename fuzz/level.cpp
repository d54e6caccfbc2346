// Level files: the brick layout text, as the game reads assets/level_N.txt.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "game/board/LevelFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto bricks = bricks::parseLevel(text, "fuzz");
    if (bricks.size() > size) std::abort();  // at most one brick a character
    return 0;
}
