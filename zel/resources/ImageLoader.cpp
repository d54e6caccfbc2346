#include "zel/resources/ImageLoader.h"

#include "zel/core/File.h"

namespace zel {

bool ImageLoader::readWholeFile(const std::string& path, bool reportErrors,
                                std::vector<uint8_t>& bytes) {
    bytes.clear();
    File file(path, true);
    if (!file.open("rb", reportErrors)) return false;
    const int32_t size = file.size();
    if (size > 0) {
        bytes.resize(size_t(size));
        const int32_t got = file.read(bytes.data(), size);
        bytes.resize(got > 0 ? size_t(got) : 0);
    }
    file.close();
    return true;
}

}  // namespace zel
