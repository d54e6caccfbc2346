// A scene document reads the same however it is laid out: written on one line, with comments
// between the elements, or indented as the authoring tool writes it, it gives the same display
// tree. A text run's text is all of its text.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "tests/scene/SceneFixture.h"
#include "zel/display/TextField.h"
#include "zel/scene/SceneLoader.h"

using scenetest::frame;
using scenetest::layer;
using scenetest::symbol;
using zel::DisplayObject;
using zel::TextField;

namespace {

// Every object of the tree, one line each: name, transform, colour and, for a field, its text,
// font size, colour and shadows.
void describe(const DisplayObject* object, int depth, std::ostringstream& out) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%*s%s x%.3f y%.3f sx%.3f sy%.3f r%.3f kx%.3f ky%.3f c%.3f,%.3f,%.3f,%.3f",
                  depth * 2, "", object->name.c_str(), double(object->x), double(object->y),
                  double(object->scaleX), double(object->scaleY), double(object->rotation),
                  double(object->skewX), double(object->skewY), double(object->color.r),
                  double(object->color.g), double(object->color.b), double(object->color.a));
    out << line;
    if (const auto* field = dynamic_cast<const TextField*>(object)) {
        out << " text[" << field->text << "] size" << field->fontSize << " align"
            << field->alignment << " shadows" << field->shadows.size();
    }
    out << "\n";
    for (const DisplayObject* child : object->children) describe(child, depth + 1, out);
}

// The fixture's screen: an instance with a transform and a tint, one with a mirror, a text box
// with its attributes, characters and a shadow. Written indented, as the tool writes it.
std::string indentedScreen() {
    return symbol(layer(frame(
        0, 1, "",
        "              <DOMSymbolInstance libraryItemName=\"part\" name=\"turned\">\n"
        "                <matrix>\n"
        "                  <Matrix a=\"0\" b=\"2\" c=\"-1.5\" d=\"0\" tx=\"40\" ty=\"-12\"/>\n"
        "                </matrix>\n"
        "                <color>\n"
        "                  <Color tintMultiplier=\"0.5\" tintColor=\"#FF0000\" "
        "alphaMultiplier=\"0.4\"/>\n"
        "                </color>\n"
        "              </DOMSymbolInstance>\n"
        "              <DOMSymbolInstance libraryItemName=\"part\" name=\"mirrored\">\n"
        "                <matrix>\n"
        "                  <Matrix a=\"-1\" d=\"1\" tx=\"-30\"/>\n"
        "                </matrix>\n"
        "              </DOMSymbolInstance>\n"
        "              <DOMDynamicText name=\"label\" left=\"3\" width=\"200\" height=\"30\">\n"
        "                <matrix>\n"
        "                  <Matrix tx=\"10\" ty=\"20\"/>\n"
        "                </matrix>\n"
        "                <textRuns>\n"
        "                  <DOMTextRun>\n"
        "                    <characters>Score</characters>\n"
        "                    <textAttrs>\n"
        "                      <DOMTextAttrs face=\"Neuropol-Regular\" size=\"18\" "
        "alignment=\"center\" fillColor=\"#00FF00\"/>\n"
        "                    </textAttrs>\n"
        "                  </DOMTextRun>\n"
        "                </textRuns>\n"
        "                <filters>\n"
        "                  <DropShadowFilter distance=\"3\"/>\n"
        "                </filters>\n"
        "              </DOMDynamicText>\n")));
}

std::string partSymbol() {
    return symbol(layer(frame(
        0, 1, "", "              <DOMSymbolInstance libraryItemName=\"leaf\" name=\"leaf\"/>\n")));
}

class DocumentLayoutTest : public scenetest::SceneTest {
  protected:
    // The description of the tree the document gives, or "" when it gives none.
    std::string treeOf(const std::string& file, const std::string& text) {
        write(file, text);
        zel::SceneLoader loader;
        DisplayObject* tree = loader.load(library, file);
        if (!tree) return "";
        std::ostringstream out;
        describe(tree, 0, out);
        DisplayObject::destroyTree(tree);
        return out.str();
    }
    // The text of the only field of a document holding one text box with these characters.
    std::string textOf(const std::string& characters) {
        const std::string box =
            "<DOMDynamicText name=\"t\" width=\"100\"><textRuns><DOMTextRun><characters>" +
            characters +
            "</characters><textAttrs><DOMTextAttrs face=\"Neuropol-Regular\"/></textAttrs>"
            "</DOMTextRun></textRuns></DOMDynamicText>";
        // Parsed documents are kept by path: each case has a file of its own.
        const std::string file = "text" + std::to_string(m_texts++) + ".xml";
        write(file, symbol(layer(frame(0, 1, "", box))));
        zel::SceneLoader loader;
        DisplayObject* tree = loader.load(library, file);
        if (!tree || tree->children.size() != 1) return "<no field>";
        auto* field = dynamic_cast<TextField*>(tree->children[0]);
        const std::string text = field ? field->text : "<not a field>";
        DisplayObject::destroyTree(tree);
        return text;
    }

  private:
    int m_texts = 0;
};

}  // namespace

TEST_F(DocumentLayoutTest, OneLineAndCommentedDocumentsGiveTheIndentedTree) {
    write("leaf.xml", symbol(layer(frame(0, 1, "", ""))));
    write("part.xml", partSymbol());
    const std::string indented = treeOf("indented.xml", indentedScreen());
    ASSERT_NE(indented, "");
    // The transforms, the tint and the text really arrived (the defaults would read otherwise).
    EXPECT_NE(indented.find("turned x40.000 y-12.000 sx2.000 sy1.500 r90.000"), std::string::npos)
        << indented;
    EXPECT_NE(indented.find("c1.000,0.500,0.500,0.400"), std::string::npos) << indented;
    EXPECT_NE(indented.find("mirrored x-30.000 y0.000 sx1.000 sy1.000 r180.000"), std::string::npos)
        << indented;
    EXPECT_NE(indented.find("label x5.000 y18.000"), std::string::npos) << indented;
    EXPECT_NE(indented.find("c0.000,1.000,0.000,1.000 text[Score] size18 align1 shadows1"),
              std::string::npos)
        << indented;

    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"on one line", std::regex_replace(indentedScreen(), std::regex(">\\s+<"), "><")},
        {"comments before each element",
         std::regex_replace(indentedScreen(), std::regex("(<matrix>|<color>|<textAttrs>)"),
                            "$1<!-- note -->")},
        {"text beside the elements",
         std::regex_replace(indentedScreen(), std::regex("(<matrix>|<color>|<textAttrs>)"),
                            "$1 stray words ")},
        {"tabs and CRLF",
         std::regex_replace(std::regex_replace(indentedScreen(), std::regex("\n"), "\r\n"),
                            std::regex("  "), "\t")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same parts by the same names, so the descriptions compare line for line.
        EXPECT_EQ(treeOf(std::string("layout-") + std::to_string(&c - cases) + ".xml", c.text),
                  indented);
    }
}

TEST_F(DocumentLayoutTest, ARunsTextIsAllOfItsText) {
    struct Case {
        const char* characters;
        const char* text;
    };
    const Case cases[] = {
        {"ABCD", "ABCD"},
        {"AB<!-- c -->CD", "ABCD"},
        {"<!-- c -->AB", "AB"},
        {"AB<![CDATA[<&>]]>CD", "AB<&>CD"},
        {"&#72;i &amp; &#x263A;", "Hi & \xE2\x98\xBA"},
        {"A<?note x?>B", "AB"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        EXPECT_EQ(textOf(c.characters), c.text);
    }
}

TEST_F(DocumentLayoutTest, ADocumentWithoutKeyframeSaysWhatIsMissing) {
    write("empty.xml", symbol(""));
    zel::SceneLoader loader;
    EXPECT_EQ(loader.load(library, "empty.xml"), nullptr);
    EXPECT_TRUE(logged("empty.xml: error: no keyframe")) << (lines.empty() ? "" : lines.back());
}
