#pragma once
// A texture to draw into: a colour texture and the framebuffer object around it. Drawing between
// beginRows and endRows lands in the texture through the renderer (framebuffer, viewport and
// scissor go through its caches, so its cached GL state stays true), with the window's
// projection: the texture holds the whole window, whatever its own size. Then the texture is
// drawn like any other, for example as one opaque quad (BlendMode::Opaque).
//
// The GL objects belong to the context they were made in: after a context change (or at
// another size) prepare makes them again and says so, and the owner redraws all of it.
// Main thread only.
//
//   if (target.prepare(w, h)) redrawAll(); else redrawSome();
//   target.beginRows(first, count); ...draw...; target.endRows();

#include <cstdint>

namespace zel {

class OffscreenTarget {
  public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes texture and framebuffer at width x height (RGBA, edges clamped; smooth: linear
    // filtering, else nearest) unless they exist at that size in the current context. True when
    // they were made now: their content is undefined until drawn. False too when GL refused
    // (then isReady() is false).
    [[nodiscard]] bool prepare(int32_t width, int32_t height, bool smooth = false);
    bool isReady() const { return m_framebuffer != 0; }

    // Draws into rows [firstRow, firstRow + rowCount) of the window's picture (rows counted from
    // the top of the window, scaled to the texture's rows), cleared first to the renderer's clear
    // colour; nothing outside them changes. endRows goes back to where drawing went before.
    // The renderer is told which window rows changed (Renderer::windowPictureRowsChanged).
    void beginRows(int32_t firstRow, int32_t rowCount, int32_t windowHeight);
    void endRows();

    // The texture: its row 0 is the window's bottom row (GL's order), so a quad shows it upright
    // with v = 1 at its top.
    uint32_t texture() const { return m_texture; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

    // Deletes the GL objects when they belong to the current context (forgets them otherwise).
    void release();

  private:
    uint32_t m_texture = 0;
    uint32_t m_framebuffer = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_smooth = false;
    uint32_t m_generation = 0;  // Renderer::contextGeneration() when made
};

}  // namespace zel
