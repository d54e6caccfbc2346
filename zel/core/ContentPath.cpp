#include "zel/core/ContentPath.h"

#include <vector>

#include "zel/core/Log.h"

namespace zel {

namespace {

// The pieces of path between separators, "." dropped and "x/.." folded; climbs counts the ".."
// left at the front.
std::vector<std::string> pieces(const std::string& path, size_t& climbs) {
    std::vector<std::string> kept;
    climbs = 0;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        std::string piece = path.substr(at, end - at);
        at = end + 1;
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            if (!kept.empty()) {
                kept.pop_back();
            } else {
                ++climbs;
            }
            continue;
        }
        kept.push_back(std::move(piece));
    }
    return kept;
}

}  // namespace

std::string normalPath(const std::string& path) {
    size_t climbs = 0;
    const std::vector<std::string> kept = pieces(path, climbs);
    const bool absolute = !path.empty() && path[0] == '/';
    std::string result = absolute ? "/" : "";
    // Above the root there is nothing to climb to: "/../a" is "/a".
    if (!absolute) {
        for (size_t i = 0; i < climbs; ++i) result += "../";
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) result += '/';
        result += kept[i];
    }
    if (result.empty()) return ".";
    if (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

bool staysInside(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    // Every prefix must stay at or below the start, not only the whole: "a/../../a" climbs out
    // and back in, and names a different file when the data root is reached through a link.
    long depth = 0;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string piece = path.substr(at, end - at);
        at = end + 1;
        if (piece.empty() || piece == ".") continue;
        depth += piece == ".." ? -1 : 1;
        if (depth < 0) return false;
    }
    return true;
}

std::string containedPath(const std::string& folder, const std::string& name,
                          const std::string& from) {
    const bool absoluteFolder = !folder.empty() && folder[0] == '/';
    const std::string path = folder + name;
    // Below an absolute folder only the name is checked; below a relative one the whole path,
    // which lets a name climb out of its folder as long as it stays in the data root.
    // An absolute name is refused outright, even where joining would have kept it inside.
    const bool absoluteName = !name.empty() && name[0] == '/';
    const bool inside =
        !absoluteName && (absoluteFolder ? name.empty() || staysInside(name) : staysInside(path));
    if (!inside) {
        Log::alert("Error: the name '%s' in %s leaves the data root", name.c_str(), from.c_str());
        return {};
    }
    return normalPath(path);
}

}  // namespace zel
