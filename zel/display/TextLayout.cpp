#include "zel/display/TextLayout.h"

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

// How many leading bytes of a word that is too wide for the line go on it: characters are taken
// while the piece taken so far measures less than width. At least one character (or, before an
// invalid byte, one byte) is taken, so the wrapping always moves on.
size_t breakWord(ITextFont& font, std::string_view word, float width) {
    if (word.empty()) return 0;
    const std::vector<std::string> characters = splitCharacters(std::string(word), false);
    std::string piece;
    float measured = 0.0f;
    for (const std::string& character : characters) {
        if (!(width > measured) || character.empty()) break;
        piece += character;
        measured = static_cast<float>(font.measureText(piece));
    }
    if (piece.empty()) {
        return characters.empty() || characters.front().empty() ? 1 : characters.front().size();
    }
    return piece.size();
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
        float lineWidth = measure(words[next]);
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
            const size_t taken = breakWord(font, text.substr(word.begin, word.end - word.begin), width);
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
    const bool wasEmpty = text.empty();
    std::vector<std::string> characters;
    std::string candidate;
    bool split = false;
    while (!text.empty()) {
        if (!split) {
            // Cut once; an invalid byte ends the characters (and the text) there.
            characters = splitCharacters(text, false);
            split = true;
            text = join(characters, "");
        }
        text.resize(text.size() - characters.back().size());
        characters.pop_back();
        candidate = text;
        candidate += "...";
        measured = font.measureText(candidate);
        if (!(static_cast<float>(measured) > width)) break;
    }
    if (!wasEmpty) text += "...";
    return measured;
}

}  // namespace zel
