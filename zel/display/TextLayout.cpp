#include "zel/display/TextLayout.h"

#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"

namespace zel {

namespace {

constexpr size_t None = std::string_view::npos;

// One piece between spaces, as split(text, ' ') cuts them: bytes [begin, end) of the text, and
// where its first line feed is (None when it has none). Consecutive words are one space apart in
// the text, so the words of a line joined with spaces are the text from the first one's begin
// to the last one's end.
struct Word {
    size_t begin, end, feed;
};

void splitWords(std::string_view text, std::vector<Word>& words) {
    size_t start = 0;
    size_t feed = None;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            words.push_back({start, i, feed});
            start = i + 1;
            feed = None;
        } else if (c == '\n' && feed == None) {
            feed = i;
        }
    }
    if (start < text.size()) words.push_back({start, text.size(), feed});
}

size_t nextFeed(std::string_view text, size_t begin, size_t end) {
    const size_t at = text.substr(begin, end - begin).find('\n');
    return at == None ? None : begin + at;
}

// The characters of a text as splitCharacters cuts them (an invalid sequence ends them), decoded
// only as far as a caller asks: breaking a long word looks at the characters of one line, not at
// the whole rest of the word each time.
class Characters {
  public:
    explicit Characters(std::string_view text) : m_text(text) {}

    // How many characters there are, up to count (fewer only at the text's end or an invalid
    // sequence, reported once as splitCharacters reports it).
    size_t reach(size_t count) {
        while (m_ends.size() < count && !m_stopped) {
            const size_t at = m_ends.empty() ? 0 : m_ends.back();
            if (at >= m_text.size()) {
                m_stopped = true;
                break;
            }
            int32_t length = 0;
            decodeUtf8Char(reinterpret_cast<const unsigned char*>(m_text.data()) + at,
                           m_text.size() - at, length);
            if (length == 0) {
                m_stopped = true;
                m_invalid = true;
                Log::print("Warning: %s contains invalid UTF-8 characters",
                           std::string(m_text).c_str());
                break;
            }
            m_ends.push_back(at + static_cast<size_t>(length));
        }
        return m_ends.size() < count ? m_ends.size() : count;
    }
    // Every character.
    size_t all() { return reach(std::string_view::npos); }
    // Bytes of the first count characters (count <= what reach gave).
    size_t bytes(size_t count) const { return count == 0 ? 0 : m_ends[count - 1]; }
    // Whether the characters end at an invalid sequence (known once reach got there).
    bool invalid() const { return m_invalid; }

  private:
    std::string_view m_text;
    std::vector<size_t> m_ends;  // byte end of each character decoded so far
    bool m_stopped = false;
    bool m_invalid = false;
};

// The smallest count in (low, high] for which done(count) holds, given that it does not hold at
// low and does at high; done must stay true once true.
template <typename Done>
size_t firstDone(size_t low, size_t high, Done done) {
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (done(middle)) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return high;
}

// How many leading bytes of a word that is too wide for the line go on it: characters are taken
// while the piece taken so far measures less than width. At least one character (or, before an
// invalid byte, one byte) is taken, so the wrapping always moves on. The piece is found by
// doubling and then halving its length (a longer piece never measures less), so a line costs a
// few measures of about its own length, whatever the length of the word.
size_t breakWord(ITextFont& font, std::string_view word, float width) {
    if (word.empty()) return 0;
    Characters characters(word);
    const auto full = [&](size_t count) {
        return !(width >
                 static_cast<float>(font.measureText(word.substr(0, characters.bytes(count)))));
    };
    size_t taken = 0;
    if (width > 0.0f && characters.reach(1) == 1) {
        size_t low = 0, high = 1;
        for (;;) {
            if (full(high)) {
                taken = firstDone(low, high, full);
                break;
            }
            const size_t available = characters.reach(high * 2);
            if (available == high) {
                taken = high;  // every character fits
                break;
            }
            low = high;
            high = available;
        }
    }
    if (taken == 0) {
        return characters.reach(1) == 0 ? 1 : characters.bytes(1);
    }
    return characters.bytes(taken);
}

// The measure of text when it is narrower than width; otherwise the measure of a piece of it
// that already is not (a longer piece never measures less). Longer and longer pieces are
// measured, so the rest of a word broken over many lines costs about one line each time, not
// its whole length.
float measureBelow(ITextFont& font, std::string_view text, float width) {
    for (size_t bytes = 64;; bytes *= 2) {
        if (bytes >= text.size()) return static_cast<float>(font.measureText(text));
        const auto measured = static_cast<float>(font.measureText(text.substr(0, bytes)));
        if (!(width > measured)) return measured;
    }
}

}  // namespace

std::vector<std::string> wrapText(ITextFont& font, std::string_view text, float width) {
    // Reused from call to call (main thread only, like the fonts).
    static thread_local std::vector<Word> words;
    words.clear();
    splitWords(text, words);
    const auto measure = [&font, text](const Word& word) {
        return static_cast<float>(font.measureText(text.substr(word.begin, word.end - word.begin)));
    };
    const float spaceWidth = static_cast<float>(font.measureText(" "));

    std::vector<std::string> lines;
    size_t next = 0;  // words[next] is the first word not yet placed
    while (next < words.size()) {
        const size_t lineBegin = words[next].begin;
        size_t lineEnd = lineBegin;
        bool placed = false;
        float lineWidth = measureBelow(
            font, text.substr(words[next].begin, words[next].end - words[next].begin), width);
        if (width > lineWidth) {
            while (next < words.size()) {
                Word& word = words[next];
                if (word.feed != None) {
                    // A line feed ends the line; the rest of the word starts the next one.
                    lineEnd = word.feed;
                    placed = true;
                    word.begin = word.feed + 1;
                    word.feed = nextFeed(text, word.begin, word.end);
                    break;
                }
                lineEnd = word.end;
                placed = true;
                ++next;
                if (next < words.size()) {
                    lineWidth = lineWidth + spaceWidth + measure(words[next]);
                    if (!(width > lineWidth)) break;
                }
            }
        }
        if (next < words.size() && !placed) {
            // The first word alone is at least as wide as the line: break it.
            Word& word = words[next];
            const size_t taken =
                breakWord(font, text.substr(word.begin, word.end - word.begin), width);
            lineEnd = word.begin + taken;
            if (word.begin + taken >= word.end) {
                ++next;  // nothing left of it: the next line starts with the next word
            } else {
                word.begin += taken;
                if (word.feed != None && word.feed < word.begin) {
                    word.feed = nextFeed(text, word.begin, word.end);
                }
            }
        }
        lines.emplace_back(text.substr(lineBegin, lineEnd - lineBegin));
    }
    return lines;
}

int32_t truncateText(ITextFont& font, std::string& text, float width) {
    int32_t measured = font.measureText(text);
    if (!(static_cast<float>(measured) > width)) return measured;
    if (text.empty()) return measured;
    // The longest piece of whole characters that fits with its "..." (characters end at an
    // invalid sequence, where the text is cut), or none. The text itself does not fit, so the
    // longest candidate is one character shorter, unless the characters stopped at an invalid
    // sequence. A longer piece never measures less, so halving finds it in a few measures.
    Characters characters(text);
    const size_t count = characters.all();
    const size_t longest = characters.invalid() ? count : count - 1;
    std::string candidate;
    const auto measure = [&](size_t n) {
        candidate.assign(text, 0, characters.bytes(n));
        candidate += "...";
        return font.measureText(candidate);
    };
    const auto tooWide = [&](size_t n) { return static_cast<float>(measure(n)) > width; };
    size_t kept = 0;
    if (!tooWide(longest)) {
        kept = longest;
    } else if (longest > 0 && !tooWide(0)) {
        // The last piece that fits: one less than the first that does not.
        kept = firstDone(0, longest, tooWide) - 1;
    }
    measured = measure(kept);
    text.resize(characters.bytes(kept));
    text += "...";
    return measured;
}

}  // namespace zel
