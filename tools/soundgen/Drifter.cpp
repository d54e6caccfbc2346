// SPDX-License-Identifier: MIT
// "Drifter", the menu music: 76 beats a minute in D major, sixteen bars (about 50 seconds).
// Warm pads and a round bass from the first bar with a shaker; from bar 5 a soft half-time beat,
// chiming arpeggios and a sung melody with echoes. The last chord leads back into the first.
#include "Pieces.h"
#include "Song.h"
#include "Synth.h"

namespace soundgen {

Audio makeDrifter() {
    Song song(76.0f, 16);
    const Chord gmaj7 = chord("G2", {"G3", "B3", "D4", "F#4"});
    const Chord fsm7 = chord("F#2", {"F#3", "A3", "C#4", "E4"});
    const Chord em9 = chord("E2", {"E3", "G3", "B3", "D4", "F#4"});
    const Chord a7sus = chord("A2", {"A3", "D4", "E4", "G4"});
    const Chord bm7 = chord("B1", {"B3", "D4", "F#4", "A4"});
    const Chord aadd9 = chord("A2", {"A3", "C#4", "E4", "B4"});
    const Chord bars[16] = {gmaj7, fsm7, em9, a7sus, gmaj7, fsm7, em9, a7sus,
                            gmaj7, fsm7, bm7, aadd9, gmaj7, fsm7, em9, a7sus};

    Voice padVoice;
    padVoice.wave = Wave::Saw;
    padVoice.detuneCents = 11.0f;
    padVoice.cutoff = 850.0f;
    padVoice.cutoffPeak = 1500.0f;
    padVoice.cutoffDecay = 2.0f;
    padVoice.resonance = 0.6f;
    padVoice.amp = {0.9f, 1.5f, 0.8f, 1.6f};

    Voice bassVoice;
    bassVoice.wave = Wave::Triangle;
    bassVoice.subOctave = 0.0f;
    bassVoice.cutoff = 500.0f;
    bassVoice.cutoffPeak = 900.0f;
    bassVoice.cutoffDecay = 0.15f;
    bassVoice.amp = {0.01f, 0.4f, 0.7f, 0.25f};

    Voice singVoice;
    singVoice.wave = Wave::Triangle;
    singVoice.detuneCents = 4.0f;
    singVoice.cutoff = 2400.0f;
    singVoice.cutoffPeak = 3200.0f;
    singVoice.cutoffDecay = 0.3f;
    singVoice.vibratoCents = 14.0f;
    singVoice.amp = {0.04f, 0.3f, 0.75f, 0.45f};

    Audio pads = song.part(), bass = song.part(), bells = song.part(), lead = song.part(),
          drums = song.part();
    for (int b = 0; b < 16; ++b) {
        const Chord& c = bars[b];
        const float beat = b * 4.0f;
        for (size_t k = 0; k < c.tones.size(); ++k) {
            const float pan = -0.6f + 1.2f * k / (c.tones.size() - 1);
            playVoice(pads, song.frame(beat), song.seconds(4.0f), c.tones[k], 0.055f, pan,
                      padVoice);
        }
        playVoice(bass, song.frame(beat), song.seconds(2.4f), c.root, 0.24f, 0.0f, bassVoice);
        playVoice(bass, song.frame(beat + 2.5f), song.seconds(1.3f), c.root + 12.0f, 0.16f, 0.0f,
                  bassVoice);
        // Shaker eighths, the off-beats stronger.
        for (int e = 0; e < 8; ++e) {
            playShaker(drums, song.frame(beat + e * 0.5f), e % 2 ? 0.10f : 0.05f, 0.35f);
        }
        if (b >= 4) {
            playKick(drums, song.frame(beat), 0.55f, 0.6f);
            playKick(drums, song.frame(beat + 2.5f), 0.35f, 0.6f);
            playSnare(drums, song.frame(beat + 2.0f), 0.16f, -0.1f);
            // Chiming eighths over the chord, an octave up, rising and falling.
            static const int Order[8] = {0, 1, 2, 3, 2, 1, 3, 2};
            for (int e = 0; e < 8; ++e) {
                const float tone = c.tones[Order[e] % c.tones.size()] + 12.0f;
                playBell(bells, song.frame(beat + e * 0.5f), tone, e % 4 == 0 ? 0.07f : 0.05f,
                         e % 2 ? 0.5f : -0.5f, 1.4f, 3.0f, 1.1f);
            }
        }
    }

    // The sung melody, bars 5 to 16.
    playTune(lead, song,
             {"F#5:1.5 E5:.5 D5:1 B4:1", "C#5:1.5 A4:.5 E5:2", "D5:1 B4:1 G5:1.5 F#5:.5",
              "E5:3 r:1", "B5:1.5 A5:.5 F#5:1 D5:1", "E5:1.5 C#5:.5 A4:2",
              "D5:1 F#5:1 A5:1.5 F#5:.5", "E5:4", "r:1 D5:.5 E5:.5 F#5:1 A5:1",
              "A5:1.5 E5:.5 C#5:2", "B4:1 D5:1 E5:1 F#5:1", "E5:2 D5:1 r:1"},
             4, 0.92f, 0.16f, 0.1f, singVoice);

    song.mix(pads, 1.0f, 0.6f, 0.0f);
    song.mix(bass, 1.0f, 0.1f, 0.0f);
    song.mix(bells, 0.8f, 0.5f, 0.35f);
    song.mix(lead, 0.9f, 0.5f, 0.4f);
    song.mix(drums, 1.0f, 0.25f, 0.0f);
    return song.master(0.75f, 0.38f, 0.55f);
}

}  // namespace soundgen
