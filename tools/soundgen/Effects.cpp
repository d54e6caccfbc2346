// SPDX-License-Identifier: MIT
// The two sound effects: a short bright blip for every bounce and a rising chime for a caught
// powerup. Both start at once (no silence before the sound) and end at exactly zero.
#include "Pieces.h"
#include "Synth.h"

#include <cmath>

namespace soundgen {

Audio makeBlip() {
    // A G6 square through a bright filter with a 2-semitone drop into the note, over a sine an
    // octave up for sparkle; about 90 ms.
    Audio out(static_cast<size_t>(0.1f * Rate), false);
    Voice tone;
    tone.wave = Wave::Square;
    tone.pulseWidth = 0.35f;
    tone.cutoff = 3500.0f;
    tone.cutoffPeak = 9000.0f;
    tone.cutoffDecay = 0.03f;
    tone.glideFrom = 2.0f;
    tone.amp = {0.001f, 0.025f, 0.0f, 0.06f};
    playVoice(out, 0, 0.03f, 91.0f, 0.6f, 0.0f, tone);
    playBell(out, 0, 103.0f, 0.25f, 0.0f, 0.08f, 1.0f, 0.4f);
    out.scale(0.5f / out.peak());
    return out;
}

Audio makePowerup() {
    // C major arpeggio up two octaves, each note a harmonic chime, over a soft upward sweep.
    Audio out(static_cast<size_t>(1.0f * Rate), false);
    const float chime[] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f, 91.0f};
    for (int k = 0; k < 6; ++k) {
        const long at = static_cast<long>(k * 0.055f * Rate);
        const float pan = -0.4f + 0.16f * k;
        playBell(out, at, chime[k], 0.3f + 0.04f * k, pan, 0.85f - 0.05f * k, 2.0f, 1.2f);
        playBell(out, at, chime[k] + 12.0f, 0.08f, -pan, 0.3f, 3.0f, 0.5f);
    }
    const long sweep = static_cast<long>(0.35f * Rate);
    float phase = 0.0f;
    for (long i = 0; i < sweep; ++i) {
        const float t = static_cast<float>(i) / sweep;
        phase = std::fmod(phase + midiHz(72.0f + 24.0f * t) / Rate, 1.0f);
        const float env = std::sin(3.14159265f * t);
        out.add(i, 0.08f * env * std::sin(2.0f * 3.14159265f * phase));
    }
    out.scale(0.5f / out.peak());
    return out;
}

}  // namespace soundgen
