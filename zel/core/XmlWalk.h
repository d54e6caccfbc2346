#pragma once
// Walking a libxml2 tree in document order without recursion, so a deeply nested document cannot
// exhaust the stack.

typedef struct _xmlNode xmlNode;

namespace zel {

// The node after `node` in document order below `top`: its first child when `descend` is true and
// it has children, otherwise the next sibling of it or of its nearest ancestor below `top` that
// has one; null once the walk leaves `top`'s subtree.
xmlNode* nextInDocument(xmlNode* node, const xmlNode* top, bool descend);

}  // namespace zel
