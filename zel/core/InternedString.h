#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zel {

// A text kept once per process: equal texts share one stored copy, so comparing two of them is
// comparing two addresses. Assigned and read like a std::string (it converts both ways); the
// stored copies live until the process ends. Any thread may make one.
class InternedString {
  public:
    InternedString() : m_text(&emptyText()) {}
    InternedString(const std::string& text) : m_text(&intern(text)) {}
    InternedString(const char* text)
        : m_text(&intern(text ? std::string_view(text) : std::string_view())) {}
    InternedString(std::string_view text) : m_text(&intern(text)) {}

    operator const std::string&() const { return *m_text; }
    const std::string& str() const { return *m_text; }
    const char* c_str() const { return m_text->c_str(); }
    size_t size() const { return m_text->size(); }
    bool empty() const { return m_text->empty(); }

    friend bool operator==(const InternedString& a, const InternedString& b) {
        return a.m_text == b.m_text;
    }
    friend bool operator==(const InternedString& a, const std::string& b) { return *a.m_text == b; }
    friend bool operator==(const InternedString& a, const char* b) { return *a.m_text == b; }
    friend std::ostream& operator<<(std::ostream& out, const InternedString& text);

    // The one stored copy of the text.
    static const std::string& intern(std::string_view text);

  private:
    static const std::string& emptyText();

    const std::string* m_text;
};

}  // namespace zel
