#include "zel/core/InternedString.h"

#include <functional>
#include <mutex>
#include <ostream>
#include <unordered_set>

namespace zel {

namespace {

// Lets the table be searched with a string_view, without making a std::string first.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

const std::string& InternedString::emptyText() {
    static const std::string* const text = new std::string;
    return *text;
}

const std::string& InternedString::intern(std::string_view text) {
    if (text.empty()) return emptyText();
    // Node-based, so a stored copy never moves; never freed, so a copy held by an object that is
    // destroyed late at exit stays valid.
    static std::mutex* const mutex = new std::mutex;
    static auto* const table = new std::unordered_set<std::string, TextHash, std::equal_to<>>;
    std::lock_guard<std::mutex> lock(*mutex);
    auto found = table->find(text);
    if (found == table->end()) found = table->emplace(text).first;
    return *found;
}

std::ostream& operator<<(std::ostream& out, const InternedString& text) {
    return out << text.str();
}

}  // namespace zel
