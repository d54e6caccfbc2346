// SPDX-License-Identifier: MIT
// A stereo float recording at 44.1 kHz that voices are mixed into, and its WAV output.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

constexpr int Rate = 44100;

struct Stereo {
    float l = 0.0f, r = 0.0f;
};

class Audio {
  public:
    // `frames` long; with `circular` true, sound written past the end wraps to the beginning, so
    // a note or an echo that rings over the loop point is heard at the start of the next pass.
    Audio(size_t frames, bool circular);

    size_t frames() const { return m_frames.size(); }
    bool circular() const { return m_circular; }

    // Adds a mono sample at frame `at` (any index when circular), panned -1 (left) to 1 (right).
    void add(long at, float value, float pan = 0.0f);
    Stereo& at(size_t i) { return m_frames[i]; }
    const Stereo& at(size_t i) const { return m_frames[i]; }

    float peak() const;
    void scale(float factor);

    // Writes 16-bit stereo PCM, creating missing folders. False (with a message) on failure.
    bool writeWav(const std::string& path) const;

  private:
    std::vector<Stereo> m_frames;
    bool m_circular;
};

}  // namespace soundgen
