// Writes the binary seed corpora of the image fuzz targets: small valid PNG, JPEG and PVR files
// covering the layouts the loaders handle (colour types, bit depths, interlacing, transparency;
// grey, colour and progressive JPEG; each PVR pixel format). The text corpora are plain files
// kept beside them. Run: fuzz_make_seeds fuzz/corpus
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>  // after <cstdio>: it uses FILE and size_t without including them
#include <png.h>

#include <string>
#include <vector>

namespace {

struct PngSeed {
    const char* name;
    int width, height, colorType, bitDepth;
    bool interlaced, transparency;
};

bool writePng(const std::string& path, const PngSeed& seed) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(seed.width), png_uint_32(seed.height), seed.bitDepth,
                 seed.colorType, seed.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    if (seed.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 4; ++i)
            palette.push_back({png_byte(i * 80), png_byte(255 - i * 60), png_byte(i * 30)});
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    }
    png_byte alpha[4] = {0, 128, 200, 255};
    png_color_16 key{};
    if (seed.transparency) {
        if (seed.colorType == PNG_COLOR_TYPE_PALETTE) png_set_tRNS(png, info, alpha, 4, nullptr);
        else png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    int channels = seed.colorType == PNG_COLOR_TYPE_RGB         ? 3
                   : seed.colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                   : seed.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                 : 1;
    size_t rowBytes = (size_t(seed.width) * size_t(channels) * size_t(seed.bitDepth) + 7) / 8;
    std::vector<png_byte> data(rowBytes * size_t(seed.height));
    for (size_t i = 0; i < data.size(); ++i) data[i] = png_byte(i * 37 + (i / rowBytes) * 11);
    if (seed.colorType == PNG_COLOR_TYPE_PALETTE && seed.bitDepth == 8)
        for (auto& b : data) b &= 3;
    std::vector<png_bytep> rows;
    for (int y = 0; y < seed.height; ++y) rows.push_back(data.data() + size_t(y) * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool writeJpeg(const std::string& path, int width, int height, int components, bool progressive) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 60, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(components));
    while (cinfo.next_scanline < cinfo.image_height) {
        for (size_t i = 0; i < row.size(); ++i) row[i] = JSAMPLE(i * 9 + cinfo.next_scanline * 17);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// A version 3 PVR: 52-byte header, no metadata, level 0 of one surface and face.
bool writePvr(const std::string& path, uint64_t pixelFormat, int width, int height,
              size_t bytes) {
    std::vector<uint8_t> out;
    put32(out, 0x03525650);                  // version 3 magic
    put32(out, 0);                           // flags
    put32(out, uint32_t(pixelFormat));       // pixel format, low and high word
    put32(out, uint32_t(pixelFormat >> 32));
    put32(out, 0);                           // colour space
    put32(out, 0);                           // channel type
    put32(out, uint32_t(height));
    put32(out, uint32_t(width));
    put32(out, 1);                           // depth
    put32(out, 1);                           // surfaces
    put32(out, 1);                           // faces
    put32(out, 1);                           // mipmap levels
    put32(out, 0);                           // metadata size
    for (size_t i = 0; i < bytes; ++i) out.push_back(uint8_t(i * 13));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// The PVR v3 pixel format of up to four 8-bit-or-less channels: names in the low word, bit
// counts in the high word, each channel one byte.
uint64_t channels(const char* names, const uint8_t* bits) {
    uint64_t low = 0, high = 0;
    for (int i = 0; i < 4 && names[i]; ++i) {
        low |= uint64_t(uint8_t(names[i])) << (8 * i);
        high |= uint64_t(bits[i]) << (8 * i);
    }
    return low | high << 32;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    bool ok = true;

    const PngSeed pngs[] = {
        {"rgb8.png", 5, 3, PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgba8.png", 4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba16_interlaced.png", 9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false},
        {"grey1.png", 13, 2, PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey8_trns.png", 3, 3, PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey_alpha.png", 3, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"palette2_trns.png", 7, 5, PNG_COLOR_TYPE_PALETTE, 2, false, true},
        {"palette8_interlaced.png", 8, 8, PNG_COLOR_TYPE_PALETTE, 8, true, false},
    };
    for (const auto& seed : pngs) ok &= writePng(root + "/png/" + seed.name, seed);

    ok &= writeJpeg(root + "/jpeg/rgb.jpg", 10, 6, 3, false);
    ok &= writeJpeg(root + "/jpeg/grey.jpg", 7, 7, 1, false);
    ok &= writeJpeg(root + "/jpeg/progressive.jpg", 17, 9, 3, true);

    const uint8_t eights[4] = {8, 8, 8, 8};
    const uint8_t b565[4] = {5, 6, 5, 0};
    const uint8_t b4444[4] = {4, 4, 4, 4};
    const uint8_t b5551[4] = {5, 5, 5, 1};
    ok &= writePvr(root + "/pvr/rgba8888.pvr", channels("rgba", eights), 4, 4, 64);
    ok &= writePvr(root + "/pvr/rgb888.pvr", channels("rgb", eights), 3, 2, 18);
    ok &= writePvr(root + "/pvr/la88.pvr", channels("la", eights), 2, 2, 8);
    ok &= writePvr(root + "/pvr/l8.pvr", channels("l", eights), 4, 1, 4);
    ok &= writePvr(root + "/pvr/a8.pvr", channels("a", eights), 1, 4, 4);
    ok &= writePvr(root + "/pvr/rgb565.pvr", channels("rgb", b565), 2, 2, 8);
    ok &= writePvr(root + "/pvr/rgba4444.pvr", channels("rgba", b4444), 2, 2, 8);
    ok &= writePvr(root + "/pvr/rgba5551.pvr", channels("rgba", b5551), 2, 2, 8);
    ok &= writePvr(root + "/pvr/etc1.pvr", 6, 4, 4, 8);  // pre-defined format 6: ETC1

    if (!ok) std::fprintf(stderr, "some seeds could not be written under %s\n", root.c_str());
    return ok ? 0 : 1;
}
