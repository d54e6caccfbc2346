#pragma once
// Turns one image file into the pixels of its Image. readHeader runs on the main thread while
// the Image is constructed (so the pixel size is known at once); decode runs on the resource
// loading thread and touches only its own state and its Image's pixels.

#include <string>

namespace zel {

class Image;

class ImageLoader {
public:
    // The image must outlive the loader (the image owns it).
    ImageLoader(const std::string& path, Image& image) : m_path(path), m_image(image) {}
    // Reads the file and its header; sets the image's width, height and format.
    virtual bool readHeader() = 0;
    // Produces the image's pixels: rows top first, width x bytes-per-pixel bytes each, no gap.
    virtual bool decode() = 0;
    virtual ~ImageLoader() = default;

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

protected:
    std::string m_path;  // the file, exactly as requested
    Image& m_image;
};

}  // namespace zel
