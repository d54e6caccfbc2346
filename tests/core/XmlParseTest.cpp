// The shared parse of content documents: entity declarations refused before any use, nothing
// read from outside the document, and libxml2's messages in the log as NAME:LINE: message.

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"
#include "zel/core/XmlParse.h"

namespace {

class XmlParseTest : public testing::Test {
protected:
    void SetUp() override {
        // Without the time stamp and the line feed.
        zel::Log::setLineSink([this](const std::string& line) {
            lines.push_back(line.substr(20, line.size() - 21));
        });
    }
    void TearDown() override { zel::Log::setLineSink(nullptr); }
    std::vector<std::string> lines;
};

// Ten thousand "x" used ten thousand times in one attribute: read with entity expansion this
// takes about a gigabyte and a minute on every read of the attribute.
std::string entityBomb() {
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lockit [\n<!ENTITY x \"" +
                       std::string(10000, 'x') + "\">\n]>\n<lockit><row tid=\"TID_A\" en=\"";
    for (int i = 0; i < 10000; ++i) text += "&x;";
    return text + "\"/></lockit>\n";
}

TEST_F(XmlParseTest, DocumentsThatDeclareEntitiesAreRefusedOthersParse) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // empty: the document parses
    } cases[] = {
        {"entity bomb", entityBomb(), "the document declares the entity 'x'"},
        {"parameter entity", "<!DOCTYPE a [<!ENTITY % p \"x\">]><a/>", "the document declares the entity 'p'"},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/passwd\">]><a v=\"&e;\"/>",
         "the document declares the entity 'e'"},
        {"doctype without entities", "<!DOCTYPE a><a v=\"1\"/>", ""},
        {"external subset is not loaded", "<!DOCTYPE a SYSTEM \"/etc/passwd\"><a v=\"1\"/>", ""},
        {"predefined entities and CDATA", "<a v=\"&lt;&amp;\"><![CDATA[<x>]]><!-- c --></a>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        std::string error;
        xmlDoc* doc = zel::parseXml(c.text.data(), c.text.size(), "doc.xml", error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(doc == nullptr, !c.error.empty());
        if (doc) {
            const bool escaped = c.text.find("&lt;") != std::string::npos;
            EXPECT_EQ(zel::attrString(xmlDocGetRootElement(doc), "v", "?"), escaped ? "<&" : "1");
            xmlFreeDoc(doc);
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind("doc.xml:", 0), 0u) << lines[0];
        }
    }
}

// A file that is not XML (here one shaped like a password file) gives libxml2's message with the
// document's name and line, never a line of the file itself.
TEST_F(XmlParseTest, MessagesGoToTheLogWithNameAndLineAndNoFileContents) {
    const std::string text = "<a>\n<b>\n</a>\n";
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(zel::parseXml(text.data(), text.size(), "menu.xml", error), nullptr);
    const std::string shadow = "root:$6$secret:19000:0:99999:7:::\n";
    EXPECT_EQ(zel::parseXml(shadow.data(), shadow.size(), "shadow.xml", error), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "Start tag expected, '<' not found");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "menu.xml:3: Opening and ending tag mismatch: b line 2 and a");
    for (const std::string& line : lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(lines.back(), "shadow.xml:1: Start tag expected, '<' not found");
}

}  // namespace
