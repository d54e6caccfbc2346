// The XML tree helpers: which nodes isElement takes for a named element, and nextInDocument's
// order over a subtree, what it skips when told not to descend, and that it stops at the
// subtree's end instead of running on into the rest.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <string>

#include "zel/core/XmlTree.h"

namespace {

// The element names met from top's first child on, each descended into unless named `skip`.
std::string walk(xmlNode* top, const std::string& skip) {
    std::string order;
    for (xmlNode* n = top->children; n;) {
        const std::string name = reinterpret_cast<const char*>(n->name);
        order += name;
        n = zel::nextInDocument(n, top, name != skip);
    }
    return order;
}

TEST(XmlTreeTest, VisitsTheSubtreeInDocumentOrderAndStopsAtItsEnd) {
    const std::string xml = "<r><a><b><c/></b><d/></a><e><f/></e></r>";
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "walk.xml", nullptr,
                                XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    xmlNode* r = xmlDocGetRootElement(doc);
    xmlNode* a = r->children;
    EXPECT_EQ(walk(r, ""), "abcdef");
    EXPECT_EQ(walk(r, "a"), "aef") << "a's children are passed over";
    EXPECT_EQ(walk(r, "b"), "abdef");
    EXPECT_EQ(walk(a, ""), "bcd") << "the walk below a ends at a's last descendant";
    EXPECT_EQ(zel::nextInDocument(a->children->children, a->children, true), nullptr)
        << "c is the last node below b";
    xmlFreeDoc(doc);
}

TEST(XmlTreeTest, IsElementTellsElementsByNameAndNothingElse) {
    const std::string xml = "<r>text<!--note--><a/></r>";
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "kinds.xml", nullptr,
                                XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    xmlNode* r = xmlDocGetRootElement(doc);
    EXPECT_TRUE(zel::isElement(r, "r"));
    EXPECT_FALSE(zel::isElement(r, "a"));
    EXPECT_FALSE(zel::isElement(r, "R")) << "names are matched exactly";
    EXPECT_FALSE(zel::isElement(r->children, "text")) << "a text node";
    EXPECT_FALSE(zel::isElement(r->children->next, "comment")) << "a comment node";
    EXPECT_TRUE(zel::isElement(r->children->next->next, "a"));
    EXPECT_FALSE(zel::isElement(nullptr, "r"));
    xmlFreeDoc(doc);
}

}  // namespace
