#pragma once
// The problems zel-run --check finds, one line each in the compiler's form, so editors jump to
// them: FILE:LINE: error|warning: MESSAGE (FILE: ... when no line applies). Files are named
// relative to the data root. A problem found twice (a symbol placed by two screens) is printed
// once.

#include <cstdio>
#include <set>
#include <string>

namespace zelrun {

class CheckReport {
  public:
    explicit CheckReport(std::FILE* out) : m_out(out) {}

    void error(const std::string& file, long line, const std::string& message) {
        add(file, line, "error", message);
    }
    void warning(const std::string& file, long line, const std::string& message) {
        add(file, line, "warning", message);
    }

    int errors() const { return m_errors; }
    int warnings() const { return m_warnings; }

  private:
    void add(const std::string& file, long line, const char* kind, const std::string& message);

    std::FILE* m_out;
    std::set<std::string> m_printed;
    int m_errors = 0;
    int m_warnings = 0;
};

// The known name nearest to word (by edits: a letter changed, added, dropped or two swapped), or
// empty when none is near enough to be a misspelling of it.
std::string nearestName(const std::string& word, const std::set<std::string>& known);

// " (did you mean 'NAME'?)" for the nearest known name, or empty.
std::string suggestion(const std::string& word, const std::set<std::string>& known);

}  // namespace zelrun
