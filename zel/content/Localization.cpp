#include "zel/content/Localization.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <set>
#include <vector>

#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"
#include "zel/core/XmlParse.h"
#include "zel/core/XmlTree.h"

namespace zel {

namespace {

constexpr const char* TableFile = "lockit.xml";

struct Localization {
    ContentLoaderInterface* loader = nullptr;
    std::string language = "en";
    std::map<std::string, std::string> table;
    // Whether the table was read (or tried) for this source and language: a lookup reads it
    // only when not, so a missing or damaged file is read and reported once, not per text.
    bool loaded = false;
    std::set<std::string> reportedKeys;  // keys reported missing since the last read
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

bool reloadLocalization() {
    Localization& l = state();
    l.loaded = true;
    l.reportedKeys.clear();
    if (!l.loader) {
        Log::alert("No LocalizeContent found");
        return false;
    }
    const std::string bytes = l.loader->load(TableFile);

    // Repaired where the parser can: a damaged row is dropped or cut short and the rows around
    // it stay. Each complaint is logged once with its line; the first is shown in a box too.
    std::vector<XmlProblem> problems;
    xmlDoc* doc = parseXml(bytes.data(), bytes.size(), TableFile, true, problems);
    for (size_t i = 0; i < problems.size(); ++i) {
        const std::string text = formatProblem(TableFile, problems[i]);
        if (i == 0) {
            Log::alert("Error: %s", text.c_str());
        } else {
            Log::print("%s", text.c_str());
        }
    }
    // A damaged file keeps the table read before, if there is one (a change that does not
    // load leaves the texts as they were); with none, the repaired rows are better than none.
    if (!doc || (!problems.empty() && !l.table.empty())) {
        if (doc) xmlFreeDoc(doc);
        return false;
    }
    l.table.clear();
    readRows(doc, l.language, l.table);
    xmlFreeDoc(doc);
    return problems.empty();
}

std::string localize(const std::string& key, const std::string& p1, const std::string& p2,
                     const std::string& p3, const std::string& p4) {
    Localization& l = state();
    // A table that does not load was reported then; its keys show as themselves.
    if (!l.loaded) (void)reloadLocalization();
    const auto found = l.table.find(key);
    if (found == l.table.end()) {
        // Once per key and read: a screen asking again (rebuilt, or several fields) says nothing
        // new. Without a table every key is missing, and that was said already.
        if (!l.table.empty() && l.reportedKeys.insert(key).second) {
            Log::print("%s: warning: no row for the key %s; it shows as #%s", TableFile,
                       key.c_str(), key.c_str());
        }
        return "#" + key;
    }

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
    state().loaded = false;
}

ContentLoaderInterface* contentLoader() { return state().loader; }

void setLanguage(const std::string& language) {
    state().language = language;
    state().table.clear();
    state().loaded = false;
}

const std::string& language() { return state().language; }

}  // namespace zel
