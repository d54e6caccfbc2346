/*
 * Stateless helpers over libxml2 nodes and parser contexts; a walk's only position is the node the
 * caller passes back in.
 */
#include "zel/core/XmlTree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace zel {

bool isElement(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE &&
           xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

xmlNode* nextInDocument(xmlNode* node, const xmlNode* top, bool descend) {
    if (descend && node->children) return node->children;
    while (node && !node->next) {
        node = node->parent;
        // Climbing to top ends the walk before top's own next sibling is looked at; the null also
        // stops the loop.
        if (node == top) node = nullptr;
    }
    return node ? node->next : nullptr;
}

std::string parseErrorMessage(xmlParserCtxt* context) {
    const xmlError* error = context ? xmlCtxtGetLastError(context) : nullptr;
    std::string message = error && error->message ? error->message : "the document does not parse";
    // libxml2 ends its messages with a line feed, which would break a one-line report.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}

}  // namespace zel
