// SPDX-License-Identifier: MIT
// The instruments: band-limited oscillators through a resonant filter with envelopes, an FM
// bell, and synthesised drums. Each call mixes one note or hit into an Audio at a frame.
#pragma once

#include "Audio.h"

#include <cstdint>

namespace soundgen {

float midiHz(float midi);

// Attack, decay and release in seconds, sustain as a level; the note is held `held` seconds.
struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float level(float t, float held) const;
    float length(float held) const { return held + release; }
};

enum class Wave { Sine, Triangle, Saw, Square };

// A subtractive voice: two detuned oscillators (and a sine an octave down), a low-pass filter
// whose cutoff follows its own envelope, and an amplitude envelope.
struct Voice {
    Wave wave = Wave::Saw;
    float detuneCents = 0.0f;    // second oscillator, 0 for one oscillator
    float subOctave = 0.0f;      // level of the sine an octave below
    float pulseWidth = 0.5f;     // for Square
    float cutoff = 2000.0f;      // Hz at rest
    float cutoffPeak = 2000.0f;  // Hz at the top of the filter envelope
    float cutoffDecay = 0.2f;    // seconds for the filter to fall back to rest
    float resonance = 0.7f;      // filter Q
    float vibratoCents = 0.0f;   // 5 Hz vibrato depth, fading in over the first half second
    float glideFrom = 0.0f;      // semitones the pitch slides from in the first 30 ms
    Envelope amp;
};

void playVoice(Audio& out, long start, float held, float midi, float velocity, float pan,
               const Voice& voice);

// A struck bell or chime: FM with a modulator at `ratio` times the pitch, brightness decaying
// faster than the tone. `decay` is the time to fall by 60 dB.
void playBell(Audio& out, long start, float midi, float velocity, float pan, float decay,
              float ratio = 3.5f, float brightness = 1.5f);

// Drums. Noise is drawn from a generator seeded by the start frame, so every render is the same.
void playKick(Audio& out, long start, float velocity, float punch = 1.0f);
void playSnare(Audio& out, long start, float velocity, float pan = 0.0f);
void playHat(Audio& out, long start, float velocity, bool open, float pan = 0.0f);
void playShaker(Audio& out, long start, float velocity, float pan = 0.0f);

// A resonant state-variable filter (topology-preserving transform, stable at any cutoff).
class Filter {
  public:
    void set(float cutoffHz, float q);
    float low(float in);   // the low-pass output of the sample
    float high(float in);  // the high-pass output of the sample
    float band(float in);

  private:
    void tick(float in);
    float m_a1 = 0.0f, m_a2 = 0.0f, m_a3 = 0.0f, m_k = 1.0f;
    float m_ic1 = 0.0f, m_ic2 = 0.0f;
    float m_low = 0.0f, m_band = 0.0f, m_in = 0.0f;
};

// Deterministic white noise in [-1, 1].
class Noise {
  public:
    explicit Noise(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    float next();

  private:
    uint32_t m_state;
};

}  // namespace soundgen
