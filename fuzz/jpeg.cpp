// JPEG files through the image loader, header and scanlines, with libjpeg's errors routed back.

#include <cstdint>

#include "FuzzSupport.h"
#include "ImageCheck.h"
#include "zel/resources/ImageLoaderJPG.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzzsupport::writeScratch(data, size, ".jpg");
    zel::Image image = fuzzsupport::bareImage();
    {
        zel::ImageLoaderJPG loader(path, image);
        if (loader.readHeader()) (void)loader.decode();  // a refused picture is an outcome
    }
    fuzzsupport::checkDecodedImage(image);
    return 0;
}
