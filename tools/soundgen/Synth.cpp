// SPDX-License-Identifier: MIT
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Renders notes and drum hits one sample at a time and adds them to an Audio from frame `start`
// onwards. Every play function fixes its length in frames first, then runs a loop that advances
// phases, shapes the result with an envelope and adds it to the output. Phases are counted in
// cycles and wrapped into [0, 1), so they keep their precision on long notes. Oscillators, filters
// and noise generators live in locals, so nothing carries over from one note to the next except
// the sum in the Audio.
constexpr float Pi = 3.14159265f;
constexpr float Dt = 1.0f / Rate;

// PolyBLEP: removes the aliasing of a hard edge at phase 0 (t in [0, 1), dt = step).
float blep(float t, float dt) {
    // Just after the wrap the correction climbs from -1 to 0, and just before it from 0 to 1.
    // Subtracted from a saw, it brings both sides of the jump to 0: -1 - (-1) after the wrap and 1
    // - 1 before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float oscillator(Wave wave, float phase, float dt, float width) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * Pi * phase);
        case Wave::Triangle:
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has corners but no jump, so
            // it takes no blep.
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Saw:
            return 2.0f * phase - 1.0f - blep(phase, dt);
        case Wave::Square: {
            float v = phase < width ? 1.0f : -1.0f;
            v += blep(phase, dt);
            // The falling edge sits at phase `width`, so the phase is shifted to read 0 there. The
            // added 1 keeps the argument from going negative, as fmod would then return a negative
            // result.
            v -= blep(std::fmod(phase + 1.0f - width, 1.0f), dt);
            return v;
        }
    }
    return 0.0f;
}

// A one-millisecond fade-in for struck sounds: their attack stays sharp, without a jump from
// silence to full level in one sample (which is a click, above all at the loop point).
float onset(float t) { return std::min(t / 0.001f, 1.0f); }

}  // namespace

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 Hz. Fractional notes work too.
float midiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

float Envelope::level(float t, float held) const {
    auto before = [&](float time) {
        // With an attack of 0 this test fails for any time from 0 up, so the division by zero is
        // not reached.
        if (time < attack) return time / attack;
        const float d = (time - attack) / std::max(decay, 1e-4f);
        // After `decay` seconds about 2% of the way down to sustain is left: exp(-4) is 0.018, so
        // a sustain of 0.7 has reached about 0.705.
        return sustain + (1.0f - sustain) * std::exp(-4.0f * d);
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return before(t);
    // The release starts from the level at `held`, not from sustain. A note with a 5 ms attack let
    // go after 2.5 ms falls from 0.5, without a jump.
    const float r = (t - held) / std::max(release, 1e-4f);
    if (r >= 1.0f) return 0.0f;
    // Exponential fall that reaches exactly zero at the end of the release.
    return before(held) * (std::exp(-5.0f * r) - std::exp(-5.0f)) / (1.0f - std::exp(-5.0f));
}

void Filter::set(float cutoffHz, float q) {
    // The upper clamp keeps the tangent's argument below a quarter turn, where it would blow up.
    // Only coefficients change here, so the cutoff can move during a note while the filter's
    // memory carries on.
    const float g = std::tan(Pi * std::clamp(cutoffHz, 20.0f, Rate * 0.45f) / Rate);
    m_k = 1.0f / std::max(q, 0.1f);
    m_a1 = 1.0f / (1.0f + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

// Advances the filter by one sample, so call just one of low, high or band per input sample; a
// second call would step the memory twice.
void Filter::tick(float in) {
    const float v3 = in - m_ic2;
    const float v1 = m_a1 * m_ic1 + m_a2 * v3;
    const float v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.0f * v1 - m_ic1;
    m_ic2 = 2.0f * v2 - m_ic2;
    m_low = v2;
    m_band = v1;
    m_in = in;
}

float Filter::low(float in) {
    tick(in);
    return m_low;
}

float Filter::high(float in) {
    tick(in);
    return m_in - m_k * m_band - m_low;
}

float Filter::band(float in) {
    tick(in);
    return m_band;
}

float Noise::next() {
    // The three shifts must keep this order and these distances to give the same sequence for a
    // seed.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Uses the low 24 bits, which a float holds exactly: 0 maps to -1 and 0x7fffff to 0.
    return (m_state & 0xffffff) / float(0x7fffff) - 1.0f;
}

void playVoice(Audio& out, long start, float held, float midi, float velocity, float pan,
               const Voice& v) {
    const long frames = static_cast<long>(v.amp.length(held) * Rate) + 1;
    const float hz = midiHz(midi);
    const float detune = std::pow(2.0f, v.detuneCents / 1200.0f);
    Filter filter;
    float p1 = 0.0f, p2 = 0.37f, p3 = 0.0f;
    for (long i = 0; i < frames; ++i) {
        const float t = i * Dt;
        float cents = v.vibratoCents * std::min(t * 2.0f, 1.0f) * std::sin(2.0f * Pi * 5.0f * t);
        // Falls linearly to 0 over 30 ms: a glideFrom of -12 starts an octave low and is 6
        // semitones low at 15 ms.
        float semis = v.glideFrom * std::max(0.0f, 1.0f - t / 0.03f);
        const float f = hz * std::pow(2.0f, (cents / 100.0f + semis) / 12.0f);
        const float dt1 = f * Dt, dt2 = f * detune * Dt;
        float s = oscillator(v.wave, p1, dt1, v.pulseWidth);
        // Averaging keeps two oscillators about as loud as one; the sine below is added on top of
        // that.
        if (v.detuneCents != 0.0f) s = 0.5f * (s + oscillator(v.wave, p2, dt2, v.pulseWidth));
        s += v.subOctave * std::sin(2.0f * Pi * p3);
        p1 = std::fmod(p1 + dt1, 1.0f);
        p2 = std::fmod(p2 + dt2, 1.0f);
        p3 = std::fmod(p3 + 0.5f * dt1, 1.0f);
        // The exp and tan are costly, so the cutoff is renewed once in 16 frames. Frame 0 is among
        // them, which gives the filter its coefficients before its first sample.
        if ((i & 15) == 0) {
            const float sweep = std::exp(-t / std::max(v.cutoffDecay, 1e-3f));
            filter.set(v.cutoff + (v.cutoffPeak - v.cutoff) * sweep, v.resonance);
        }
        out.add(start + i, filter.low(s) * v.amp.level(t, held) * velocity, pan);
    }
}

void playBell(Audio& out, long start, float midi, float velocity, float pan, float decay,
              float ratio, float brightness) {
    const float hz = midiHz(midi);
    const long frames = static_cast<long>(decay * Rate);
    float pc = 0.0f, pm = 0.0f;
    for (long i = 0; i < frames; ++i) {
        const float t = i * Dt;
        // exp(-6.9) is about 0.001, the 60 dB fall reached at `decay`. A decay of 0 gives no
        // frames, so the division never runs.
        const float env = std::exp(-6.9f * t / decay) * std::min(t / 0.002f, 1.0f);
        const float fade = 1.0f - static_cast<float>(i) / frames;  // ends at exactly zero
        const float index = brightness * std::exp(-14.0f * t / decay);
        const float s = std::sin(2.0f * Pi * pc + index * std::sin(2.0f * Pi * pm));
        pc = std::fmod(pc + hz * Dt, 1.0f);
        pm = std::fmod(pm + hz * ratio * Dt, 1.0f);
        out.add(start + i, s * env * fade * velocity, pan);
    }
}

void playKick(Audio& out, long start, float velocity, float punch) {
    const long frames = static_cast<long>(0.45f * Rate);
    float phase = 0.0f;
    for (long i = 0; i < frames; ++i) {
        const float t = i * Dt;
        const float f = 45.0f + 110.0f * punch * std::exp(-t / 0.035f);
        // The phase is accumulated because the pitch moves: with punch 1 it drops from 155 Hz
        // towards 45 Hz, and sin of f times t would bend it wrongly.
        phase = std::fmod(phase + f * Dt, 1.0f);
        const float env = std::exp(-t / 0.16f) * (1.0f - static_cast<float>(i) / frames) * onset(t);
        const float click = 0.3f * punch * std::exp(-t / 0.003f);
        out.add(start + i, (std::sin(2.0f * Pi * phase) + click) * env * velocity);
    }
}

void playSnare(Audio& out, long start, float velocity, float pan) {
    const long frames = static_cast<long>(0.3f * Rate);
    // Each noise drum adds its own offset to the start frame, so a snare, hat and shaker on the
    // same frame draw different noise.
    Noise noise(static_cast<uint32_t>(start) + 11u);
    Filter band;
    band.set(2200.0f, 0.8f);
    float phase = 0.0f;
    for (long i = 0; i < frames; ++i) {
        const float t = i * Dt;
        const float fade = 1.0f - static_cast<float>(i) / frames;
        phase = std::fmod(phase + (185.0f + 40.0f * std::exp(-t / 0.01f)) * Dt, 1.0f);
        const float tone = 0.55f * std::sin(2.0f * Pi * phase) * std::exp(-t / 0.04f);
        const float rattle = 0.9f * band.band(noise.next()) * std::exp(-t / 0.07f) +
                             0.2f * noise.next() * std::exp(-t / 0.02f);
        out.add(start + i, (tone + rattle) * fade * onset(t) * velocity, pan);
    }
}

void playHat(Audio& out, long start, float velocity, bool open, float pan) {
    const float length = open ? 0.35f : 0.08f;
    const long frames = static_cast<long>(length * Rate);
    Noise noise(static_cast<uint32_t>(start) + 29u);
    Filter high;
    high.set(7500.0f, 0.7f);
    // The decay is still at about 2% when an open hat's 0.35 s run out, so `fade` takes it down
    // the rest of the way.
    const float tau = open ? 0.09f : 0.018f;
    for (long i = 0; i < frames; ++i) {
        const float t = i * Dt;
        const float fade = 1.0f - static_cast<float>(i) / frames;
        out.add(start + i,
                high.high(noise.next()) * std::exp(-t / tau) * fade * onset(t) * velocity, pan);
    }
}

void playShaker(Audio& out, long start, float velocity, float pan) {
    const long frames = static_cast<long>(0.09f * Rate);
    Noise noise(static_cast<uint32_t>(start) + 47u);
    Filter band;
    band.set(6000.0f, 1.2f);
    for (long i = 0; i < frames; ++i) {
        const float t = i * Dt;
        // The 20 ms rise replaces the sharp onset of the other drums; the envelope peaks at its
        // end, at about 0.4.
        const float env = std::min(t / 0.02f, 1.0f) * std::exp(-t / 0.03f) *
                          (1.0f - static_cast<float>(i) / frames);
        out.add(start + i, band.band(noise.next()) * env * velocity, pan);
    }
}

}  // namespace soundgen
