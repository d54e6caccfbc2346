/*
 * Holds the name twice, as code points for counting and erasing and as UTF-8 for reading. Each
 * change to the code points rebuilds the UTF-8 from the start, which keeps the two in step.
 */
#include "game/meta/NameText.h"

#include "zel/core/StringUtils.h"

namespace bricks {

NameText::NameText(const std::string& offered) {
    for (int32_t c : zel::decodeUtf8(offered)) {
        // Stops at the first refused character instead of skipping it: "Ann\nLee" gives "Ann". The
        // sign is tested before the cast, which would turn a negative value into a large one.
        if (c < 0 || !type(static_cast<uint32_t>(c))) break;
    }
}

bool NameText::accepts(uint32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;  // C0 and C1 controls, delete
    if (c >= 0xD800 && c <= 0xDFFF) return false;           // halves of UTF-16 pairs
    if (c == 0x2028 || c == 0x2029) return false;           // line and paragraph separators
    return c <= 0x10FFFF;
}

bool NameText::type(uint32_t codePoint) {
    if (!accepts(codePoint) || m_characters.size() >= MaxCharacters) return false;
    m_characters.push_back(codePoint);
    encode();
    return true;
}

void NameText::erase() {
    if (m_characters.empty()) return;
    m_characters.pop_back();
    encode();
}

void NameText::encode() {
    m_text.clear();
    for (uint32_t c : m_characters) {
        if (c < 0x80) {
            m_text += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00EB, for example, gives 0xC0 | 3 = 0xC3 and then 0x80 | 0x2B = 0xAB.
            m_text += static_cast<char>(0xC0 | (c >> 6));
            m_text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            m_text += static_cast<char>(0xE0 | (c >> 12));
            m_text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            m_text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            m_text += static_cast<char>(0xF0 | (c >> 18));
            m_text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            m_text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            m_text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

}  // namespace bricks
