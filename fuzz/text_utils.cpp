// The byte-string helpers the loaders share: UTF-8 decoding (one character, a whole text, a
// text split into characters), splitting and joining, and the XML attribute readers on an
// element parsed from the input.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "XmlSupport.h"
#include "zel/core/StringUtils.h"
#include "zel/core/XmlParse.h"

// Runs each input through the string helpers, then parses it as XML and reads back every attribute
// found. It aborts when a decoded length leaves the input or a checked result outgrows it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    fuzzsupport::quietXml();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (size_t at = 0; at < size;) {
        int32_t length = 0;
        int32_t code = zel::decodeUtf8Char(data + at, size - at, length);
        if (code >= 0) {
            // A length of zero would loop here for ever, and one past the end would make the next
            // size - at wrap around.
            if (length < 1 || size_t(length) > size - at) std::abort();
            at += size_t(length);
        } else {
            // A byte that does not decode is stepped over alone, so decoding resumes at the next.
            ++at;
        }
    }
    std::vector<int32_t> codes = zel::decodeUtf8(text);
    if (codes.size() > size) std::abort();
    std::vector<std::string> pieces = zel::splitCharacters(text, size > 0 && (data[0] & 1));
    (void)pieces;

    std::vector<std::string> parts = zel::split(text, ' ');
    std::string joined = zel::join(parts, " ");
    // Joining should put back no more than the split took out: "a b" makes two parts, then three
    // bytes again.
    if (joined.size() > size) std::abort();
    if (zel::removeChar(text, ' ').size() > size) std::abort();

    std::vector<zel::XmlProblem> problems;
    if (xmlDocPtr doc = zel::parseXml(text.data(), size, "fuzz.xml", false, problems)) {
        for (xmlNode* node = xmlDocGetRootElement(doc); node; node = node->next) {
            // Comments and processing instructions can follow the root; only elements carry
            // attributes.
            if (node->type != XML_ELEMENT_NODE) continue;
            for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
                const char* name = reinterpret_cast<const char*>(attr->name);
                zel::attrFloat(node, name, 0.0f);
                zel::attrInt(node, name, 0);
                zel::attrString(node, name, "");
            }
        }
        xmlFreeDoc(doc);
    }
    return 0;
}
