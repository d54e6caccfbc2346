// SPDX-License-Identifier: MIT
#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "WavHeader.h"

namespace soundgen {

// Sums voices into float stereo frames and writes them out as 16-bit PCM. Nothing limits the sums
// while mixing, so samples may pass 1.0. Callers can read peak() and pass scale() a matching
// factor before writeWav(), which clips whatever is still too loud.
Audio::Audio(size_t frames, bool circular) : m_frames(frames), m_circular(circular) {}

void Audio::add(long at, float value, float pan) {
    const long n = static_cast<long>(m_frames.size());
    if (m_circular) {
        // Needs at least one frame. The remainder keeps a negative sign: with 100 frames, -130
        // becomes -30, then 70.
        at %= n;
        if (at < 0) at += n;
    } else if (at < 0 || at >= n) {
        return;
    }
    // Constant-power pan.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // The root of two restores unity at the centre: 0.7071 * 1.4142 = 1. Hard left gives 1.414 and
    // 0.
    m_frames[at].l += value * std::cos(angle) * 1.41421356f;
    m_frames[at].r += value * std::sin(angle) * 1.41421356f;
}

float Audio::peak() const {
    float p = 0.0f;
    for (const Stereo& s : m_frames) p = std::max({p, std::fabs(s.l), std::fabs(s.r)});
    return p;
}

void Audio::scale(float factor) {
    for (Stereo& s : m_frames) {
        s.l *= factor;
        s.r *= factor;
    }
}

bool Audio::writeWav(const std::string& path) const {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // An error here is ignored, since opening the file then fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    const uint32_t data = static_cast<uint32_t>(m_frames.size() * 4);
    soundgen::writeWavHeader(out, Rate, data);
    std::vector<int16_t> pcm(m_frames.size() * 2);
    auto quantise = [](float v) {
        // Clamping first keeps the result within -32767 to 32767, so loud samples flatten instead
        // of wrapping.
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    for (size_t i = 0; i < m_frames.size(); ++i) {
        pcm[2 * i] = quantise(m_frames[i].l);
        pcm[2 * i + 1] = quantise(m_frames[i].r);
    }
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(data));
    if (!out) {
        std::fprintf(stderr, "%s: write failed\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace soundgen
