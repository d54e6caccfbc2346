#include "zel/display/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/display/FixedFont.h"

namespace {

using displaytest::FixedFont;
using Lines = std::vector<std::string>;

// Advances: 10 a character, 5 a space, 50 for "M", 0 for a line feed.
struct WrapCase {
    const char* name;
    float width;
    std::string text;
    Lines lines;
};

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, Lines) {
    FixedFont font;
    const WrapCase& c = GetParam();
    EXPECT_EQ(zel::wrapText(font, c.text, c.width), c.lines);
}

const float NotANumber = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    TextLayout, WrapCases,
    ::testing::Values(
        // Words of 40, 40 and 40 with a space of 5: 40 + 5 + 40 = 85 is below 100, 130 is not.
        WrapCase{"TwoWordsThenOne", 100, "aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
        WrapCase{"BelowMeansStrictly", 85, "aaaa bbbb cccc", {"aaaa", "bbbb", "cccc"}},
        WrapCase{"FitsOnOneLine", 200, "aaaa bbbb cccc", {"aaaa bbbb cccc"}},
        // A line feed inside a word ends the line there; the rest starts the next line.
        WrapCase{"LineFeedInsideAWord", 100, "aaaa bb\ncc dddd", {"aaaa bb", "cc dddd"}},
        WrapCase{"EmptyLineBetweenTwoFeeds", 100, "ab\n\ncd", {"ab", "", "cd"}},
        // A word wider than the line is broken where it stops fitting: characters are taken
        // while the piece so far is narrower than the line.
        WrapCase{"OverlongWordBroken", 25, "abcdefgh", {"abc", "def", "gh"}},
        WrapCase{"OverlongWordThenWords", 35, "abcdefgh ij", {"abcd", "efgh", "ij"}},
        // A break that uses the whole word leaves no empty word to start the next line.
        WrapCase{"BreakUsesTheWholeWord", 35, "abcd efg", {"abcd", "efg"}},
        WrapCase{"TwoSpacesKeepAnEmptyWord", 100, "a  b", {"a  b"}},
        WrapCase{"TrailingSpaceGivesNoWord", 100, "ab ", {"ab"}},
        WrapCase{"EmptyText", 100, "", {}},
        WrapCase{"MultiByteCharactersStayWhole",
                 25,
                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                 {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        // No width to wrap into: one character a line, and the wrapping ends.
        WrapCase{"ZeroWidth", 0, "ab cd", {"a", "b", "c", "d"}},
        WrapCase{"NegativeWidth", -20, "ab", {"a", "b"}},
        WrapCase{"NotANumberWidth", NotANumber, "ab", {"a", "b"}},
        WrapCase{"ZeroWidthEmptyWords", 0, " a", {"", "a"}},
        // An invalid byte stops a break; with no width it goes alone, so the wrapping moves on.
        WrapCase{"InvalidByteInABrokenWord",
                 15,
                 "a\xFF\xFF"
                 "b",
                 {"a",
                  "\xFF\xFF"
                  "b"}},
        WrapCase{"InvalidByteAtZeroWidth",
                 0,
                 "\xFF"
                 "a",
                 {"\xFF", "a"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

struct TruncateCase {
    const char* name;
    float width;
    std::string text;
    std::string shortened;
    int32_t measured;
};

class TruncateCases : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(TruncateCases, ShortenedText) {
    FixedFont font;
    const TruncateCase& c = GetParam();
    std::string text = c.text;
    EXPECT_EQ(zel::truncateText(font, text, c.width), c.measured);
    EXPECT_EQ(text, c.shortened);
}

INSTANTIATE_TEST_SUITE_P(
    TextLayout, TruncateCases,
    ::testing::Values(
        TruncateCase{"FitsExactly", 100, "aaaaaaaaaa", "aaaaaaaaaa", 100},
        // 130 in 100: characters come off until the rest and "..." measure at most 100.
        TruncateCase{"OneThirtyInOneHundred", 100, "aaaaaaaaaaaaa", "aaaaaaa...", 100},
        TruncateCase{"LastWordSpaceKept", 60, "ab cdef", "ab ...", 55},
        // One character that fits only as "...".
        TruncateCase{"OneWideCharacter", 40, "M", "...", 30},
        TruncateCase{"NothingFitsWithDots", 10, "abc", "...", 30},
        TruncateCase{"MultiByteCharactersComeOffWhole", 40,
                     "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9...", 40},
        // An invalid byte ends the characters: the text is cut before it.
        TruncateCase{"InvalidByteCutsThere", 60,
                     "abcd\xFF"
                     "efghij",
                     "abc...", 60}),
    [](const ::testing::TestParamInfo<TruncateCase>& info) { return info.param.name; });

// Layout reads a text a few times over, not once per line or per character: a 1 MB text box and
// a 9 MB single line each took minutes when the rest of a word was split again for every line
// and a line was shortened one character at a time.
TEST(TextLayout, LongTextsAreMeasuredAFewTimesOverNotOncePerLine) {
    std::string words;
    while (words.size() < (1u << 20)) words += "lorem ipsum\ndolor sit amet ";
    const std::string oneWord(9u << 20, 'a');
    struct Case {
        const char* name;
        const std::string& text;
        bool wrap;
        size_t lines;  // wrapped lines expected, or the truncated length
    } cases[] = {
        // "lorem ipsum", then "dolor sit amet lorem ipsum" a line, then "dolor sit amet".
        {"1 MB of words and line feeds", words, true, words.size() / 27 + 1},
        {"9 MB in one word", oneWord, true, oneWord.size() / 30 + 1},
        {"9 MB on one line", oneWord, false, 29 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedFont font;
        if (c.wrap) {
            // 300 pixels: a broken word takes 30 characters of 10 a line (the 30th fills it).
            EXPECT_EQ(zel::wrapText(font, c.text, 300).size(), c.lines);
        } else {
            // 320 pixels: 29 characters and "..." of 30.
            std::string text = c.text;
            EXPECT_EQ(zel::truncateText(font, text, 320), 320);
            EXPECT_EQ(text.size(), c.lines);
        }
        EXPECT_LT(font.measuredBytes, 64 * c.text.size());
    }
}

}  // namespace
