#include "tools/zel-run/CheckReport.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace zelrun {

void CheckReport::add(const std::string& file, long line, const char* kind,
                      const std::string& message) {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    text += std::string(": ") + kind + ": " + message;
    if (!m_printed.insert(text).second) return;
    std::fprintf(m_out, "%s\n", text.c_str());
    if (kind[0] == 'e') {
        ++m_errors;
    } else {
        ++m_warnings;
    }
}

namespace {

// Edits from a to b, letters compared without case, a swap of neighbours counting as one.
size_t distance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    };
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::string nearestName(const std::string& word, const std::set<std::string>& known) {
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& name : known) {
        const size_t d = distance(word, name);
        if (best.empty() || d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    // A misspelling keeps most of the name: at most a third of it changed (and at least one
    // edit allowed, so a case slip of a short name is caught).
    const size_t allowed = std::max<size_t>(1, std::max(word.size(), best.size()) / 3);
    return bestDistance <= allowed ? best : std::string();
}

std::string suggestion(const std::string& word, const std::set<std::string>& known) {
    const std::string near = nearestName(word, known);
    return near.empty() ? std::string() : " (did you mean '" + near + "'?)";
}

}  // namespace zelrun
