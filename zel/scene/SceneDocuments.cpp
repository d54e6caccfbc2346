#include "zel/scene/SceneDocuments.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <map>

#include "zel/core/File.h"
#include "zel/core/Log.h"

namespace zel {

namespace {

std::map<std::string, xmlDoc*>& documents() {
    static std::map<std::string, xmlDoc*> cache;
    return cache;
}

// The whole file, or false when it cannot be opened (File has reported it).
bool readDocument(const std::string& path, std::string& bytes) {
    File file(path, true);
    if (!file.open("rb", true)) return false;
    const int32_t size = file.size();
    bytes.assign(size > 0 ? static_cast<size_t>(size) : 0u, '\0');
    if (size > 0) file.read(bytes.data(), size);
    file.close();
    return true;
}

}  // namespace

xmlDoc* sceneDocument(const std::string& path) {
    auto& cache = documents();
    if (auto found = cache.find(path); found != cache.end()) return found->second;

    std::string bytes;
    if (!readDocument(path, bytes)) return nullptr;
    // White space is kept: the loader finds the transform, colour and text attribute elements as
    // the node after the white-space text that opens their parent. No network access.
    xmlDoc* doc = nullptr;
    if (!bytes.empty() && bytes.size() <= static_cast<size_t>(INT_MAX)) {
        doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), path.c_str(), nullptr,
                            XML_PARSE_NONET);
    }
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        Log::alert("error: could not parse file %s", path.c_str());
        return nullptr;
    }
    cache.emplace(path, doc);
    return doc;
}

}  // namespace zel
