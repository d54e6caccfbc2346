// The localisation table: parse problems, rows without a key, keys given twice.

#include <map>

#include "tools/zel-run/CheckParts.h"
#include "zel/core/XmlTree.h"

namespace zelrun {

// Walks the rows of the localisation table in document order, warns about missing attributes and
// repeated keys, and collects the keys in the context's lockitKeys. The document is freed here, so
// only copied strings outlive the call.
void checkLockit(CheckContext& context) {
    const std::string path = "lockit.xml";
    // Set before the parse, so it is true even when the table cannot be read and no keys were
    // collected.
    context.lockitRead = true;
    // Repaired as the game repairs it: the keys of the rows it keeps count.
    xmlDoc* doc = readCheckedXml(context, path, true);
    if (!doc) return;
    std::map<std::string, long> first;
    xmlNode* top = reinterpret_cast<xmlNode*>(doc);
    for (xmlNode* node = xmlDocGetRootElement(doc); node;
         node = zel::nextInDocument(node, top, node->type == XML_ELEMENT_NODE)) {
        if (!zel::isElement(node, "row")) continue;
        std::string key, english;
        if (!attribute(node, "tid", key)) {
            context.report.warning(path, lineOf(context, path, node),
                                   "a row without tid: its text is kept under the empty key");
        }
        if (!attribute(node, "en", english)) {
            context.report.warning(path, lineOf(context, path, node),
                                   "row " + key + " has no en text: it shows as #" + key);
        }
        // emplace leaves an existing entry alone, so a third row with the same key still names the
        // line of the first, not the second.
        const auto [at, added] = first.emplace(key, lineOf(context, path, node));
        if (!added) {
            context.report.warning(path, lineOf(context, path, node),
                                   "the key " + key + " is given again (first at line " +
                                       std::to_string(at->second) + "); this row wins");
        }
        context.lockitKeys.insert(key);
    }
    xmlFreeDoc(doc);
}

}  // namespace zelrun
