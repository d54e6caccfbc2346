/*
 * Converts the quality setting to and from its text and settles Auto by searching the GL
 * renderer's name for Mesa's software rasterisers.
 */
#include "platform/RenderQuality.h"

#include <cstring>

namespace zel::platform {

bool parseRenderQuality(const std::string& text, RenderQuality& quality) {
    if (text == "auto") {
        quality = RenderQuality::Auto;
    } else if (text == "low") {
        quality = RenderQuality::Low;
    } else if (text == "high") {
        quality = RenderQuality::High;
    } else {
        return false;
    }
    return true;
}

const char* renderQualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::High:
            return "high";
        // Auto leaves the switch for the shared return, which also answers for a value outside the
        // enum.
        case RenderQuality::Auto:
            break;
    }
    return "auto";
}

bool isSoftwareRenderer(const char* glRenderer) {
    // strstr needs a real string; an unknown renderer counts as hardware, so Auto becomes High.
    if (!glRenderer) return false;
    return std::strstr(glRenderer, "llvmpipe") != nullptr ||
           std::strstr(glRenderer, "softpipe") != nullptr;
}

RenderQuality resolveRenderQuality(RenderQuality asked, const char* glRenderer) {
    if (asked != RenderQuality::Auto) return asked;
    return isSoftwareRenderer(glRenderer) ? RenderQuality::Low : RenderQuality::High;
}

}  // namespace zel::platform
