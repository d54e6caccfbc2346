// Writes the binary seed corpora of the image and font fuzz targets: small valid PNG, JPEG and
// PVR files covering the layouts the loaders handle (colour types, bit depths, interlacing,
// transparency; grey, colour and progressive JPEG; each PVR pixel format), and two tiny TrueType
// fonts (simple and nested composite glyphs, a cmap of format 4 or 12). The text corpora and the
// game's font are plain files kept beside them. Run: fuzz_make_seeds fuzz/corpus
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
        if (seed.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, alpha, 4, nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    int channels = seed.colorType == PNG_COLOR_TYPE_RGB          ? 3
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
bool writePvr(const std::string& path, uint64_t pixelFormat, int width, int height, size_t bytes) {
    std::vector<uint8_t> out;
    put32(out, 0x03525650);             // version 3 magic
    put32(out, 0);                      // flags
    put32(out, uint32_t(pixelFormat));  // pixel format, low and high word
    put32(out, uint32_t(pixelFormat >> 32));
    put32(out, 0);  // colour space
    put32(out, 0);  // channel type
    put32(out, uint32_t(height));
    put32(out, uint32_t(width));
    put32(out, 1);  // depth
    put32(out, 1);  // surfaces
    put32(out, 1);  // faces
    put32(out, 1);  // mipmap levels
    put32(out, 0);  // metadata size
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

// Big-endian writers for the font tables.
void be16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t(uint32_t(v) >> 8));
    out.push_back(uint8_t(v));
}
void be32(std::vector<uint8_t>& out, uint32_t v) {
    be16(out, int(v >> 16));
    be16(out, int(v & 0xffff));
}

// A five-glyph TrueType font: 0 a square (full-word coordinates, a repeated flag), 1 two
// contours (byte and word deltas, off-curve points, one contour starting off the curve), 2 a
// composite of 1 (byte offsets) and 0 (word offsets, a scale), 3 a composite of 2 (a 2 x 2
// matrix) and 1 (x and y scales), 4 empty. Space maps to 4, A-D to 0-3, e acute to 2; with
// format 12 also U+1F600 to 3. Short loca, three advance pairs and two bearings after them.
std::vector<uint8_t> tinyFont(bool format12) {
    std::vector<std::vector<uint8_t>> glyphs(5);
    {
        auto& g = glyphs[0];
        for (int v : {1, 0, 0, 500, 700, 3}) be16(g, v);  // contours, box, last point
        be16(g, 0);                                       // no instructions
        g.push_back(0x09);                                // on curve, repeated
        g.push_back(3);
        for (int v : {0, 500, 0, -500, 0, 0, 700, 0}) be16(g, v);
    }
    {
        auto& g = glyphs[1];
        for (int v : {2, 0, 0, 500, 600, 2, 5}) be16(g, v);
        be16(g, 0);
        for (int f : {0x33, 0x12, 0x13, 0x08, 0x01, 0x01}) g.push_back(uint8_t(f));
        g.push_back(100);
        g.push_back(200);
        g.push_back(200);
        for (int v : {-300, 50, 50}) be16(g, v);
        for (int v : {600, -600, 100, 100, -100}) be16(g, v);
    }
    {
        auto& g = glyphs[2];
        for (int v : {-1, 0, -5, 850, 605}) be16(g, v);
        be16(g, 0x22);  // xy offsets as bytes, more
        be16(g, 1);
        g.push_back(10);
        g.push_back(uint8_t(-5));
        be16(g, 0x0B);  // xy offsets as words, a scale
        be16(g, 0);
        for (int v : {600, 0, 8192}) be16(g, v);
    }
    {
        auto& g = glyphs[3];
        for (int v : {-1, 0, 0, 1100, 800}) be16(g, v);
        be16(g, 0xA3);  // words, a 2 x 2 matrix, more
        be16(g, 2);
        for (int v : {0, 0, 16384, 4096, 0, 16384}) be16(g, v);
        be16(g, 0x42);  // bytes, x and y scales
        be16(g, 1);
        g.push_back(20);
        g.push_back(20);
        for (int v : {12288, 20480}) be16(g, v);
    }
    std::vector<uint8_t> glyf, loca;
    for (auto& g : glyphs) {
        if (g.size() % 2) g.push_back(0);
        be16(loca, int(glyf.size() / 2));
        glyf.insert(glyf.end(), g.begin(), g.end());
    }
    be16(loca, int(glyf.size() / 2));

    std::vector<uint8_t> head;
    be32(head, 0x00010000);
    be32(head, 0x00010000);
    be32(head, 0);
    be32(head, 0x5F0F3CF5);
    be16(head, 0);
    be16(head, 1000);                           // units per em
    for (int i = 0; i < 8; ++i) be16(head, 0);  // created, modified
    for (int v : {0, -5, 1100, 800, 0, 8, 2, 0, 0})
        be16(head, v);  // box ... loca format, glyf format
    std::vector<uint8_t> hhea;
    be32(hhea, 0x00010000);
    for (int v : {800, -200, 0, 900, 0, 0, 1100, 1, 0, 0, 0, 0, 0, 0, 0, 3}) be16(hhea, v);
    std::vector<uint8_t> hmtx;
    for (int v : {500, 0, 600, 0, 900, 0, 0, 0}) be16(hmtx, v);
    std::vector<uint8_t> maxp;
    be32(maxp, 0x00005000);
    be16(maxp, 5);

    std::vector<uint8_t> cmap;
    be16(cmap, 0);
    be16(cmap, 1);
    be16(cmap, 3);  // Windows, Unicode (full repertoire with format 12)
    be16(cmap, format12 ? 10 : 1);
    be32(cmap, 12);
    if (format12) {
        be16(cmap, 12);
        be16(cmap, 0);
        be32(cmap, 16 + 4 * 12);
        be32(cmap, 0);
        be32(cmap, 4);
        for (uint32_t v :
             {0x20u, 0x20u, 4u, 0x41u, 0x44u, 0u, 0xE9u, 0xE9u, 2u, 0x1F600u, 0x1F600u, 3u})
            be32(cmap, v);
    } else {
        for (int v : {4, 16 + 8 * 4 + 8, 0, 8, 8, 2, 0}) be16(cmap, v);  // 4 segments
        for (int v : {0x20, 0x44, 0xE9, 0xFFFF, 0}) be16(cmap, v);       // ends, pad
        for (int v : {0x20, 0x41, 0xE9, 0xFFFF}) be16(cmap, v);          // starts
        for (int v : {4 - 0x20, 0, 2 - 0xE9, 1}) be16(cmap, v);          // deltas
        for (int v : {0, 6, 0, 0}) be16(cmap, v);                        // range offsets
        for (int v : {0, 1, 2, 3}) be16(cmap, v);                        // glyphs of A-D
    }

    const std::pair<const char*, std::vector<uint8_t>*> tables[] = {
        {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
        {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    std::vector<uint8_t> out;
    be32(out, 0x00010000);
    for (int v : {7, 64, 2, 48}) be16(out, v);  // tables, search range, selector, range shift
    uint32_t at = 12 + 16 * 7;
    for (const auto& [tag, bytes] : tables) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
        be32(out, 0);  // checksum (no reader checks it)
        be32(out, at);
        be32(out, uint32_t(bytes->size()));
        at += uint32_t((bytes->size() + 3) & ~size_t(3));
    }
    for (const auto& entry : tables) {
        out.insert(out.end(), entry.second->begin(), entry.second->end());
        while (out.size() % 4) out.push_back(0);
    }
    return out;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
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

    ok &= writeBytes(root + "/font/tiny_format4.ttf", tinyFont(false));
    ok &= writeBytes(root + "/font/tiny_format12.ttf", tinyFont(true));

    if (!ok) std::fprintf(stderr, "some seeds could not be written under %s\n", root.c_str());
    return ok ? 0 : 1;
}
