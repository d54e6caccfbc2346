#pragma once
// The process-wide cache of the fonts text fields draw with: one TTFFont per font file path and
// whole size (the size truncated toward zero), created on first request with the size as given
// and kept until the process ends. A font that failed to load is kept too, so its error is shown
// once. Main thread only.

#include <string>

#include "zel/render/ITextFont.h"

namespace zel {

class FontCache {
  public:
    // The font for (path, size truncated toward zero); never null.
    static ITextFont* get(const std::string& path, float size);
};

}  // namespace zel
