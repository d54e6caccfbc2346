// Definition files: attribute defaults, the older strategy flags, the number and colour readers,
// document order, the cache (read once per path; a missing file reported once and remembered
// until it is forgotten), words where numbers belong and lifetimes of 0 or less.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "zel/core/Log.h"
#include "zel/particles/EmitterDefinition.h"

using zel::particles::EmitterDefinition;
using zel::particles::loadEmitterDefinition;

namespace {

// Catches everything the loader says and owns the files it reads. Tests work on three lists: boxes
// and lines fill while a definition loads, and written names what to delete at the end.
class EmitterDefinitionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the second string, the message text, is kept. Both sinks capture this fixture, so
        // they must be gone before it is destroyed.
        zel::Log::setBoxSink(
            [this](const std::string&, const std::string& text) { boxes.push_back(text); });
        zel::Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sinks belong to the process, not to the test: left in place, they would write into a
        // destroyed fixture at the next log call.
        zel::Log::setBoxSink(nullptr);
        zel::Log::setLineSink(nullptr);
        for (const std::string& p : written) std::remove(p.c_str());
    }
    // A definition file of its own for every call (the cache is process-wide and keyed by path).
    std::string file(const std::string& text) {
        // Static, because googletest builds a new fixture for each test. A member would start at 1
        // again and hand out a path whose old definition is still cached.
        static int serial = 0;
        // The process id keeps test programs that run at the same time out of each other's files.
        const std::string path =
            "/tmp/zel-emitter-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path) << text;
        written.push_back(path);
        return path;
    }
    EmitterDefinition load(const std::string& text) { return loadEmitterDefinition(file(text)); }
    // How often the file layer opened this path (its trace line).
    int opened(const std::string& path) const {
        // The newline in the searched text ends the path: without it, a search for a path ending
        // in -1 would also count the lines of -10 or -12.
        int n = 0;
        for (const std::string& line : lines)
            n += line.find("File " + path + "\n") != std::string::npos;
        return n;
    }

    std::vector<std::string> boxes, lines, written;
};

// These are the values for an element that is present but bare. They differ from the definition
// given when there is no element at all, which has emission 10 and spread 0 instead of 1 and 1.
TEST_F(EmitterDefinitionTest, AttributelessElementTakesTheAttributeDefaults) {
    const EmitterDefinition d = load("<Emitter/>");
    EXPECT_EQ(d.systemType, 0);  // "continuous" defaults to 1
    EXPECT_EQ(d.emission, 1);
    // Gathered in one array because they share the default 1; fields with another default or an
    // integer type are checked one by one below.
    const float ones[] = {d.systemLifeTime,
                          d.particleLifeTimeMax,
                          d.particleLifeTimeMin,
                          d.radialAccelerationMax,
                          d.radialAccelerationMin,
                          d.gravityMax,
                          d.gravityMin,
                          d.velocityMax,
                          d.velocityMin,
                          d.spread,
                          d.scaleStart,
                          d.scaleEnd,
                          d.scaleVar,
                          d.spinStart,
                          d.spinEnd,
                          d.spinVar};
    for (float v : ones) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(d.lowPaceEmissionMin, 1);
    EXPECT_EQ(d.lowPaceEmissionMax, 1);
    EXPECT_EQ(d.velocityNormDirX, 0.0f);
    EXPECT_EQ(d.velocityNormDirY, -1.0f);
    EXPECT_EQ(d.gravityDirX, 0.0f);
    EXPECT_EQ(d.gravityDirY, 1.0f);
    EXPECT_EQ(d.fps, 24);
    EXPECT_TRUE(d.firstFrameRandom);
    EXPECT_FALSE(d.additive || d.animated || d.orientated);
    EXPECT_EQ(d.spawnType, 0);
    EXPECT_EQ(d.spawnAreaWidth, 0.0f);
    EXPECT_EQ(d.spawnAreaHeight, 0.0f);
    EXPECT_EQ(d.file, "");
    for (const zel::Color& c : {d.colorStart, d.colorEnd}) {
        // Opaque white, checked as a sum: 1 + 1 + 1 + 1 = 4.
        EXPECT_EQ(c.r + c.g + c.b + c.a, 4.0f);
    }
}

TEST_F(EmitterDefinitionTest, StrategyComesFromSystemTypeOrTheOlderFlags) {
    struct Case {
        const char* attributes;
        int32_t systemType;
    };
    // A systemType other than -1 wins outright. Otherwise explosive=1 gives 2, then continuous=0
    // gives 1, and what remains is 0. So explosive=1 with continuous=1 is 2, because explosive is
    // looked at first.
    const Case cases[] = {
        {"", 0},
        {"continuous=\"0\"", 1},
        {"explosive=\"1\"", 2},
        {"explosive=\"1\" continuous=\"1\"", 2},
        {"explosive=\"0\" continuous=\"0\"", 1},
        {"systemType=\"3\" explosive=\"1\"", 3},
        {"systemType=\"0\" continuous=\"0\"", 0},
        {"systemType=\"-1\" explosive=\"1\"", 2},  // written out, -1 still means "absent"
        {"systemType=\"7\"", 7},                   // kept as it is; such an emitter emits nothing
        {"systemType=\"-5\"", -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Each case gets a new file through load; writing them all to one path would return the
        // first case's cached result every time.
        EXPECT_EQ(load(std::string("<Emitter ") + c.attributes + "/>").systemType, c.systemType);
    }
}

TEST_F(EmitterDefinitionTest, NumbersFlagsAndColoursReadAsWritten) {
    // Each attribute carries a different way of being written: a fraction for an integer (2.7 is
    // cut to 2, not rounded to 3), leading blanks, trailing letters, an exponent, a bare decimal
    // point, and words.
    const EmitterDefinition d = load(
        "<Emitter emission=\"2.7\" fps=\" -12x\" additive=\"true\" animated=\"2\" "
        "orientated=\"0\" spread=\"1.5e2\" velocityMin=\"  -.5\" velocityMax=\"abc\" "
        "gravityMax=\"inf\" gravityMin=\"0x10\" colorStart=\"FF0000\" colorEnd=\"FF000080\"/>");
    EXPECT_EQ(d.emission, 2);
    EXPECT_EQ(d.fps, -12);
    EXPECT_FALSE(d.additive);  // a word reads as 0
    // A flag is true for a number other than 0, not just for 1.
    EXPECT_TRUE(d.animated);
    EXPECT_FALSE(d.orientated);
    EXPECT_EQ(d.spread, 150.0f);
    EXPECT_EQ(d.velocityMin, -0.5f);
    EXPECT_EQ(d.velocityMax, 0.0f);
    EXPECT_EQ(d.gravityMax, 0.0f);
    EXPECT_EQ(d.gravityMin, 0.0f);  // the leading "0", then "x10" is not part of the number
    // Six hex digits leave alpha at full, 255; eight digits give it last, so 80 is 128 and alpha
    // becomes 128/255.
    const zel::Color::Bytes opaque = d.colorStart.toBytes(), half = d.colorEnd.toBytes();
    EXPECT_EQ(opaque.r, 255);
    EXPECT_EQ(opaque.g + opaque.b, 0);
    EXPECT_EQ(opaque.a, 255);
    EXPECT_EQ(half.r, 255);
    EXPECT_EQ(half.g + half.b, 0);
    EXPECT_FLOAT_EQ(d.colorEnd.a, 128.0f / 255.0f);
}

TEST_F(EmitterDefinitionTest, NumberReadersTakeTheLeadingNumberOnly) {
    struct IntCase {
        const char* text;
        int32_t value;
    };
    // Reading stops at the first character that cannot continue an integer: 7e3 gives 7, and "- 3"
    // gives 0 because a blank separates the sign from its digit. Values beyond the range stop at
    // its ends instead of wrapping.
    const IntCase ints[] = {{"42", 42},
                            {"2.7", 2},
                            {"true", 0},
                            {"", 0},
                            {" +5", 5},
                            {"-0", 0},
                            {"- 3", 0},
                            {"7e3", 7},
                            {"99999999999", INT_MAX},
                            {"-99999999999", INT_MIN}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zel::particles::readDefinitionInt(c.text), c.value);
    }
    struct FloatCase {
        const char* text;
        float value;
    };
    // An exponent counts only when digits follow it, so 1e and 1e+ both read as 1. Unlike the
    // integer reader, this one does not stop at the largest value: 1e999 gives 0, as nan does, so
    // no infinite or undefined number enters a definition.
    const FloatCase floats[] = {
        {"0.25", 0.25f}, {"1e", 1.0f}, {"1e+", 1.0f}, {"-2.5e-1", -0.25f}, {".", 0.0f},
        {"-", 0.0f},     {"3.", 3.0f}, {"nan", 0.0f}, {"1e999", 0.0f},     {" \t8kg", 8.0f}};
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zel::particles::readDefinitionFloat(c.text), c.value);
    }
}

// Pins the order of the walk: an outer element is applied before the ones inside it. In the nested
// case emission is first 3, then 4; visiting children first would end with 3 and additive off.
TEST_F(EmitterDefinitionTest, EveryEmitterElementAppliesInDocumentOrderSoTheLastDecides) {
    struct Case {
        const char* name;
        const char* document;
        int32_t emission;
        bool additive;
    };
    const Case cases[] = {
        // The second element sets every field again: additive goes back to its default.
        {"siblings",
         "<Root><Emitter emission=\"5\" additive=\"1\"/><Emitter emission=\"7\"/></Root>", 7,
         false},
        {"an element before its descendants",
         "<Emitter emission=\"3\"><Emitter emission=\"4\" additive=\"1\"/></Emitter>", 4, true},
        {"nested deeper, then a later sibling",
         "<a><b><Emitter emission=\"8\"/></b><Emitter emission=\"9\" additive=\"1\"/></a>", 9,
         true},
        {"element names are exact", "<a><emitter emission=\"6\"/><Emitter emission=\"2\"/></a>", 2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EmitterDefinition d = load(c.document);
        EXPECT_EQ(d.emission, c.emission);
        EXPECT_EQ(d.additive, c.additive);
    }
}

TEST_F(EmitterDefinitionTest, DocumentsWithoutAnEmitterGiveTheDefaultDefinitionCachedAndSaySo) {
    // The message is matched only up to its fixed part, because the parser's own explanation may
    // follow "does not parse: ".
    const struct {
        const char* text;
        const char* message;  // what the log says after "Error: particle definition 'PATH' "
    } cases[] = {
        {"<Emitter emission=", "does not parse: "},
        {"\x89PNG\r\n\x1a\n", "does not parse: "},
        {"<Other emission=\"4\"/>", "has no Emitter element"},
        {"", "is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = file(c.text);
        // Drops the lines of earlier cases, so the count below covers this load alone.
        lines.clear();
        const EmitterDefinition d = loadEmitterDefinition(path);
        const std::string said = "Error: particle definition '" + path + "' " + c.message;
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(said) != std::string::npos; }),
            1);
        // The definition's own initial values, not the attribute defaults: a bare element would
        // give systemType 0 and emission 1.
        EXPECT_EQ(d.systemType, 1);
        EXPECT_EQ(d.emission, 10);
        EXPECT_EQ(d.spread, 0.0f);
        EXPECT_EQ(d.gravityMax, 0.0f);
        EXPECT_EQ(d.radialAccelerationMax, 0.0f);
        EXPECT_EQ(d.scaleVar, 0.0f);
        // Puts a good definition at the same path. A second read would give 3, so the 10 below
        // shows that a failed parse is remembered just like a success.
        std::ofstream(path) << "<Emitter emission=\"3\"/>";
        EXPECT_EQ(loadEmitterDefinition(path).emission, 10);  // cached, not read again
    }
}

TEST_F(EmitterDefinitionTest, SecondRequestIsServedFromTheCacheAsTheCallersOwnCopy) {
    const std::string path = file("<Emitter emission=\"12\" file=\"assets/particles/spark.png\"/>");
    EmitterDefinition first = loadEmitterDefinition(path);
    // Changes the returned object only. If the caller held the cached entry itself, the second
    // request would show 99 and "changed".
    first.emission = 99;
    first.file = "changed";
    // Makes a second read visible: it would give emission 1 instead of 12.
    std::ofstream(path) << "<Emitter emission=\"1\"/>";
    const EmitterDefinition second = loadEmitterDefinition(path);
    EXPECT_EQ(second.emission, 12);
    EXPECT_EQ(second.file, "assets/particles/spark.png");
    // Two requests, one trace line: the second one did not touch the file.
    EXPECT_EQ(opened(path), 1);
}

TEST_F(EmitterDefinitionTest, MissingFileIsReportedOnceRememberedAndReadOnceForgotten) {
    const std::string path = "/tmp/zel-emitter-missing-" + std::to_string(getpid());
    // Many requests, as a game asking again and again would make; one box in total is allowed.
    for (int i = 0; i < 100; ++i) {
        const EmitterDefinition missing = loadEmitterDefinition(path);
        // A missing file gives emission 0, so its emitter puts out nothing, whereas a file that
        // exists but holds no Emitter element gives 10.
        EXPECT_EQ(missing.emission, 0);
        EXPECT_EQ(missing.systemType, 1);
    }
    // Stops the test here when no box came, since the next line reads boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error opening file '" + path + "'");
    EXPECT_EQ(opened(path), 1);

    // The file appears (a live reload forgets the entry): the next request reads it.
    std::ofstream(path) << "<Emitter emission=\"6\"/>";
    // This path did not come from file(), so it is listed by hand for TearDown to delete.
    written.push_back(path);
    // Still 0 although the file now exists: appearing on disk is not enough to replace the
    // remembered miss.
    EXPECT_EQ(loadEmitterDefinition(path).emission, 0);
    zel::particles::forgetEmitterDefinition(path);
    EXPECT_EQ(loadEmitterDefinition(path).emission, 6);
    // One trace line for the failed first attempt and one for the read after forgetting; the
    // requests between them opened nothing.
    EXPECT_EQ(opened(path), 2);
}

TEST_F(EmitterDefinitionTest, WordsWhereNumbersBelongAreReportedWithFileLineAndAttribute) {
    struct Case {
        const char* attribute;
        const char* message;
    };
    // The value used is the same leading number the readers give; the warning comes whenever text
    // is left over or no number was found. Hence 2.7 warns for the integer emission, although the
    // same text would be a whole number for spread.
    const Case cases[] = {
        {"explosive=\"true\"", "Emitter explosive=\"true\" is not a number; it reads as 0"},
        {"emission=\"twelve\"", "Emitter emission=\"twelve\" is not a number; it reads as 0"},
        {"emission=\"2.7\"", "Emitter emission=\"2.7\" is not a number; it reads as 2"},
        {"velocityMax=\"30px\"", "Emitter velocityMax=\"30px\" is not a number; it reads as 30"},
        {"spread=\"\"", "Emitter spread=\"\" is not a number; it reads as 0"},
        {"spread=\"1e\"", "Emitter spread=\"1e\" is not a number; it reads as 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        lines.clear();
        const std::string path = file(
            std::string("<?xml version=\"1.0\"?>\n<!-- two -->\n<Emitter ") + c.attribute + "/>\n");
        (void)loadEmitterDefinition(path);  // what it logs is the point
        // Has to be exactly two: fewer would make lines[1] invalid, more would mean an extra
        // message.
        ASSERT_EQ(lines.size(), 2u);        // the file's trace line, then the warning
        EXPECT_NE(lines[1].find(path + ":3: warning: " + c.message), std::string::npos) << lines[1];
    }
    // Numbers as the authoring tools write them say nothing.
    lines.clear();
    load("<Emitter emission=\" 12 \" spread=\"-1.5e2\" velocityMin=\"+.5\" additive=\"1\"/>");
    // Only the trace line remains, so surrounding blanks, a plus sign and a complete exponent all
    // count as part of a proper number.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(EmitterDefinitionTest, LifetimesOfZeroOrLessAreRaisedToTheLeastWithAMessage) {
    struct Case {
        const char* attributes;
        float min, max;
        int messages;
    };
    // Each end is raised and reported by itself. With -1 and 0.5 only the minimum changes, giving
    // one message; with only a maximum of -3, the minimum keeps its default 1.
    const Case cases[] = {
        {"particleLifeTimeMin=\"0\" particleLifeTimeMax=\"0\"", zel::particles::MinParticleLifeTime,
         zel::particles::MinParticleLifeTime, 2},
        {"particleLifeTimeMin=\"-1\" particleLifeTimeMax=\"0.5\"",
         zel::particles::MinParticleLifeTime, 0.5f, 1},
        {"particleLifeTimeMax=\"-3\"", 1.0f, zel::particles::MinParticleLifeTime, 1},
        {"particleLifeTimeMin=\"0.25\"", 0.25f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        lines.clear();
        const EmitterDefinition d = load(std::string("<Emitter ") + c.attributes + "/>");
        EXPECT_FLOAT_EQ(d.particleLifeTimeMin, c.min);
        EXPECT_FLOAT_EQ(d.particleLifeTimeMax, c.max);
        // Looks for both halves of the message in one line, so the file's trace line is not
        // counted.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find(": error: Emitter particleLifeTime") !=
                                               std::string::npos &&
                                           l.find("a particle must live longer than 0 s") !=
                                               std::string::npos;
                                }),
                  c.messages);
    }
}

}  // namespace

namespace {

// The game's own definition files: every attribute is one the loader reads (a misspelt one
// would silently take its default), and each names its strategy and its picture.
TEST(ShippedEmitterDefinitions, UseOnlyKnownAttributesAndNameTheirPictures) {
    // Must be kept in step with the loader: an attribute it learns to read has to be added here
    // before a shipped file may use it.
    const std::set<std::string> known = {"systemType",
                                         "explosive",
                                         "continuous",
                                         "systemLifeTime",
                                         "lowPaceEmissionMin",
                                         "lowPaceEmissionMax",
                                         "emission",
                                         "additive",
                                         "particleLifeTimeMax",
                                         "particleLifeTimeMin",
                                         "spawnType",
                                         "spawnAreaWidth",
                                         "spawnAreaHeight",
                                         "animated",
                                         "fps",
                                         "firstFrameRandom",
                                         "radialAccelerationMax",
                                         "radialAccelerationMin",
                                         "gravityMax",
                                         "gravityMin",
                                         "velocityNormDirX",
                                         "velocityNormDirY",
                                         "velocityMax",
                                         "velocityMin",
                                         "spread",
                                         "file",
                                         "scaleStart",
                                         "scaleEnd",
                                         "scaleVar",
                                         "colorStart",
                                         "colorEnd",
                                         "orientated",
                                         "spinStart",
                                         "spinEnd",
                                         "spinVar"};
    struct Case {
        const char* path;
        int32_t systemType;
        const char* picture;
    };
    const Case cases[] = {
        {"assets/particles/ball_trace", 0, "assets/particles/spark.png"},
        {"assets/particles/brick_smoke", 2, "assets/particles/smoke.png"},
        {"assets/particles/square_explosion", 2, "assets/particles/square.png"},
        {"assets/particles/celebration", 2, "assets/particles/star.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = c.path;  // the staged copy the game reads
        // Parsed directly with libxml2, because the finished definition no longer shows which
        // attributes were written. XML_PARSE_NONET forbids network access, and the document
        // returned belongs to this test.
        xmlDoc* document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
        ASSERT_NE(document, nullptr);
        int emitters = 0;
        // A std::function rather than auto, because the lambda calls itself and needs a name it
        // can capture.
        std::function<void(xmlNode*)> walk = [&](xmlNode* node) {
            for (; node; node = node->next) {
                // Blanks and comments between elements are nodes too; properties may be read only
                // on element nodes.
                if (node->type != XML_ELEMENT_NODE) continue;
                if (xmlStrcmp(node->name, BAD_CAST "Emitter") == 0) {
                    ++emitters;
                    for (xmlAttr* a = node->properties; a; a = a->next) {
                        EXPECT_TRUE(known.count(reinterpret_cast<const char*>(a->name)))
                            << "unknown attribute " << a->name;
                    }
                }
                walk(node->children);
            }
        };
        walk(xmlDocGetRootElement(document));
        // Frees all nodes at once. The walk kept only a count, so nothing points into the document
        // afterwards.
        xmlFreeDoc(document);
        // With two, the last would overwrite the first and half the file would have no effect;
        // with none, the game would get the built-in values.
        EXPECT_EQ(emitters, 1);

        const EmitterDefinition d = loadEmitterDefinition(path);
        EXPECT_EQ(d.systemType, c.systemType);
        EXPECT_EQ(d.file, c.picture);
        EXPECT_GT(d.emission, 0);
        // Also catches a file that writes only one end: a minimum of 2 without a maximum would
        // meet the default maximum of 1.
        EXPECT_LE(d.particleLifeTimeMin, d.particleLifeTimeMax);
    }
}

}  // namespace
