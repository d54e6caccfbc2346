#pragma once
// The one audio engine of the process: music and sound effects over SDL2_mixer.
//
//     AudioEngine::instance().stopAll();
//     AudioEngine::instance().play("assets/music/660835_Drifter.mp3", true);   // music, looping
//     AudioEngine::instance().play("assets/sound/Blip.wav", false);            // effect, once
//
// Main thread only. Paths are relative to the working directory. MP3 files stream as music, other
// files (WAV) are decoded once and kept; a second MP3 that starts while another one streams is
// decoded whole, so different paths always sound together. Playing a path that still sounds
// restarts it from its beginning. Nothing here reports a failure: with no audio device the engine
// runs on SDL's silent "dummy" driver, and a missing or unplayable file stays silent.

#include <cstdint>
#include <memory>
#include <string>

namespace zel::platform {

class AudioEngine {
  public:
    // Created on first use and never destroyed before the process ends (the mixer's thread may
    // still be running while static objects are torn down).
    static AudioEngine& instance();

    // Plays the file from its beginning, repeating without end when `loop` is true. Returns an
    // identifier, non-zero when the file sounds (nothing in the game uses it).
    uint32_t play(const std::string& path, bool loop);

    // Silences everything that is playing.
    void stopAll();

    // The SDL audio driver the mixer runs on ("dummy" without a device, "disk" when the
    // environment asks for it), or "" when no driver at all could be opened and the engine is mute.
    std::string driverName() const;

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

  private:
    AudioEngine();
    ~AudioEngine();

    struct Mixer;
    std::unique_ptr<Mixer> m_mixer;
};

}  // namespace zel::platform
