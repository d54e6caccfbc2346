// Dynamic text boxes of scene documents as text fields: placement, colours, font file and size,
// letter spacing, alignment, line type, drop shadows, box size, localised "TID" names, and
// boxes the authoring tool would not write.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/scene/SceneFixture.h"
#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/display/TextField.h"
#include "zel/render/TTFFont.h"
#include "zel/scene/SceneLoader.h"

using scenetest::frame;
using scenetest::layer;
using scenetest::symbol;
using zel::DisplayObject;
using zel::TextField;

namespace {

// A text box: the DOMDynamicText attributes, then its children as written.
std::string textBox(const std::string& attributes, const std::string& children) {
    // The children go in verbatim between the tags, so their order in the document is the order in
    // which a test concatenates them.
    return "              <DOMDynamicText " + attributes + ">\n" + children +
           "              </DOMDynamicText>\n";
}

// The Matrix element needs its lower-case holder around it, as the loader looks for the transform
// inside that holder.
std::string matrix(const std::string& attributes) {
    return "                <matrix>\n                  <Matrix " + attributes +
           "/>\n                </matrix>\n";
}

// One run with its characters and, unless attrs is null, its attributes element.
std::string run(const std::string& characters, const char* attrs) {
    std::string r = "                  <DOMTextRun>\n                    <characters>" +
                    characters + "</characters>\n";
    // Null leaves out the whole textAttrs element. An empty string is a different case: it would
    // write a DOMTextAttrs without attributes.
    if (attrs) {
        r += "                    <textAttrs>\n                      <DOMTextAttrs " +
             std::string(attrs) + "/>\n                    </textAttrs>\n";
    }
    return r + "                  </DOMTextRun>\n";
}

// Takes any number of runs already joined together, so a box with several runs still has a single
// textRuns element.
std::string runs(const std::string& inner) {
    return "                <textRuns>\n" + inner + "                </textRuns>\n";
}

// As with runs, several shadows are joined by the caller and share one holder, which keeps them in
// document order.
std::string filters(const std::string& shadows) {
    return "                <filters>\n" + shadows + "                </filters>\n";
}

std::string shadow(const std::string& attributes) {
    return "                  <DropShadowFilter " + attributes + "/>\n";
}

// Names the font and nothing else, so size, colour and alignment fall back to their defaults in
// the tests that use it alone.
const char* const Face = "face=\"Neuropol-Regular\"";

class SceneTextTest : public scenetest::SceneTest {
  protected:
    void TearDown() override {
        for (DisplayObject* tree : trees) DisplayObject::destroyTree(tree);
        // The content loader is global, and one test installs a local object of its own. Clearing
        // the pointer keeps it from reaching the next test.
        zel::setContentLoader(nullptr);
        SceneTest::TearDown();
    }
    // The fields of one keyframe made of these text boxes, in order.
    std::vector<TextField*> load(const std::string& boxes) {
        // The number of trees loaded so far goes into the name, so successive loads in one test
        // use different documents.
        const std::string file = "texts" + std::to_string(trees.size()) + ".xml";
        write(file, symbol(layer(frame(0, 1, "", boxes))));
        zel::SceneLoader loader;
        DisplayObject* tree = loader.load(library, file);
        std::vector<TextField*> fields;
        // A failed load gives an empty list, which the size assertion in each test turns into a
        // failure before any element is used.
        if (!tree) return fields;
        trees.push_back(tree);
        // A child that is not a text field is kept as a null entry. Positions thus still match the
        // order of the boxes, and tests check an entry for null before they use it.
        for (DisplayObject* child : tree->children)
            fields.push_back(dynamic_cast<TextField*>(child));
        return fields;
    }
    static std::string fontPath(const TextField* field) {
        // The cast gives null for a missing font as well as for a font of another kind, and both
        // are reported as an empty path.
        auto* font = dynamic_cast<zel::TTFFont*>(field->font);
        return font ? font->path() : "";
    }

    std::vector<DisplayObject*> trees;
};

TEST_F(SceneTextTest, BoxesBecomeFieldsWithTheirFontColourPlaceAndSize) {
    const auto fields =
        load(textBox("name=\"placed\" left=\"10\" width=\"300\" height=\"40\"",
                     matrix("tx=\"100\" ty=\"50\"") +
                         runs(run("Hello",
                                  "face=\"Neuropol-Regular\" size=\"20\" letterSpacing=\"1.5\" "
                                  "fillColor=\"#FF0000\""))) +
             textBox("name=\"plain\"", runs(run("Plain", "face=\"Arial\""))));
    ASSERT_EQ(fields.size(), 2u);
    TextField* placed = fields[0];
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->name, "placed");
    EXPECT_EQ(placed->text, "Hello");
    EXPECT_FLOAT_EQ(placed->x, 88.0f);  // tx - (left + 2)
    EXPECT_FLOAT_EQ(placed->y, 48.0f);  // ty - 2
    EXPECT_EQ(placed->color, (zel::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The face name becomes a file name under assets/fonts, not under the library the document
    // came from.
    EXPECT_EQ(fontPath(placed), "assets/fonts/Neuropol-Regular.ttf");
    EXPECT_EQ(placed->fontSize, 20);
    EXPECT_FLOAT_EQ(placed->letterSpacing, 1.5f);
    EXPECT_FLOAT_EQ(placed->width, 300.0f);
    EXPECT_FLOAT_EQ(placed->height, 40.0f);

    // No size, no colour, no matrix, no box: size 12, black, unplaced, width 0.
    TextField* plain = fields[1];
    ASSERT_NE(plain, nullptr);
    // Only the path is compared, so this holds whether or not such a font file could be loaded.
    EXPECT_EQ(fontPath(plain), "assets/fonts/Arial.ttf");
    EXPECT_EQ(plain->fontSize, 12);
    EXPECT_EQ(plain->color, (zel::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // The offset for the box edge belongs to the matrix. Without one the field stays at 0 and is
    // not moved to -2.
    EXPECT_FLOAT_EQ(plain->x, 0.0f);
    EXPECT_FLOAT_EQ(plain->y, 0.0f);
    EXPECT_FLOAT_EQ(plain->width, 0.0f);
    EXPECT_FLOAT_EQ(plain->height, 0.0f);
}

// Alignment is 0 for left, 1 for center and 2 for right, and unknown values such as "justify" fall
// back to 0. Only the exact text "multiline" makes a field multiline: "multiline no wrap" does
// not, and neither do values in another case.
TEST_F(SceneTextTest, AlignmentAndLineType) {
    struct Case {
        const char* attrs;      // DOMDynamicText attributes
        const char* textAttrs;  // the run's attributes
        int alignment;
        bool multiline;
    } cases[] = {
        {"lineType=\"multiline\"", "alignment=\"center\"", 1, true},
        {"lineType=\"single line\"", "alignment=\"right\"", 2, false},
        {"lineType=\"multiline no wrap\"", "alignment=\"left\"", 0, false},
        {"", "alignment=\"justify\"", 0, false},
        {"lineType=\"Multiline\"", "alignment=\"Center\"", 0, false},
    };
    std::string boxes;
    for (const Case& c : cases) {
        boxes +=
            textBox(std::string("width=\"200\" ") + c.attrs,
                    runs(run("Words to wrap", (std::string(Face) + " " + c.textAttrs).c_str())));
    }
    const auto fields = load(boxes);
    // The count must match before the loop, because the same index is used for the fields and for
    // the table.
    ASSERT_EQ(fields.size(), std::size(cases));
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(cases[i].attrs + std::string(" / ") + cases[i].textAttrs);
        ASSERT_NE(fields[i], nullptr);
        EXPECT_EQ(fields[i]->alignment, cases[i].alignment);
        EXPECT_EQ(fields[i]->multiline, cases[i].multiline);
    }
}

// The offset is distance * cos(angle) across and distance * sin(angle) down, so an angle of 90
// puts the shadow straight below the text.
TEST_F(SceneTextTest, DropShadowsInDocumentOrder) {
    const auto fields = load(
        textBox("name=\"one\"", runs(run("a", Face)) + filters(shadow("distance=\"4\""))) +
        textBox("name=\"two\"",
                runs(run("b", Face)) +
                    filters(shadow("color=\"#FF0000\" alpha=\"0.5\" angle=\"90\" distance=\"2\" "
                                   "strength=\"0.5\"") +
                            shadow("color=\"#00FF0080\" angle=\"180\""))));
    ASSERT_EQ(fields.size(), 2u);
    ASSERT_NE(fields[0], nullptr);
    ASSERT_EQ(fields[0]->shadows.size(), 1u);
    const zel::TextShadow& s = fields[0]->shadows[0];
    EXPECT_EQ(s.color, (zel::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // No angle is given, so 45 degrees applies. Sine and cosine are equal there, and one value of
    // about 2.83 serves both axes.
    const float diagonal = 4.0f * std::cos(45.0f * 3.14159f / 180.0f);
    EXPECT_NEAR(s.dx, diagonal, 1e-4);
    EXPECT_NEAR(s.dy, diagonal, 1e-4);
    EXPECT_GT(s.dx, 0.0f);  // below and to the right

    ASSERT_NE(fields[1], nullptr);
    ASSERT_EQ(fields[1]->shadows.size(), 2u);
    const zel::TextShadow& first = fields[1]->shadows[0];
    EXPECT_EQ(first.color, (zel::Color{1.0f, 0.0f, 0.0f, 0.25f}));  // alpha 0.5 times strength 0.5
    EXPECT_NEAR(first.dx, 0.0f, 1e-4);
    EXPECT_NEAR(first.dy, 2.0f, 1e-4);
    // Without an alpha attribute the colour's own alpha stands; distance 5 by default.
    const zel::TextShadow& second = fields[1]->shadows[1];
    // The last two digits of the colour are its alpha: hexadecimal 80 is 128, so 128 / 255 or
    // about 0.5. A missing strength leaves it unchanged.
    EXPECT_NEAR(second.color.a, 128.0f / 255.0f, 1e-6);
    // At 180 degrees the cosine is -1, which places the shadow 5 to the left.
    EXPECT_NEAR(second.dx, -5.0f, 1e-4);
}

TEST_F(SceneTextTest, TidNamesAreLocalisationKeys) {
    // The content loader is rooted in a directory inside the fixture's library, so the table
    // written as content/lockit.xml is lockit.xml to it.
    const std::string root = library + "/content";
    write("content/lockit.xml",
          "<lockit>\n  <row tid=\"TID_FIXTURE\" en=\"Localised words\"/>\n</lockit>\n");
    DefaultContentLoader files(root);
    // This has to happen before the load, because the texts are looked up while the fields are
    // being built.
    zel::setContentLoader(&files);

    const auto fields = load(textBox("name=\"TID_FIXTURE\"", runs(run("authored", Face))) +
                             textBox("name=\"TID\"", runs(run("kept", Face))) +
                             textBox("name=\"TIDE\"", runs(run("not in the table", Face))) +
                             textBox("name=\"tid_fixture\"", runs(run("lower case", Face))) +
                             textBox("", runs(run("unnamed", Face))) +
                             textBox("name=\"\"", runs(run("empty name", Face))));
    ASSERT_EQ(fields.size(), 6u);
    // A name is a key if it starts with upper-case "TID" and goes on after it: "TIDE" is looked
    // up, "TID" alone is not. A key missing from the table shows as "#" and the key, not as the
    // authored text. A text box with an empty name becomes "symbol_instance", whereas a symbol
    // instance keeps its empty name.
    const char* expected[][2] = {{"TID_FIXTURE", "Localised words"},
                                 {"TID", "kept"},
                                 {"TIDE", "#TIDE"},
                                 {"tid_fixture", "lower case"},
                                 {"symbol_instance", "unnamed"},
                                 {"symbol_instance", "empty name"}};
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i][0]);
        ASSERT_NE(fields[i], nullptr);
        EXPECT_EQ(fields[i]->name, expected[i][0]);
        EXPECT_EQ(fields[i]->text, expected[i][1]);
    }
}

TEST_F(SceneTextTest, BoxesTheAuthoringToolWouldNotWriteStillGiveAField) {
    const auto fields = load(
        // No attributes element at all, and its shadows listed before the runs.
        textBox("name=\"bare\"",
                filters(shadow("distance=\"3\"")) + runs(run("bare text", nullptr))) +
        // Several runs: the last one's characters and attributes.
        textBox("name=\"runs\"",
                runs(run("first ", "face=\"Neuropol-Regular\" size=\"30\" fillColor=\"#00FF00\"") +
                     run("last", "face=\"Neuropol-Regular\" size=\"18\""))) +
        // No runs: an empty text.
        textBox("name=\"empty\"", ""));
    ASSERT_EQ(fields.size(), 3u);
    // All pointers are checked here, before the lines below read through them.
    for (TextField* field : fields) ASSERT_NE(field, nullptr);

    EXPECT_EQ(fields[0]->text, "bare text");
    EXPECT_EQ(fields[0]->fontSize, 12);
    EXPECT_EQ(fields[0]->color, (zel::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // The shadow reaches the field although it was listed before the runs, so the order of these
    // two elements does not matter.
    EXPECT_EQ(fields[0]->shadows.size(), 1u);

    EXPECT_EQ(fields[1]->text, "last");
    EXPECT_EQ(fields[1]->fontSize, 18);
    // The last run replaces the earlier one as a whole. It has no fillColor, so the result is the
    // default black and not the green of the first run.
    EXPECT_EQ(fields[1]->color, (zel::Color{0.0f, 0.0f, 0.0f, 1.0f}));

    // A box without runs is not dropped: the field exists under its name and can be given a text
    // later.
    EXPECT_EQ(fields[2]->text, "");
    EXPECT_EQ(fields[2]->name, "empty");
}

}  // namespace
