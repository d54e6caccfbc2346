// SPDX-License-Identifier: MIT
// "Bleep", the game music: 128 beats a minute in A minor, twenty-four bars (45 seconds).
// Bars 1-4 beat and bass, 5-8 add a sixteenth arpeggio, 9-16 the bleeping lead, 17-20 a
// lighter break on other chords with a chime line, 21-24 everything again; a snare fill ends
// every eighth bar and the last bar runs back into the first.
#include "Pieces.h"
#include "Song.h"
#include "Synth.h"

namespace soundgen {

Audio makeBleep() {
    Song song(128.0f, 24);
    const Chord am = chord("A1", {"A3", "C4", "E4"});
    const Chord f = chord("F1", {"F3", "A3", "C4"});
    const Chord c = chord("C2", {"G3", "C4", "E4"});
    const Chord g = chord("G1", {"G3", "B3", "D4"});
    const Chord dm = chord("D2", {"F3", "A3", "D4"});
    std::vector<Chord> bars;
    for (int k = 0; k < 4; ++k) bars.insert(bars.end(), {am, f, c, g});
    bars.insert(bars.end(), {dm, f, am, g});
    bars.insert(bars.end(), {am, f, c, g});
    auto isBreak = [](int bar) { return bar >= 16 && bar < 20; };

    Voice bassVoice;
    bassVoice.wave = Wave::Saw;
    bassVoice.subOctave = 0.4f;
    bassVoice.cutoff = 380.0f;
    bassVoice.cutoffPeak = 2200.0f;
    bassVoice.cutoffDecay = 0.09f;
    bassVoice.resonance = 1.6f;
    bassVoice.amp = {0.003f, 0.15f, 0.6f, 0.05f};

    Voice arpVoice;
    arpVoice.wave = Wave::Square;
    arpVoice.pulseWidth = 0.25f;
    arpVoice.cutoff = 1800.0f;
    arpVoice.cutoffPeak = 5000.0f;
    arpVoice.cutoffDecay = 0.05f;
    arpVoice.amp = {0.002f, 0.07f, 0.0f, 0.05f};

    Voice leadVoice;
    leadVoice.wave = Wave::Square;
    leadVoice.detuneCents = 7.0f;
    leadVoice.cutoff = 2600.0f;
    leadVoice.cutoffPeak = 6000.0f;
    leadVoice.cutoffDecay = 0.12f;
    leadVoice.vibratoCents = 12.0f;
    leadVoice.glideFrom = -1.0f;
    leadVoice.amp = {0.005f, 0.2f, 0.55f, 0.12f};

    Voice padVoice;
    padVoice.wave = Wave::Saw;
    padVoice.detuneCents = 14.0f;
    padVoice.cutoff = 1100.0f;
    padVoice.cutoffPeak = 1100.0f;
    padVoice.amp = {0.3f, 0.5f, 0.8f, 0.5f};

    Audio drums = song.part(), bass = song.part(), arp = song.part(), lead = song.part(),
          pads = song.part(), chimes = song.part();
    for (int b = 0; b < 24; ++b) {
        const Chord& ch = bars[b];
        const float beat = b * 4.0f;
        const bool fill = b % 8 == 7;
        const bool brk = isBreak(b);
        for (size_t k = 0; k < ch.tones.size(); ++k) {
            playVoice(pads, song.frame(beat), song.seconds(3.8f), ch.tones[k], brk ? 0.05f : 0.03f,
                      -0.5f + 0.5f * k, padVoice);
        }
        // Drums: four on the floor, snare on two and four, hats on the eighths between.
        for (int q = 0; q < 4; ++q) {
            if (!brk || q % 2 == 0) playKick(drums, song.frame(beat + q), brk ? 0.5f : 0.85f);
            playHat(drums, song.frame(beat + q + 0.5f), q == 3 ? 0.16f : 0.12f, q == 3, 0.3f);
            playHat(drums, song.frame(beat + q + 0.25f), 0.04f, false, -0.3f);
            playHat(drums, song.frame(beat + q + 0.75f), 0.04f, false, -0.3f);
        }
        if (!fill) {
            playSnare(drums, song.frame(beat + 1.0f), 0.35f);
            playSnare(drums, song.frame(beat + 3.0f), 0.35f);
        } else {
            playSnare(drums, song.frame(beat + 1.0f), 0.35f);
            for (int s = 0; s < 8; ++s) {  // sixteenths over the last two beats, growing
                playSnare(drums, song.frame(beat + 2.0f + s * 0.25f), 0.12f + 0.03f * s,
                          s % 2 ? 0.25f : -0.25f);
            }
        }
        // Bass: eighths on the root with an octave jump on the off-beats; the break holds it.
        if (brk) {
            playVoice(bass, song.frame(beat), song.seconds(3.5f), ch.root + 12.0f, 0.25f, 0.0f,
                      bassVoice);
        } else {
            for (int e = 0; e < 8; ++e) {
                const float note = ch.root + (e % 4 == 3 ? 12.0f : 0.0f);
                playVoice(bass, song.frame(beat + e * 0.5f), song.seconds(0.35f), note,
                          e % 2 ? 0.2f : 0.25f, 0.0f, bassVoice);
            }
        }
        // Sixteenth arpeggio across two octaves of the chord from bar 5.
        if (b >= 4) {
            static const int Order[16] = {0, 1, 2, 3, 4, 5, 4, 3, 1, 2, 3, 4, 5, 4, 2, 1};
            for (int s = 0; s < 16; ++s) {
                const int i = Order[s];
                const float note = ch.tones[i % 3] + 12.0f * (i / 3) + 12.0f;
                playVoice(arp, song.frame(beat + s * 0.25f), song.seconds(0.12f), note,
                          s % 4 == 0 ? 0.09f : 0.06f, s % 2 ? 0.4f : -0.4f, arpVoice);
            }
        }
    }

    playTune(lead, song,
             {
                 "E5:.75 A5:.75 C6:.5 B5:.5 A5:.5 E5:1",  // Am
                 "F5:.75 A5:.75 C6:.5 D6:.5 C6:.5 A5:1",  // F
                 "G5:.75 C6:.75 E6:.5 D6:.5 C6:.5 G5:1",  // C
                 "D6:1 B5:1 G5:1 r:1",                    // G
                 "E5:.75 A5:.75 C6:.5 B5:.5 A5:.5 E5:1",  // Am
                 "F5:.75 A5:.75 C6:.5 D6:.5 C6:.5 A5:1",  // F
                 "E6:.75 D6:.75 C6:.5 B5:.5 C6:.5 E6:1",  // C
                 "D6:1.5 B5:.5 G5:1 r:1",                 // G
             },
             8, 0.85f, 0.13f, 0.0f, leadVoice);
    // The lead's return after the break.
    playTune(lead, song,
             {"E5:.75 A5:.75 C6:.5 B5:.5 A5:.5 E5:1", "F5:.75 A5:.75 C6:.5 D6:.5 C6:.5 A5:1",
              "G5:.75 C6:.75 E6:.5 D6:.5 C6:.5 G5:1", "D6:.5 E6:.5 D6:.5 B5:.5 G5:1 E5:1"},
             20, 0.85f, 0.13f, 0.0f, leadVoice);
    // The break's chime line over Dm F Am G.
    static const char* Chime[] = {"D6:1.5 F6:.5 A6:2", "C6:1.5 A5:.5 F6:2", "E6:1.5 C6:.5 A5:2",
                                  "B5:1 D6:1 G6:2"};
    for (int k = 0; k < 4; ++k) {
        for (const Note& n : notes(Chime[k], (16 + k) * 4.0f)) {
            playBell(chimes, song.frame(n.beat), n.midi, 0.12f, 0.2f, 1.6f, 3.5f, 1.4f);
        }
    }

    song.mix(drums, 1.0f, 0.12f, 0.0f);
    song.mix(bass, 1.0f, 0.0f, 0.0f);
    song.mix(arp, 0.7f, 0.3f, 0.3f);
    song.mix(lead, 0.9f, 0.35f, 0.3f);
    song.mix(pads, 1.0f, 0.5f, 0.0f);
    song.mix(chimes, 0.8f, 0.6f, 0.4f);
    return song.master(0.75f, 0.35f, 0.6f);
}

}  // namespace soundgen
