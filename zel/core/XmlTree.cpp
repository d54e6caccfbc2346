#include "zel/core/XmlTree.h"

#include <libxml/tree.h>

namespace zel {

bool isElement(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE &&
           xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

xmlNode* nextInDocument(xmlNode* node, const xmlNode* top, bool descend) {
    if (descend && node->children) return node->children;
    while (node && !node->next) {
        node = node->parent;
        if (node == top) node = nullptr;
    }
    return node ? node->next : nullptr;
}

}  // namespace zel
