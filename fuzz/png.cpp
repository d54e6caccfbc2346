// PNG files through the image loader: header on the main-thread path, rows on the loading path.
// The custom mutator keeps chunk checksums right, or almost every mutation would stop at the
// first chunk's CRC check and the decoder behind it would never be reached.

#include <zlib.h>

#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "ImageCheck.h"
#include "zel/resources/ImageLoaderPNG.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t readBig32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void writeBig32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Recomputes the CRC of every complete chunk; a chunk whose length runs past the end is left as
// it is (the truncated tail is itself worth feeding to the decoder).
void fixChecksums(uint8_t* data, size_t size) {
    size_t at = 8;
    while (at + 12 <= size) {
        uint32_t length = readBig32(data + at);
        if (length > size - at - 12) break;
        uLong crc = crc32(0L, Z_NULL, 0);
        crc = crc32(crc, data + at + 4, uInt(length + 4));
        writeBig32(data + at + 8 + length, uint32_t(crc));
        at += 12 + size_t(length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    // Mostly keep the signature: a broken one is rejected at once, which one mutation in
    // sixteen still tries.
    if (size >= 8 && seed % 16 != 0) std::memcpy(data, kSignature, 8);
    fixChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzzsupport::writeScratch(data, size, ".png");
    zel::Image image = fuzzsupport::bareImage();
    zel::ImageLoaderPNG loader(path, image);
    if (loader.readHeader()) (void)loader.decode();  // a refused picture is an outcome
    fuzzsupport::checkDecodedImage(image);
    return 0;
}
