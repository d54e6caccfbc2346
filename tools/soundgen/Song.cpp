// SPDX-License-Identifier: MIT
#include "Song.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

namespace soundgen {

float noteNumber(const char* name) {
    static const int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1.0f;
    int n = Steps[letter - 'A'];
    const char* p = name + 1;
    if (*p == '#') {
        ++n;
        ++p;
    } else if (*p == 'b') {
        --n;
        ++p;
    }
    char* end = nullptr;
    const long octave = std::strtol(p, &end, 10);
    if (end == p || *end != '\0') return -1.0f;
    return static_cast<float>(12 * (octave + 1) + n);
}

Chord chord(const char* root, std::initializer_list<const char*> tones) {
    Chord c{noteNumber(root), {}};
    for (const char* t : tones) c.tones.push_back(noteNumber(t));
    return c;
}

std::vector<Note> notes(const char* text, float beat) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto colon = token.find(':');
        const std::string name = token.substr(0, colon);
        const float beats =
            colon == std::string::npos ? 0.0f : std::strtof(token.c_str() + colon + 1, nullptr);
        const float midi = name == "r" ? 0.0f : noteNumber(name.c_str());
        if (beats <= 0.0f || midi < 0.0f) {
            throw std::invalid_argument("bad note \"" + token + "\" in \"" + text + "\"");
        }
        if (name != "r") out.push_back({beat, beats, midi});
        beat += beats;
    }
    return out;
}

void playTune(Audio& part, const Song& song, std::initializer_list<const char*> bars, int firstBar,
              float gate, float velocity, float pan, const Voice& voice) {
    int bar = firstBar;
    for (const char* text : bars) {
        for (const Note& n : notes(text, bar * 4.0f)) {
            playVoice(part, song.frame(n.beat), song.seconds(n.beats) * gate, n.midi, velocity, pan,
                      voice);
        }
        ++bar;
    }
}

Song::Song(float bpm, int bars)
    : m_bpm(bpm),
      m_bars(bars),
      m_frames(static_cast<size_t>(std::lround(bars * 4 * 60.0 / bpm * Rate))),
      m_dry(m_frames, true),
      m_reverb(m_frames, true),
      m_echo(m_frames, true) {}

long Song::frame(float beat) const { return std::lround(beat * 60.0 / m_bpm * Rate); }

void Song::mix(const Audio& part, float dry, float reverb, float echo) {
    for (size_t i = 0; i < m_frames; ++i) {
        const Stereo& s = part.at(i);
        m_dry.at(i).l += s.l * dry;
        m_dry.at(i).r += s.r * dry;
        m_reverb.at(i).l += s.l * reverb;
        m_reverb.at(i).r += s.r * reverb;
        m_echo.at(i).l += s.l * echo;
        m_echo.at(i).r += s.r * echo;
    }
}

namespace {

// One channel of a small Schroeder-Moorer reverb: eight damped combs in parallel, then four
// all-passes. It runs over the loop twice with its state carried on, and only the second pass
// is kept: that is the sound of the loop playing after itself, tail included.
class ReverbChannel {
  public:
    explicit ReverbChannel(int spread) {
        for (int len : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) {
            m_combs.push_back({std::vector<float>(len + spread, 0.0f), 0, 0.0f});
        }
        for (int len : {556, 441, 341, 225}) {
            m_allpasses.push_back({std::vector<float>(len + spread, 0.0f), 0, 0.0f});
        }
    }

    float process(float in) {
        float out = 0.0f;
        for (Line& c : m_combs) {
            const float y = c.buffer[c.pos];
            c.state = y * (1.0f - Damping) + c.state * Damping;
            c.buffer[c.pos] = in + c.state * Feedback;
            c.pos = (c.pos + 1) % c.buffer.size();
            out += y;
        }
        for (Line& a : m_allpasses) {
            const float y = a.buffer[a.pos];
            a.buffer[a.pos] = out + y * 0.5f;
            a.pos = (a.pos + 1) % a.buffer.size();
            out = y - out;
        }
        return out;
    }

  private:
    static constexpr float Feedback = 0.85f;
    static constexpr float Damping = 0.3f;
    struct Line {
        std::vector<float> buffer;
        size_t pos;
        float state;
    };
    std::vector<Line> m_combs, m_allpasses;
};

}  // namespace

Audio Song::master(float echoBeats, float echoFeedback, float peak) const {
    Audio out = m_dry;
    const size_t n = m_frames;

    ReverbChannel left(0), right(23);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const float in = (m_reverb.at(i).l + m_reverb.at(i).r) * 0.015f;
            const float l = left.process(in), r = right.process(in);
            if (pass == 1) {
                out.at(i).l += l;
                out.at(i).r += r;
            }
        }
    }

    // Ping-pong echo: y[i] = x[i] + feedback * (the other side's y one delay earlier), around
    // the loop; the second pass sees the echoes of the loop's end at its beginning.
    const size_t delay = static_cast<size_t>(frame(echoBeats));
    std::vector<Stereo> echo(n);
    for (int pass = 0; pass < 2; ++pass) {
        float toneL = 0.0f, toneR = 0.0f;  // a gentle low-pass in the feedback path
        for (size_t i = 0; i < n; ++i) {
            const Stereo& back = echo[(i + n - delay % n) % n];
            toneL += 0.35f * (back.r - toneL);
            toneR += 0.35f * (back.l - toneR);
            echo[i].l = m_echo.at(i).l * 0.7f + echoFeedback * toneL;
            echo[i].r = m_echo.at(i).r * 0.3f + echoFeedback * toneR;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const Stereo& e = echo[(i + n - delay % n) % n];  // the first repeat comes one delay late
        out.at(i).l += e.l;
        out.at(i).r += e.r;
    }

    // A soft knee keeps the loudest drum hits from standing out, then the level is set.
    for (size_t i = 0; i < n; ++i) {
        out.at(i).l = std::tanh(out.at(i).l);
        out.at(i).r = std::tanh(out.at(i).r);
    }
    const float loudest = out.peak();
    if (loudest > 0.0f) out.scale(peak / loudest);
    return out;
}

}  // namespace soundgen
