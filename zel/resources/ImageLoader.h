#pragma once
// Turns one image file into the pixels of its Image. readHeader runs on the main thread while
// the Image is constructed (so the pixel size is known at once); decode runs on the resource
// loading thread and touches only its own state and its Image's pixels.

#include <cstdint>
#include <string>
#include <vector>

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
    // Reads the whole file through File (traced) into bytes; false when it cannot be opened. A
    // short read keeps only the bytes that arrived (File reports it), so a decoder never sees a
    // zero tail that the file does not hold.
    static bool readWholeFile(const std::string& path, bool reportErrors,
                              std::vector<uint8_t>& bytes);

    std::string m_path;  // the file, exactly as requested
    Image& m_image;
};

}  // namespace zel
