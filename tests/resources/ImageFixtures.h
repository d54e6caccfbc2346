#pragma once
// Builders for the small image files the resource tests need (written with the real libpng and
// libjpeg into a temporary folder), a way to read a texture's texels back through GL, and a
// recorder of log lines and message boxes.

#include <png.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zel {
class Image;
class ResourceManager;
}  // namespace zel

namespace restest {

// A fresh folder under /tmp, removed with everything in it on destruction.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

struct PngLayout {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> rows;  // raw rows as stored: packed samples, 16-bit big-endian
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha;  // tRNS for palettes
    bool transparentColor = false;      // tRNS for grey or RGB
    png_color_16 transparent{};
};
bool writePng(const std::string& path, const PngLayout& layout);
// An 8-bit RGB picture whose pixel (x, y) is rgbAt(x, y).
bool writeRgbPng(const std::string& path, int width, int height);
void rgbAt(int x, int y, uint8_t out[3]);

// components 1 (grey) or 3 (RGB); pixels are tightly packed rows.
bool writeJpeg(const std::string& path, int width, int height, int components,
               const std::vector<uint8_t>& pixels, int quality = 95);
std::vector<uint8_t> jpegBytes(int width, int height, int components,
                               const std::vector<uint8_t>& pixels, int quality = 95);

// A version 3 PVR: 52-byte header, metadata bytes (zeros), then data.
std::vector<uint8_t> pvrFile(uint64_t pixelFormat, uint32_t width, uint32_t height,
                             const std::vector<uint8_t>& data, uint32_t metadataSize = 0);
constexpr uint64_t pvrChannels(char c0, char c1, char c2, char c3, int b0, int b1, int b2, int b3) {
    return uint64_t(uint8_t(c0)) | uint64_t(uint8_t(c1)) << 8 | uint64_t(uint8_t(c2)) << 16 |
           uint64_t(uint8_t(c3)) << 24 | uint64_t(b0) << 32 | uint64_t(b1) << 40 |
           uint64_t(b2) << 48 | uint64_t(b3) << 56;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readBytes(const std::string& path);

// The texels of a 2D texture as tightly packed RGBA rows, row 0 = the first uploaded row, drawn
// through a pass-through shader into a framebuffer of the texture's size (so compressed,
// luminance and alpha textures read back too: L -> (L, L, L, 255), A -> (0, 0, 0, A)).
// A texture without an image samples as opaque black. Empty when GL fails.
std::vector<uint8_t> readTexture(uint32_t texture, int width, int height);

// Runs update() on the manager until every image is Ready; false if that takes more than 10 s.
bool finishAll(zel::ResourceManager& manager, const std::vector<zel::Image*>& images);
// Waits (without updating) until the loading thread has loaded every image; false after 10 s.
bool waitLoaded(const std::vector<zel::Image*>& images);

// Records every log line and message box while it lives (lines may come from the loading thread).
class LogRecorder {
  public:
    LogRecorder();
    ~LogRecorder();
    std::vector<std::string> lines();
    std::vector<std::string> boxes();
    bool sawLine(const std::string& part);
    bool sawBox(const std::string& text);

  private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_boxes;
};

}  // namespace restest
