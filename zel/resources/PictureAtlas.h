#pragma once
// Small pictures drawn side by side (a level's bricks, the powerups, the particles) share one
// texture, so bitmaps of different pictures still share a draw and particles need no texture
// change. The folders to pack are named by the program (packFolder); getImage places every
// picture of those folders that qualifies (an RGBA PNG, clamped, no side above MaxSide) in a
// page as it is asked for, and the image then draws from its region of the page (Image::region).
// Pictures keep their own files and names: a scene document or a particle definition names
// the same file as before, and nothing but the texture coordinates changes.
//
// Each picture sits with a one-pixel border copied from its edge pixels, so linear filtering at
// its edges samples what clamp-to-edge would: a packed picture draws as it did alone. Pages are
// PageSide x PageSide; a full page starts another. A page belongs to the GL context it was made
// in: after a new context, new pictures go to a new page. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "zel/render/GlyphPacker.h"

namespace zel {

class Image;

class PictureAtlas {
  public:
    static constexpr int32_t PageSide = 512;
    static constexpr int32_t MaxSide = 128;

    static PictureAtlas& instance();

    // Packs the pictures whose normal path (Image::normalizedName) starts with prefix, from the
    // next getImage on. Pictures registered already stay as they are.
    void packFolder(const std::string& prefix);
    // Packs nothing from now on (pages and placed pictures stay); for tests.
    void clearFolders();

    // Gives the image a place when it qualifies: its texture becomes the page's (the name it
    // generated is deleted), its region the place's. False, and the image untouched, otherwise.
    bool place(Image& image);
    // The upload of a placed image's pixels with their border into its place (Image::finish);
    // a picture without pixels clears its place. False when the GL refused the upload.
    bool upload(Image& image);

    size_t pageCount() const { return m_pages.size(); }

  private:
    struct Page {
        uint32_t texture = 0;
        uint32_t generation = 0;  // Renderer::contextGeneration when it was made
        GlyphPacker packer;
    };

    bool qualifies(const Image& image) const;
    Page& newPage();

    std::vector<std::string> m_prefixes;
    std::vector<Page> m_pages;
};

}  // namespace zel
