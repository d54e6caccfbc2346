// SPDX-License-Identifier: MIT
// A looping piece of music: its tempo and length, notes written as text, parts mixed with a
// reverb and an echo that ring over the loop point, so the end runs into the beginning.
#pragma once

#include "Audio.h"
#include "Synth.h"

#include <initializer_list>
#include <vector>

namespace soundgen {

struct Note {
    float beat;   // start, in beats from the beginning of the piece
    float beats;  // length held
    float midi;   // pitch as a MIDI note number
};

// "C4" is MIDI 60; sharps as "C#4", flats as "Bb3".
float noteNumber(const char* name);

// A chord of a piece: the bass note and the tones that pads and arpeggios play, as MIDI numbers.
struct Chord {
    float root;
    std::vector<float> tones;
};

// A chord from note names, e.g. chord("A1", {"A3", "C4", "E4"}).
Chord chord(const char* root, std::initializer_list<const char*> tones);

// Notes from text such as "E5:1.5 r:.5 C#5:2" (note or rest "r", then ':' and beats), placed
// one after another from `beat`. A bad token ends the program with a message: the pieces are
// written in code, so this is a programming error.
std::vector<Note> notes(const char* text, float beat);

class Song {
  public:
    Song(float bpm, int bars);  // four beats a bar

    long frame(float beat) const;
    float seconds(float beats) const { return beats * 60.0f / m_bpm; }
    int bars() const { return m_bars; }

    // A silent part as long as the piece, wrapping at the loop point.
    Audio part() const { return Audio(m_frames, true); }

    // Adds a part to the mix: `dry` straight, `reverb` and `echo` into those effects.
    void mix(const Audio& part, float dry, float reverb, float echo);

    // The finished loop: effects applied around the loop, peak set to `peak`.
    Audio master(float echoBeats, float echoFeedback, float peak) const;

  private:
    float m_bpm;
    int m_bars;
    size_t m_frames;
    Audio m_dry, m_reverb, m_echo;
};

// Plays a tune written one bar a string (as notes() reads them) from bar `firstBar` on, each
// note sounding for `gate` of its length, with one voice, velocity and pan.
void playTune(Audio& part, const Song& song, std::initializer_list<const char*> bars, int firstBar,
              float gate, float velocity, float pan, const Voice& voice);

}  // namespace soundgen
