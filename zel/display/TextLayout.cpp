#include "zel/display/TextLayout.h"

#include "zel/core/StringUtils.h"

namespace zel {

namespace {

// The pieces between spaces, as split(text, ' ') cuts them, as views into text.
void splitWords(std::string_view text, std::vector<std::string_view>& words) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t space = text.find(' ', start);
        if (space == std::string_view::npos) {
            words.push_back(text.substr(start));
            break;
        }
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
}

// How many leading bytes of a word that is too wide for the line go on it: characters are taken
// while the piece taken so far measures less than width. At least one character (or, before an
// invalid byte, one byte) is taken, so the wrapping always moves on.
size_t breakWord(ITextFont& font, std::string_view word, float width) {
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
    std::vector<std::string_view> words;
    splitWords(text, words);
    const auto measure = [&font](std::string_view piece) {
        return static_cast<float>(font.measureText(piece));
    };
    const float spaceWidth = measure(" ");

    std::vector<std::string> lines;
    std::vector<std::string_view> lineWords;
    size_t next = 0;  // words[next] is the first word not yet placed
    while (next < words.size()) {
        lineWords.clear();
        float lineWidth = measure(words[next]);
        if (width > lineWidth) {
            while (next < words.size()) {
                std::string_view& word = words[next];
                const size_t feed = word.find('\n');
                if (feed != std::string_view::npos) {
                    lineWords.push_back(word.substr(0, feed));
                    word = word.substr(feed + 1);
                    break;
                }
                lineWords.push_back(word);
                ++next;
                if (next < words.size()) {
                    lineWidth = lineWidth + spaceWidth + measure(words[next]);
                    if (!(width > lineWidth)) break;
                }
            }
        }
        if (next < words.size() && lineWords.empty()) {
            // The first word alone is at least as wide as the line: break it.
            std::string_view& word = words[next];
            const size_t taken = breakWord(font, word, width);
            lineWords.push_back(word.substr(0, taken));
            if (taken >= word.size()) {
                ++next;  // nothing left of it: the next line starts with the next word
            } else {
                word = word.substr(taken);
            }
        }
        std::string line;
        for (size_t i = 0; i < lineWords.size(); ++i) {
            if (i > 0) line += ' ';
            line += lineWords[i];
        }
        lines.push_back(std::move(line));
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
