#pragma once
// The backdrop as one cached layer: the tiled picture and the aura (Backdrop.h) are composed into
// a texture of the window's size, and the window gets that texture as one opaque quad, the first
// thing of every frame, so the window needs no colour clear either. The aura changes slowly (its
// lights drift with periods of 40 s and more, at most 1/255 a frame in a few pixels), so each
// frame redraws only a band of RowsPerFrame rows, top to bottom and round again: the whole layer
// is at most a second old at 60 frames a second. Where the renderer draws only what changed
// (Renderer::setDamageTracking) the band is half as high, the layer at most 0.8 s old. It is drawn
// whole when the texture is made (the first frame, a new window size, a new GL context), in every
// frame while a picture of it is still loading and in the first frame after.
//
// Tree: the layer, named "Backdrop", holds one child that the window's render walk passes over
// (it is not visible) and the layer draws into the texture: "BackdropContent", with the
// Background and the Aura as its children, updated with the rest of the tree as ever.
// Main thread only.

#include <cstdint>

#include "zel/display/DisplayObject.h"
#include "zel/render/Material.h"
#include "zel/render/OffscreenTarget.h"

namespace bricks {

class Background;
class Aura;

class BackdropLayer : public zel::DisplayObject {
  public:
    static constexpr int32_t RowsPerFrame = 32;

    BackdropLayer();
    void draw() override;

    // What the last draw redrew: window rows [refreshedFrom, refreshedFrom + refreshedRows).
    struct Refresh {
        int32_t from = 0;
        int32_t rows = 0;
        bool whole = false;
    };
    const Refresh& lastRefresh() const { return m_lastRefresh; }
    const zel::OffscreenTarget& cache() const { return m_cache; }

    // False: the content is drawn straight into the window every frame, as it was before the
    // layer existed (for comparing pictures and frame times); the texture is left alone.
    bool cached = true;

    zel::DisplayObject* content;  // owned through the display tree
    Background* background;
    Aura* aura;

  private:
    bool contentLoading() const;
    void refresh(int32_t from, int32_t rows, bool whole);

    zel::OffscreenTarget m_cache;
    zel::Material m_quadMaterial;
    int32_t m_nextRow = 0;
    bool m_loadingBefore = false;  // a picture was still loading at the last refresh
    Refresh m_lastRefresh;
};

}  // namespace bricks
