#include "zel/content/Localization.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <map>

#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"
#include "zel/core/XmlParse.h"
#include "zel/core/XmlTree.h"

namespace zel {

namespace {

struct Localization {
    ContentLoaderInterface* loader = nullptr;
    std::string language = "en";
    std::map<std::string, std::string> table;
};

Localization& state() {
    static Localization localization;
    return localization;
}

// Every "row" element of the document, in document order: an element, its children, then its
// following siblings. Only element children are entered (an entity reference's children belong
// to the entity's declaration, not to the tree).
void readRows(xmlDoc* doc, const std::string& language, std::map<std::string, std::string>& table) {
    xmlNode* top = reinterpret_cast<xmlNode*>(doc);
    xmlNode* node = xmlDocGetRootElement(doc);
    while (node) {
        if (isElement(node, "row")) {
            const std::string key = attrString(node, "tid", "");
            const std::string english = attrString(node, "en", "#" + key);
            table[key] = attrString(node, language.c_str(), english);
        }
        node = nextInDocument(node, top, node->type == XML_ELEMENT_NODE);
    }
}

}  // namespace

void reloadLocalization() {
    Localization& l = state();
    if (!l.loader) {
        Log::alert("No LocalizeContent found");
        return;
    }
    const std::string bytes = l.loader->load("lockit.xml");

    // The shared parse: no network, no entities, libxml2's messages in the log; the failure is
    // reported below, once.
    std::string error;
    xmlDoc* doc = parseXml(bytes.data(), bytes.size(), "lockit.xml", error);
    if (!doc) {
        Log::alert("Error: %s", error.c_str());
        return;
    }

    l.table.clear();
    readRows(doc, l.language, l.table);
    xmlFreeDoc(doc);
}

std::string localize(const std::string& key, const std::string& p1, const std::string& p2,
                     const std::string& p3, const std::string& p4) {
    Localization& l = state();
    if (l.table.empty()) reloadLocalization();
    const auto found = l.table.find(key);
    if (found == l.table.end()) return "#" + key;

    std::string text = found->second;
    const std::string* parameters[] = {&p1, &p2, &p3, &p4};
    for (int i = 0; i < 4; ++i) {
        if (parameters[i]->empty()) continue;
        const std::string placeholder = "%P" + std::to_string(i + 1);
        const size_t at = text.find(placeholder);
        if (at != std::string::npos) text.replace(at, placeholder.size(), *parameters[i]);
    }
    return text;
}

void setContentLoader(ContentLoaderInterface* loader) {
    state().loader = loader;
    state().table.clear();
}

ContentLoaderInterface* contentLoader() { return state().loader; }

void setLanguage(const std::string& language) {
    state().language = language;
    state().table.clear();
}

const std::string& language() { return state().language; }

}  // namespace zel
