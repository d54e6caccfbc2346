#pragma once
// Byte-string helpers shared by the loaders. Text is UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _xmlNode xmlNode;

namespace zel {

// Pieces between occurrences of delimiter, read like getline: "a  b" -> a, "", b; a trailing
// delimiter gives no empty last piece; an empty text gives no piece.
std::vector<std::string> split(const std::string& text, char delimiter);
std::string join(const std::vector<std::string>& pieces, const std::string& separator);
std::string removeChar(const std::string& text, char c);

// One UTF-8 character at bytes[0..available). Returns the code point and sets length, or -1
// (length untouched) for an invalid or truncated sequence. Overlong 3/4-byte forms are accepted.
int32_t decodeUtf8Char(const unsigned char* bytes, size_t available, int32_t& length);
// Pieces of one character each; with skipSpaces single spaces are dropped. An invalid character
// appends one empty piece, prints "Warning: %s contains invalid UTF-8 characters" and stops.
std::vector<std::string> splitCharacters(const std::string& text, bool skipSpaces);
// The valid code points of text in order, up to its first zero byte (invalid bytes are skipped
// one at a time). The result grows with the text: there is no fixed limit.
std::vector<int32_t> decodeUtf8(const std::string& text);

// XML attribute readers (libxml2). Absent attribute: the default. attrFloat reads like atof,
// attrInt like atoi ("12abc" -> 12, "abc" -> 0).
float attrFloat(xmlNode* element, const char* name, float fallback);
int32_t attrInt(xmlNode* element, const char* name, int32_t fallback);
std::string attrString(xmlNode* element, const char* name, const std::string& fallback);

}  // namespace zel
