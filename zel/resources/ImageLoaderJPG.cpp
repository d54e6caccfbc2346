#include "zel/resources/ImageLoaderJPG.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/resources/Image.h"

namespace zel {

ImageLoaderJPG::ImageLoaderJPG(const std::string& path, Image& image) : ImageLoader(path, image) {
    std::memset(&m_cinfo, 0, sizeof(m_cinfo));
    m_cinfo.err = jpeg_std_error(&m_error.pub);
    m_error.pub.error_exit = errorExit;
    m_error.owner = this;
    jpeg_create_decompress(&m_cinfo);
    // The second guard behind the size check: libjpeg's own working memory (a progressive
    // picture keeps every coefficient, two bytes a sample) stays bounded; beyond it libjpeg
    // would need a backing store, which this build has not, and fails with an error.
    m_cinfo.mem->max_memory_to_use = long(WorkingMemoryLimit);
}

ImageLoaderJPG::~ImageLoaderJPG() { jpeg_destroy_decompress(&m_cinfo); }

void ImageLoaderJPG::errorExit(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    Log::print("Error decoding '%s': %s", error->owner->m_path.c_str(), message);
    std::longjmp(error->jump, 1);
}

bool ImageLoaderJPG::readHeader() {
    // A missing JPEG is reported by File's standard-error line only.
    if (!readWholeFile(m_path, false, m_bytes, FileCap::Picture)) return false;
    if (m_bytes.empty() || !startDecompress()) {
        std::vector<uint8_t>().swap(m_bytes);
        return false;
    }
    return true;
}

bool ImageLoaderJPG::startDecompress() {
    if (setjmp(m_error.jump)) {
        jpeg_abort_decompress(&m_cinfo);
        return false;
    }
    // The memory source ends the stream with a fake end marker: libjpeg never reads past it.
    jpeg_mem_src(&m_cinfo, m_bytes.data(), static_cast<unsigned long>(m_bytes.size()));
    if (jpeg_read_header(&m_cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_abort_decompress(&m_cinfo);
        return false;
    }
    // The output size and channel count, from the header alone: checked before
    // jpeg_start_decompress, which sizes libjpeg's buffers (a progressive header claiming
    // 63726 x 65284 made it allocate about 1 GB), and before decode sizes the rows.
    jpeg_calc_output_dimensions(&m_cinfo);
    const uint64_t roundedWidth = (uint64_t(m_cinfo.output_width) + 3) & ~uint64_t(3);
    if (!admitSize(roundedWidth, m_cinfo.output_height, uint32_t(m_cinfo.out_color_components))) {
        jpeg_abort_decompress(&m_cinfo);
        return false;
    }
    jpeg_start_decompress(&m_cinfo);
    const int components = m_cinfo.output_components;
    m_image.width = int32_t((m_cinfo.output_width + 3) & ~3u);
    m_image.height = int32_t(m_cinfo.output_height);
    m_image.format = components == 1 ? GL_ALPHA : components == 3 ? GL_RGB : GL_RGBA;
    if (components != 1 && components != 3 && components != 4) {
        // Rows would not match the format's bytes per pixel.
        jpeg_abort_decompress(&m_cinfo);
        m_image.width = m_image.height = 0;
        return false;
    }
    m_started = true;
    return true;
}

bool ImageLoaderJPG::decode() {
    if (m_bytes.empty() || !m_started) return false;
    const size_t components = size_t(m_cinfo.output_components);
    const size_t rowBytes = size_t(m_image.width) * components;
    std::vector<uint8_t> pixels;
    bool ok = false;
    try {
        pixels.resize(rowBytes * size_t(m_image.height));
        ok = true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    if (!ok) jpeg_abort_decompress(&m_cinfo);
    ok = ok && readScanlines(pixels.data(), rowBytes);
    m_started = false;
    std::vector<uint8_t>().swap(m_bytes);
    if (!ok) return false;

    // Padding: repeat each row's last decoded pixel up to the rounded width.
    const size_t decodedWidth = m_cinfo.output_width;
    for (int32_t y = 0; y < m_image.height; ++y) {
        uint8_t* row = pixels.data() + size_t(y) * rowBytes;
        const uint8_t* last = row + (decodedWidth - 1) * components;
        for (size_t x = decodedWidth; x < size_t(m_image.width); ++x) {
            std::memcpy(row + x * components, last, components);
        }
    }
    m_image.pixels = std::move(pixels);
    return true;
}

bool ImageLoaderJPG::readScanlines(uint8_t* pixels, size_t rowBytes) {
    if (setjmp(m_error.jump)) {
        jpeg_abort_decompress(&m_cinfo);
        return false;
    }
    while (m_cinfo.output_scanline < m_cinfo.output_height) {
        JSAMPROW row = pixels + size_t(m_cinfo.output_scanline) * rowBytes;
        // The memory source never suspends; no progress would mean a broken stream.
        if (jpeg_read_scanlines(&m_cinfo, &row, 1) != 1) {
            jpeg_abort_decompress(&m_cinfo);
            return false;
        }
    }
    jpeg_finish_decompress(&m_cinfo);
    return true;
}

}  // namespace zel
