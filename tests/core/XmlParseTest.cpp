// The shared parse of content documents: entity declarations refused before any use, nothing
// read from outside the document, and no line of the document on standard error.

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "zel/core/StringUtils.h"
#include "zel/core/XmlParse.h"

namespace {

// Ten thousand "x" used ten thousand times in one attribute: read with entity expansion this
// takes about a gigabyte and a minute on every read of the attribute.
std::string entityBomb() {
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lockit [\n<!ENTITY x \"" +
                       std::string(10000, 'x') + "\">\n]>\n<lockit><row tid=\"TID_A\" en=\"";
    for (int i = 0; i < 10000; ++i) text += "&x;";
    return text + "\"/></lockit>\n";
}

TEST(XmlParseTest, DocumentsThatDeclareEntitiesAreRefusedOthersParse) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // empty: the document parses
    } cases[] = {
        {"entity bomb", entityBomb(),
         "the document declares the entity 'x'; content documents may not"},
        {"parameter entity", "<!DOCTYPE a [<!ENTITY % p \"x\">]><a/>",
         "the document declares the entity 'p'; content documents may not"},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/passwd\">]><a v=\"&e;\"/>",
         "the document declares the entity 'e'; content documents may not"},
        {"doctype without entities", "<!DOCTYPE a><a v=\"1\"/>", ""},
        {"external subset is not loaded", "<!DOCTYPE a SYSTEM \"/etc/passwd\"><a v=\"1\"/>", ""},
        {"predefined entities and CDATA", "<a v=\"&lt;&amp;\"><![CDATA[<x>]]><!-- c --></a>", ""},
    };
    for (const Case& c : cases) {
        for (bool recover : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (recover ? ", recovering" : ""));
            std::vector<zel::XmlProblem> problems;
            xmlDoc* doc = zel::parseXml(c.text.data(), c.text.size(), "doc.xml", recover, problems);
            EXPECT_EQ(doc == nullptr, !c.error.empty());
            if (doc) {
                const bool escaped = c.text.find("&lt;") != std::string::npos;
                EXPECT_EQ(zel::attrString(xmlDocGetRootElement(doc), "v", "?"),
                          escaped ? "<&" : "1");
                xmlFreeDoc(doc);
                EXPECT_TRUE(problems.empty());
            } else {
                ASSERT_EQ(problems.size(), 1u);
                EXPECT_EQ(problems[0].message, c.error);
                EXPECT_GE(problems[0].line, 1);
            }
        }
    }
}

// A file that is not XML (here one shaped like a password file) gives libxml2's message with the
// document's name and line, never a line of the file itself.
TEST(XmlParseTest, NoLineOfTheDocumentReachesStandardError) {
    const std::string shadow = "root:$6$secret:19000:0:99999:7:::\n";
    std::vector<zel::XmlProblem> problems;
    testing::internal::CaptureStderr();
    EXPECT_EQ(zel::parseXml(shadow.data(), shadow.size(), "shadow.xml", true, problems), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(zel::formatProblem("shadow.xml", problems[0]),
              "shadow.xml:1: error: Start tag expected, '<' not found");
    for (const zel::XmlProblem& p : problems)
        EXPECT_EQ(p.message.find("secret"), std::string::npos);
}

}  // namespace
