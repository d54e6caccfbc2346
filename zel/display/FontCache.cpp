#include "zel/display/FontCache.h"

#include <cstdint>
#include <map>
#include <memory>

#include "zel/core/ContentPath.h"
#include "zel/render/TTFFont.h"

namespace zel {

namespace {

using SizeMap = std::map<int32_t, std::unique_ptr<TTFFont>>;

// Never destroyed: the fonts hold GL textures, and the context is gone by the time statics die.
std::map<std::string, SizeMap>& cache() {
    static auto* fonts = new std::map<std::string, SizeMap>;
    return *fonts;
}

}  // namespace

ITextFont* FontCache::get(const std::string& path, float size) {
    const std::string file = normalPath(path);
    // Sizes above the largest share the one font drawn at it.
    std::unique_ptr<TTFFont>& slot =
        cache()[file][static_cast<int32_t>(TTFFont::clampedSize(size))];
    if (!slot) slot = std::make_unique<TTFFont>(file, size);
    return slot.get();
}

}  // namespace zel
