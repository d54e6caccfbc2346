#pragma once
// The name a player types for the high-score table: at most 16 characters (Unicode code
// points), kept as UTF-8 for the text layer. Control characters, UTF-16 surrogates and values
// past U+10FFFF are refused, so the name is always valid UTF-8 on one line.
//
//   NameText name("Zoë");        // the last name used, offered again
//   name.type(U'x');  name.erase();  name.text();   // "Zoë"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bricks {

class NameText {
  public:
    static constexpr size_t MaxCharacters = 16;

    // Starts with the offered name's first valid characters (at most MaxCharacters).
    explicit NameText(const std::string& offered = "");

    // Appends the character; false (nothing changes) when it is refused or the name is full.
    bool type(uint32_t codePoint);
    // Removes the last character, if any.
    void erase();

    const std::string& text() const { return m_text; }
    size_t length() const { return m_characters.size(); }
    bool empty() const { return m_characters.empty(); }

    static bool accepts(uint32_t codePoint);

  private:
    void encode();

    std::vector<uint32_t> m_characters;
    std::string m_text;
};

}  // namespace bricks
