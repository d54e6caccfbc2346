#pragma once
// The display object that shows an image: a textured rectangle of width x height, cut from the
// whole image or from a rectangle of texture coordinates in it (an atlas sprite, possibly
// stored turned by a quarter turn). Bitmaps never draw directly: each appends its two triangles
// to the renderer's batch, so consecutive bitmaps with equal materials share one draw call.
// Main thread only.
//
//   auto* ball = new Bitmap("assets/flash/LIBRARY/png/ballGrey.png");
//   stage.addChild(ball);   // drawn once the image is ready
//
// The image is shared and outlives the bitmap (images are never unloaded); the bitmap holds one
// count of its reference count.

#include <string>

#include "zel/display/DisplayObject.h"

namespace zel {

class Image;

class Bitmap : public DisplayObject {
  public:
    // The shared image of that path, created and queued when new, with clamp-to-edge wrapping.
    explicit Bitmap(const std::string& path);
    // The given image (not null).
    explicit Bitmap(Image* image);
    ~Bitmap() override;

    // Queues the quad unless the image is not ready (or has no texture) or the quad lies wholly
    // outside the window. The world matrix is refreshed only when the image is ready.
    void draw() override;
    // Bitmaps leave the batch alone, so a run of them is not cut. The render walk does not even
    // call it (m_flushesBeforeDraw stays clear); a subclass that overrides it sets that flag.
    void flushBatch() override {}

    Image* image;
    // Texture coordinates: u along the image's rows, v down its columns (v = 0 is its first
    // row). uvx1 > uvx0 is upright; otherwise the region is stored turned and drawn turned back.
    float uvx0 = 0.0f;
    float uvx1 = 1.0f;
    float uvy0 = 0.0f;  // at the local top edge
    float uvy1 = 1.0f;  // at the local bottom edge

    static constexpr const char* TintVertexShader = "assets/shaders/Tint.vsh";
    static constexpr const char* TintFragmentShader = "assets/shaders/Tint.fsh";

  private:
    void init();
};

}  // namespace zel
