#include "platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if ZEL_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "zel/core/File.h"
#include "zel/core/Log.h"

namespace zel::platform {

namespace {

// The mix the device plays: CD rate, 16-bit stereo, 1024-frame buffers (23 ms, short enough
// that an effect starts with the frame that asked for it).
constexpr int Frequency = 44100;
constexpr int Channels = 2;
constexpr int BufferFrames = 1024;
// Mixing channels for effects; doubled when every one is busy, up to the limit.
constexpr int FirstChannelCount = 16;
constexpr int MostChannels = 256;

bool isMp3(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".mp3";
}

#if ZEL_HAVE_ALSA
// SDL probes ALSA first; on a machine without a sound card alsa-lib prints a screenful of
// "cannot find card" lines on standard error before SDL moves on. A missing device is not an
// error for the game, so alsa-lib's own messages are dropped.
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format change allowed: SDL converts to the device, and the mix is always the same.
    if (Mix_OpenAudioDevice(Frequency, AUDIO_S16SYS, Channels, BufferFrames, nullptr, 0) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// A sound file's bytes through the file layer (a regular file, within the cap for sounds). A
// missing sound is quiet, as it always was here: the caller only learns it does not play.
bool soundBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    if (::access(path.c_str(), F_OK) != 0) return false;
    zel::File file(path, false);
    if (!file.open("rb", false)) return false;
    const int64_t size = file.size();
    const bool fits =
        size > 0 && size <= INT32_MAX && zel::withinCap(path, size, zel::FileCap::Sound);
    if (fits) {
        bytes.resize(static_cast<size_t>(size));
        bytes.resize(static_cast<size_t>(std::max<int64_t>(file.read(bytes.data(), size), 0)));
    }
    file.close();
    return !bytes.empty();
}

}  // namespace

struct AudioEngine::Mixer {
    bool open = false;
    std::string driver;
    uint32_t nextId = 1;
    // Decoded files and opened streams, by path, kept for the run. Failures are not kept, so
    // a file that appears later can still be played.
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    // A music stream decodes from its file's bytes as it plays, so they are kept with it.
    std::unordered_map<std::string, std::vector<uint8_t>> streamBytes;
    std::unordered_map<std::string, Mix_Music*> streams;
    // The channel each path last started on; it may since have been given to another path.
    std::unordered_map<std::string, int> channelOf;
    std::string streamPath;  // the path the music stream last started

    Mix_Chunk* chunk(const std::string& path) {
        auto it = chunks.find(path);
        if (it != chunks.end()) return it->second;
        // Read through the file layer (regular files only, bounded), then decoded from memory;
        // this also decodes MP3 whole.
        std::vector<uint8_t> bytes;
        if (!soundBytes(path, bytes)) return nullptr;
        SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* loaded = memory ? Mix_LoadWAV_RW(memory, 1) : nullptr;
        if (loaded) chunks.emplace(path, loaded);
        return loaded;
    }

    Mix_Music* stream(const std::string& path) {
        auto it = streams.find(path);
        if (it != streams.end()) return it->second;
        std::vector<uint8_t> bytes;
        if (!soundBytes(path, bytes)) return nullptr;
        SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Music* loaded = memory ? Mix_LoadMUS_RW(memory, 1) : nullptr;
        if (loaded) {
            // The vector's heap block does not move when the vector is moved into the map.
            streamBytes[path] = std::move(bytes);
            streams.emplace(path, loaded);
        }
        return loaded;
    }

    // The channel on which `path` still sounds, or -1.
    int soundingChannel(const std::string& path) {
        auto it = channelOf.find(path);
        auto known = chunks.find(path);
        if (it == channelOf.end() || known == chunks.end()) return -1;
        const int channel = it->second;
        return Mix_Playing(channel) && Mix_GetChunk(channel) == known->second ? channel : -1;
    }

    bool playStream(const std::string& path, bool loop) {
        Mix_Music* music = stream(path);
        if (!music) return false;
        // The same path decoded as an effect must not sound twice.
        const int channel = soundingChannel(path);
        if (channel >= 0) Mix_HaltChannel(channel);
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) return false;  // replaces the stream
        streamPath = path;
        return true;
    }

    bool playChunk(const std::string& path, bool loop) {
        Mix_Chunk* sound = chunk(path);
        if (!sound) return false;
        // On its own channel again when it still sounds there: that restarts it.
        int channel = Mix_PlayChannel(soundingChannel(path), sound, loop ? -1 : 0);
        while (channel < 0) {
            const int count = Mix_AllocateChannels(-1);
            if (count >= MostChannels) return false;
            Mix_AllocateChannels(std::min(count * 2, MostChannels));
            channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
        }
        channelOf[path] = channel;
        return true;
    }
};

AudioEngine& AudioEngine::instance() {
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

AudioEngine::AudioEngine() : m_mixer(std::make_unique<Mixer>()) {
    // SDL's event subsystem, which audio brings up, would otherwise turn Ctrl-C and SIGTERM into
    // SDL events that nothing reads, and the process would no longer stop on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#if ZEL_HAVE_ALSA
    snd_lib_error_set_handler(dropAlsaMessage);
#endif
    Mixer& m = *m_mixer;
    m.open = openDevice();
    if (!m.open) {
        // No device (or the driver named by SDL_AUDIODRIVER is not there): SDL does not fall
        // back by itself, so run on the silent driver; the override beats the environment.
        // The player hears nothing, so the log says why, once.
        std::string why = SDL_GetError();
        if (why.empty()) why = "no audio device";
        if (const char* asked = std::getenv("SDL_AUDIODRIVER"); asked && *asked) {
            why += std::string("; SDL_AUDIODRIVER=") + asked;
        }
        Log::print("No sound: the game plays silently (%s)", why.c_str());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m.open = openDevice();
    }
    if (!m.open) return;  // mute: every call does nothing
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(FirstChannelCount);
    const char* driver = SDL_GetCurrentAudioDriver();
    m.driver = driver ? driver : "";
}

AudioEngine::~AudioEngine() = default;

uint32_t AudioEngine::play(const std::string& path, bool loop) {
    Mixer& m = *m_mixer;
    if (!m.open) return 0;
    bool started;
    if (isMp3(path) && (path == m.streamPath || !Mix_PlayingMusic())) {
        started = m.playStream(path, loop);
    } else {
        // Effects, and a second MP3 while another one streams: decoded whole onto a channel.
        started = m.playChunk(path, loop);
    }
    if (!started) return 0;
    if (m.nextId == 0) m.nextId = 1;  // 0 means "not playing"
    return m.nextId++;
}

void AudioEngine::stopAll() {
    if (!m_mixer->open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

std::string AudioEngine::driverName() const { return m_mixer->driver; }

}  // namespace zel::platform
