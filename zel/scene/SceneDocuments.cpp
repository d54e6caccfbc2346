#include "zel/scene/SceneDocuments.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <map>

#include "zel/core/File.h"
#include "zel/core/Log.h"

namespace zel {

namespace {

// The kept documents, freed when the process ends (otherwise the map would go with the static
// objects and leave every tree unreachable: a leak report for each document at exit).
struct Documents {
    std::map<std::string, xmlDoc*> byPath;
    ~Documents() {
        for (auto& [path, doc] : byPath) xmlFreeDoc(doc);
    }
};

std::map<std::string, xmlDoc*>& documents() {
    static Documents cache;
    return cache.byPath;
}

}  // namespace

xmlDoc* sceneDocument(const std::string& path) {
    auto& cache = documents();
    if (auto found = cache.find(path); found != cache.end()) return found->second;

    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, true, bytes, FileCap::Document)) return nullptr;  // File has reported it
    // White space is kept as written (the loader looks for elements, so it does not matter to
    // it, and line numbers stay true). No network access.
    xmlDoc* doc = nullptr;
    if (!bytes.empty() && bytes.size() <= static_cast<size_t>(INT_MAX)) {
        doc = xmlReadMemory(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                            path.c_str(), nullptr, XML_PARSE_NONET);
    }
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        Log::alert("error: could not parse file %s", path.c_str());
        return nullptr;
    }
    cache.emplace(path, doc);
    return doc;
}

void releaseSceneDocuments() {
    for (auto& [path, doc] : documents()) xmlFreeDoc(doc);
    documents().clear();
}

}  // namespace zel
