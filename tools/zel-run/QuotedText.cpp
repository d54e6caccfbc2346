/*
 * Turns arbitrary bytes into a double-quoted, escaped and length-limited string for messages, one
 * byte at a time.
 */
#include "tools/zel-run/QuotedText.h"

#include <cstdio>

namespace zelrun {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // The limit counts input bytes, not output: 80 NUL bytes give 160 characters between the
    // quotes.
    const size_t shown = text.size() < MaxQuotedBytes ? text.size() : MaxQuotedBytes;
    for (size_t i = 0; i < shown; ++i) {
        // Unsigned, so that bytes from 0x80 up do not turn negative and pass the test for control
        // characters below 0x20.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\0':
                out += "\\0";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Four characters and the terminator are written, so 8 bytes are enough: 0x1b
                    // becomes \x1b.
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\x%02x", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);  // printable, or a byte of UTF-8
                }
        }
    }
    out += '"';
    // The dots stand outside the closing quote, so they cannot be taken for part of the text.
    if (shown < text.size()) out += "...";
    return out;
}

}  // namespace zelrun
