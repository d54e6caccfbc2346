#pragma once
// Reading a libxml2 tree: telling its elements by name, and walking it in document order without
// recursion, so a deeply nested document cannot exhaust the stack.

#include <string>

typedef struct _xmlNode xmlNode;
typedef struct _xmlParserCtxt xmlParserCtxt;

namespace zel {

// True for an element node named `name`; false for null, text and every other kind of node.
bool isElement(const xmlNode* node, const char* name);

// The node after `node` in document order below `top`: its first child when `descend` is true and
// it has children, otherwise the next sibling of it or of its nearest ancestor below `top` that
// has one; null once the walk leaves `top`'s subtree.
xmlNode* nextInDocument(xmlNode* node, const xmlNode* top, bool descend);

// The last error the parser recorded in context (which may be null), without its line feed, or
// "the document does not parse" when it left none.
std::string parseErrorMessage(xmlParserCtxt* context);

}  // namespace zel
