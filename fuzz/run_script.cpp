// The headless runner's script of window messages.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "tools/zel-run/RunScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zelrun::RunScript script;
    std::string error;
    bool ok = script.parse(text, error);
    if (ok != error.empty()) std::abort();  // a failure always says why, a success says nothing
    if (!ok && !script.entries().empty()) std::abort();  // nothing is kept from a bad script
    int previous = 0;
    for (const auto& entry : script.entries()) {
        if (entry.frame < 1 || entry.frame < previous) std::abort();
        previous = entry.frame;
    }
    if (!script.entries().empty()) script.messagesFor(script.entries().front().frame);
    return 0;
}
