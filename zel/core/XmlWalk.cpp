/*
 * Steps through a tree by its child, next and parent links alone, so the walk needs no stack.
 */
#include "zel/core/XmlWalk.h"

#include <libxml/tree.h>

namespace zel {

xmlNode* nextInDocument(xmlNode* node, const xmlNode* top, bool descend) {
    if (descend && node->children) return node->children;
    while (node && !node->next) {
        node = node->parent;
        if (node == top) node = nullptr;
    }
    return node ? node->next : nullptr;
}

}  // namespace zel
