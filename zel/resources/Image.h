#pragma once
// An image file turned into a GL texture, shared by path. Construction (main thread) reads the
// file and its header, so width and height are known as soon as getImage returns; the loading
// thread decodes the pixels; ResourceManager::update creates the texture and frees the pixels.
// Users draw with `texture` only once the state is Ready. A file that cannot be read or decoded
// still becomes Ready, with a texture that holds no image (or none at all for an unsupported
// extension).
//
//   Image* ball = getImage("assets/png/ball.png", GL_CLAMP_TO_EDGE);
//   ... every frame: if (ball->isReady()) draw with ball->texture

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zel/resources/Resource.h"

namespace zel {

class ImageLoader;

class Image : public Resource {
  public:
    // Registers nothing: getImage does that. wrapMode is GL_CLAMP_TO_EDGE or GL_REPEAT (the
    // latter needs power-of-two sides under GL ES 2.0; nothing is resized).
    Image(const std::string& path, uint32_t wrapMode);
    ~Image() override;

    // The loader's decode, once the pixels fit the budget of all pictures; over it, an alert
    // naming the file and the image stays without pixels (drawn as nothing).
    [[nodiscard]] bool load() override;
    void finish() override;  // the texture upload; frees the pixels

    // The path in its normal form (normalPath) with its extension (from the last '.' when no
    // '/' follows it) in lower case: "img/./a.PNG" and "img/a.png" are one image.
    static std::string normalizedName(const std::string& path);
    // The lower-case extension including its '.', or empty.
    static std::string extensionOf(const std::string& path);

    int32_t width = 0;  // texture size in pixels; JPEG widths are rounded up to a multiple of 4
    int32_t height = 0;
    uint32_t format;  // GL_ALPHA, GL_RGB or GL_RGBA: the layout of pixels and of the texture
    uint32_t texture = 0;
    // Where the picture lies in `texture`: the whole of it, or its place in a page of the
    // picture atlas (PictureAtlas.h). Texture coordinates of the picture map to the texture's
    // as u0 + u * du, v0 + v * dv.
    struct Region {
        float u0 = 0.0f, v0 = 0.0f, du = 1.0f, dv = 1.0f;
    };
    Region region;
    // The atlas page and the picture's top-left pixel in it; page -1: a texture of its own.
    int32_t atlasPage = -1;
    int32_t atlasX = 0, atlasY = 0;
    bool packed() const { return atlasPage >= 0; }
    // Decoded rows (PNG, JPEG) or the whole file (PVR); empty when there is nothing to upload.
    std::vector<uint8_t> pixels;
    uint32_t wrapMode;
    std::unique_ptr<ImageLoader> loader;  // none for an unsupported extension

    // The decoded pixels all images together may hold (as pixels, then as textures): far above
    // what the game shows, far below what thirty 8192 x 8192 pictures would take.
    static constexpr uint64_t MaxAllPixelBytes = uint64_t(1) << 30;
    // The bytes the images alive now have reserved. Any thread.
    static uint64_t pixelBytesInUse();
    // The budget in force (MaxAllPixelBytes unless a test sets a smaller one to reach it).
    static uint64_t pixelBudget();
    static void setPixelBudget(uint64_t bytes);

  private:
    uint64_t m_reserved = 0;  // this image's share of pixelBytesInUse
    void releasePixelBytes();
};

// The shared image of this path (its extension's case does not matter), created and queued for
// background loading when it is not registered yet. Main thread.
Image* getImage(const std::string& path, uint32_t wrapMode);

}  // namespace zel
