/*
 * Splits, joins and decodes byte strings, and reads XML attributes with a fallback. Both text
 * walkers advance with decodeUtf8Char but treat failure differently: splitCharacters stops at the
 * first bad sequence, while decodeUtf8 skips a byte and goes on. The attribute readers share
 * readAttribute, which tells an absent attribute from an empty one.
 */
#include "zel/core/StringUtils.h"

#include <libxml/tree.h>

#include <cstdlib>
#include <sstream>

#include "zel/core/Log.h"

namespace zel {

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, delimiter)) pieces.push_back(piece);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Empty pieces keep their separators: "a", "", "b" joined with "," gives "a,,b".
        if (i > 0) result += separator;
        result += pieces[i];
    }
    return result;
}

// Works on bytes, so c should be ASCII; another value could cut a byte out of a multi-byte
// character.
std::string removeChar(const std::string& text, char c) {
    std::string result;
    result.reserve(text.size());
    for (char ch : text)
        if (ch != c) result.push_back(ch);
    return result;
}

int32_t decodeUtf8Char(const unsigned char* bytes, size_t available, int32_t& length) {
    if (available == 0) return -1;
    const unsigned char lead = bytes[0];
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    int32_t count;
    int32_t codePoint;
    if ((lead & 0xE0) == 0xC0) {
        codePoint = lead & 0x1F;
        if (codePoint < 2) return -1;  // 0xC0 and 0xC1 only start overlong forms
        count = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        codePoint = lead & 0x0F;
        count = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        codePoint = lead & 0x07;
        count = 4;
    } else {
        return -1;
    }
    // Checked before the loop, which would otherwise read past the available bytes on a truncated
    // sequence.
    if (available < static_cast<size_t>(count)) return -1;
    for (int32_t i = 1; i < count; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return -1;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) + (bytes[i] & 0x3F);
    }
    length = count;
    return codePoint;
}

std::vector<std::string> splitCharacters(const std::string& text, bool skipSpaces) {
    std::vector<std::string> pieces;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t at = 0;
    while (at < text.size()) {
        // Reset for each character, because a length still 0 after the call is how failure is
        // recognised.
        int32_t length = 0;
        decodeUtf8Char(bytes + at, text.size() - at, length);
        if (length == 0) {
            pieces.emplace_back();
            Log::print("Warning: %s contains invalid UTF-8 characters", text.c_str());
            break;
        }
        std::string piece = text.substr(at, static_cast<size_t>(length));
        // Advanced before the space test, so that its continue cannot loop on the same space.
        at += static_cast<size_t>(length);
        if (skipSpaces && piece == " ") continue;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<int32_t> decodeUtf8(const std::string& text) {
    std::vector<int32_t> codePoints;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    // The text is read up to its first zero byte, as a C string would be.
    size_t end = 0;
    while (end < text.size() && bytes[end] != 0) ++end;
    size_t at = 0;
    while (at < end) {
        int32_t length = 0;
        const int32_t codePoint = decodeUtf8Char(bytes + at, end - at, length);
        // In E2 41 only E2 is dropped and 41 is still read as "A"; skipping the three bytes E2
        // announces would lose it.
        if (codePoint < 0) {
            ++at;  // skip the offending byte and resynchronise on the next one
            continue;
        }
        codePoints.push_back(codePoint);
        at += static_cast<size_t>(length);
    }
    return codePoints;
}

namespace {

// The attribute's text, or false when the element has none. Frees libxml2's copy.
bool readAttribute(xmlNode* element, const char* name, std::string& value) {
    if (!element) return false;
    xmlChar* raw = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    if (!raw) return false;
    // Copied before xmlFree, since xmlGetProp hands the caller an allocated string to release.
    value = reinterpret_cast<const char*>(raw);
    xmlFree(raw);
    return true;
}

}  // namespace

// The fallback covers a null element or an absent attribute; one that is present but not numeric
// gives 0.
float attrFloat(xmlNode* element, const char* name, float fallback) {
    std::string value;
    if (!readAttribute(element, name, value)) return fallback;
    return static_cast<float>(std::atof(value.c_str()));
}

int32_t attrInt(xmlNode* element, const char* name, int32_t fallback) {
    std::string value;
    if (!readAttribute(element, name, value)) return fallback;
    return static_cast<int32_t>(std::atoi(value.c_str()));
}

std::string attrString(xmlNode* element, const char* name, const std::string& fallback) {
    std::string value;
    if (!readAttribute(element, name, value)) return fallback;
    return value;
}

}  // namespace zel
