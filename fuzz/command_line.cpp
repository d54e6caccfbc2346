// The game's command line (the window size and "fullscreen" pieces).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/CommandLine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zel::platform::StartupSettings settings = zel::platform::parseCommandLine(text);
    // Whatever the text, the window the game asks for has a usable size.
    if (settings.width <= 0 || settings.height <= 0) std::abort();
    return 0;
}
