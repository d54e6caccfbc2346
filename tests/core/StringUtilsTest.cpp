/*
 * Pins how text is split, joined and decoded from UTF-8 and how XML attributes turn into numbers
 * and strings, malformed input included. Tables of inputs and expected results are looped over
 * inside the tests. The two readers of whole UTF-8 strings differ on bad bytes: splitCharacters
 * stops there and logs a warning, while decodeUtf8 skips them and goes on.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"

namespace {

using Pieces = std::vector<std::string>;

// A delimiter ends a piece rather than standing between two, so "a b " has no empty third piece
// while " a" begins with an empty one, and empty text gives no pieces.
TEST(StringUtilsTest, SplitReadsLikeSuccessiveLineReads) {
    struct {
        const char* text;
        char delimiter;
        Pieces expected;
    } cases[] = {
        {"a b c", ' ', {"a", "b", "c"}},
        {"a  b", ' ', {"a", "", "b"}},
        {"a b ", ' ', {"a", "b"}},
        {" a", ' ', {"", "a"}},
        {"", ' ', {}},
        {"abc", ' ', {"abc"}},
        {"1024x768", 'x', {"1024", "768"}},
        {"row\n\nrow\n", '\n', {"row", "", "row"}},
    };
    for (const auto& c : cases) EXPECT_EQ(zel::split(c.text, c.delimiter), c.expected) << c.text;
}

TEST(StringUtilsTest, JoinAndRemoveChar) {
    EXPECT_EQ(zel::join({"only"}, ", "), "only");
    EXPECT_EQ(zel::join({}, ", "), "");
    // An empty piece keeps its separators on both sides, hence four dashes in a row.
    EXPECT_EQ(zel::join({"a", "", "b"}, "--"), "a----b");
    EXPECT_EQ(zel::removeChar("1 2\r\n3\r", '\r'), "1 2\n3");
    EXPECT_EQ(zel::removeChar("", 'x'), "");
}

TEST(StringUtilsTest, DecodeUtf8CharAcceptsAndRejects) {
    // A refused sequence gives -1 and length 0. E2 82 AC decodes as 0x2000 + 0x80 + 0x2C = 0x20AC.
    // C0 and C1 leads are refused, though the overlong three-byte form passes. The literal is
    // broken before "A" because a hex escape would take that letter in as another digit.
    struct {
        std::string bytes;
        int32_t codePoint;
        int32_t length;
    } cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xC2\x80", 0x80, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xE0\x80\x80", 0, 3},       // overlong 3-byte form accepted
        {"\xED\xA0\x80", 0xD800, 3},  // surrogate accepted
        {"\xC0\x80", -1, 0},
        {"\xC1\xBF", -1, 0},
        {"\x80", -1, 0},                  // continuation byte as lead
        {"\xF8\x88\x80\x80\x80", -1, 0},  // 5-byte lead
        {"\xC3"
         "A",
         -1, 0},              // missing continuation
        {"\xE2\x82", -1, 0},  // cut off at the end
    };
    for (const auto& c : cases) {
        int32_t length = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(zel::decodeUtf8Char(bytes, c.bytes.size(), length), c.codePoint) << c.bytes;
        EXPECT_EQ(length, c.length) << c.bytes;
    }
}

class SplitCharactersTest : public testing::Test {
  protected:
    void SetUp() override {
        zel::Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink holds the fixture's this pointer, so it must go before the fixture is destroyed; a
    // later log line would otherwise write into a dead vector.
    void TearDown() override { zel::Log::setLineSink(nullptr); }
    std::vector<std::string> lines;
};

TEST_F(SplitCharactersTest, PiecesAreWholeCharacters) {
    struct {
        const char* text;
        bool skipSpaces;
        Pieces expected;
    } cases[] = {
        {"h\xC3\xA9!", false, {"h", "\xC3\xA9", "!"}},
        {"a b  c", false, {"a", " ", "b", " ", " ", "c"}},
        {"a b  c", true, {"a", "b", "c"}},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", true, {"\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
        {"", false, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(zel::splitCharacters(c.text, c.skipSpaces), c.expected);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SplitCharactersTest, InvalidCharacterEndsWithEmptyPieceAndWarning) {
    const std::string text = "a\xC3\xA9\xFFzz";
    // 0xFF cannot start a character: the pieces before it stay, one empty piece marks the stop and
    // "zz" is lost.
    EXPECT_EQ(zel::splitCharacters(text, false), (Pieces{"a", "\xC3\xA9", ""}));
    ASSERT_EQ(lines.size(), 1u);
    // Skips the first 20 characters of the logged line, so the check depends on that prefix
    // keeping its width.
    EXPECT_EQ(lines[0].substr(20), "Warning: " + text + " contains invalid UTF-8 characters\n");
}

TEST(StringUtilsTest, DecodeUtf8SkipsInvalidBytesAndHasNoLengthLimit) {
    struct {
        std::string text;
        std::vector<int32_t> expected;
    } cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"a\xFF"
         "b",
         {'a', 'b'}},
        {"\xC3"
         "A",
         {'A'}},               // lead without continuation: the lead alone is skipped
        {"x\xE2\x82", {'x'}},  // cut off at the end
        {std::string("ab\0cd", 5), {'a', 'b'}},  // read up to the first zero byte
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(zel::decodeUtf8(c.text), c.expected);

    std::string many;
    for (int i = 0; i < 3000; ++i) many += "\xE2\x82\xAC";
    const std::vector<int32_t> codePoints = zel::decodeUtf8(many);
    ASSERT_EQ(codePoints.size(), 3000u);
    EXPECT_EQ(codePoints.back(), 0x20AC);
}

TEST(StringUtilsTest, AttributeReadersConvertOrFallBack) {
    const std::string xml =
        R"(<e f="1.5" fe="2.5e1x" fn="abc" i="12abc" in="abc" ineg=" -7" s="t&amp;xt" empty=""/>)";
    xmlDoc* doc = xmlParseMemory(xml.data(), static_cast<int>(xml.size()));
    ASSERT_NE(doc, nullptr);
    xmlNode* e = xmlDocGetRootElement(doc);

    // The fallback is for a missing attribute only: empty text, or text without a leading number,
    // reads as 0, and "2.5e1x" gives 25 from its numeric start.
    struct {
        const char* name;
        float expected;
    } floats[] = {{"f", 1.5f}, {"fe", 25.0f}, {"fn", 0.0f}, {"empty", 0.0f}, {"missing", -3.0f}};
    for (const auto& c : floats)
        EXPECT_FLOAT_EQ(zel::attrFloat(e, c.name, -3.0f), c.expected) << c.name;

    struct {
        const char* name;
        int32_t expected;
    } ints[] = {{"i", 12}, {"in", 0}, {"ineg", -7}, {"f", 1}, {"missing", 99}};
    for (const auto& c : ints) EXPECT_EQ(zel::attrInt(e, c.name, 99), c.expected) << c.name;

    EXPECT_EQ(zel::attrString(e, "s", "d"), "t&xt");
    EXPECT_EQ(zel::attrString(e, "empty", "d"), "");
    EXPECT_EQ(zel::attrString(e, "missing", "d"), "d");
    xmlFreeDoc(doc);
}

}  // namespace
