// SPDX-License-Identifier: MIT
// The sound effects: a short bright blip for every bounce, a rising chime for a caught powerup,
// a metal knock for a tough brick that holds and a high ring for steel. Each starts at once (no
// silence before the sound) and ends at exactly zero.
#include "Pieces.h"
#include "Synth.h"

#include <algorithm>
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

namespace soundgen {

namespace {

// The last `seconds` fade to exactly nothing, so the effect ends in silence whatever rings.
void fadeOut(Audio& out, float seconds) {
    const size_t n = std::min(out.frames(), static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        Stereo& s = out.at(out.frames() - 1 - i);
        s.l *= g;
        s.r *= g;
    }
}

}  // namespace

Audio makeClank() {
    // A tough brick that holds: a low, inharmonic metal knock (two bells at non-integer ratios)
    // over a short burst of band-passed noise; about 0.25 s.
    Audio out(static_cast<size_t>(0.25f * Rate), false);
    playBell(out, 0, 52.0f, 0.9f, -0.1f, 0.09f, 1.41f, 2.5f);
    playBell(out, 0, 59.0f, 0.6f, 0.1f, 0.06f, 2.76f, 2.0f);
    Noise noise(18u);
    Filter band;
    band.set(1800.0f, 2.0f);
    const long burst = static_cast<long>(0.03f * Rate);
    for (long i = 0; i < burst; ++i) {
        const float env = 1.0f - static_cast<float>(i) / static_cast<float>(burst);
        out.add(i, 0.8f * env * band.band(noise.next()));
    }
    fadeOut(out, 0.04f);
    out.scale(0.5f / out.peak());
    return out;
}

Audio makeTing() {
    // Steel that no ball breaks: a high, hard ring with a bright inharmonic partial; 0.35 s.
    Audio out(static_cast<size_t>(0.35f * Rate), false);
    playBell(out, 0, 88.0f, 0.8f, 0.0f, 0.16f, 2.76f, 1.8f);
    playBell(out, 0, 95.0f, 0.35f, 0.2f, 0.1f, 5.4f, 1.0f);
    fadeOut(out, 0.05f);
    out.scale(0.45f / out.peak());
    return out;
}

}  // namespace soundgen
