// The headless runner's options: the input is split at zero bytes into argv[1..].

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tools/zel-run/RunOptions.h"

// Parses each input as a command line and aborts when the outcome contradicts itself: success with
// an error text, failure without one, or accepted options outside their ranges.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"zel-run"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            // Pushed even when empty: the bytes a, 0, 0, b give "a", "" and "b".
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(char(data[i]));
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    // Pointers are taken only once args is complete, since growing it could move the strings.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    zelrun::RunOptions options;
    std::string error;
    // The count leaves out the closing null.
    bool ok = options.parse(int(args.size()), argv.data(), error);
    if (ok != error.empty()) std::abort();
    if (ok && !options.help) {
        // Accepted options describe a run that can be carried out.
        if (options.width <= 0 || options.height <= 0 || options.frames < 0 ||
            !(options.step > 0.0))
            std::abort();
        for (const auto& shot : options.shots)
            if (shot.frame < 1 || shot.path.empty()) std::abort();
    }
    return 0;
}
