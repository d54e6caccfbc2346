#include "zel/scene/SceneDocuments.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>

#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/core/XmlParse.h"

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
    if (!readWholeFile(path, true, bytes, FileCap::Document))
        return nullptr;  // File has reported it
    // White space is kept as written (the loader looks for elements, so it does not matter to
    // it, and line numbers stay true). The shared parse: no network, no entities; each of
    // libxml2's complaints goes to the log as FILE:LINE: message.
    std::vector<XmlProblem> problems;
    xmlDoc* doc =
        parseXml(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path, false, problems);
    for (const XmlProblem& problem : problems)
        Log::print("%s", formatProblem(path, problem).c_str());
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        Log::alert("error: could not parse file %s", path.c_str());
        return nullptr;
    }
    cache.emplace(path, doc);
    return doc;
}

void forgetSceneDocument(const std::string& path) {
    auto& cache = documents();
    const auto found = cache.find(path);
    if (found == cache.end()) return;
    xmlFreeDoc(found->second);
    cache.erase(found);
}

void releaseSceneDocuments() {
    for (auto& [path, doc] : documents()) xmlFreeDoc(doc);
    documents().clear();
}

}  // namespace zel
