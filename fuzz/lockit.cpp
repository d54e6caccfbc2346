// The localisation table: the input stands for lockit.xml, read through a content source, then
// looked up with keys and placeholders taken from the input as well.

#include <libxml/parser.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "XmlSupport.h"
#include "zel/content/ContentLoaderInterface.h"
#include "zel/content/Localization.h"

namespace {

class InputSource : public zel::ContentLoaderInterface {
  public:
    std::string load(const std::string&) override { return text; }
    std::string text;
};

InputSource source;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    fuzzsupport::quietXml();
    zel::setContentLoader(&source);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    source.text.assign(reinterpret_cast<const char*>(data), size);
    zel::setLanguage(size > 0 && (data[0] & 1) ? "fr" : "en");
    // Refused input keeps the last good table; the lookups below run either way.
    (void)zel::reloadLocalization();
    for (const char* key : {"TID_START", "TID_SCORE", "TID_GAME_OVER", ""})
        zel::localize(key, "%P2", "12", "", "%P1");
    // A key and parameters out of the input itself, so placeholders inside texts meet them.
    const std::string tail = source.text.substr(size / 2);
    zel::localize(tail, tail, tail);
    return 0;
}
