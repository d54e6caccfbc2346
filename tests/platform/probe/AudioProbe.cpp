// audio-probe [PATH...]: brings up the audio engine as the game does, prints the driver it runs
// on, then plays each PATH once and prints the identifier play returned. The audio tests run it
// in an environment of their choosing, because the engine is set up once per process.
#include "platform/AudioEngine.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto& engine = zel::platform::AudioEngine::instance();
    std::printf("driver %s\n", engine.driverName().c_str());
    for (int i = 1; i < argc; ++i) {
        std::printf("play %s %u\n", argv[i], engine.play(argv[i], false));
    }
    engine.stopAll();
    return 0;
}
