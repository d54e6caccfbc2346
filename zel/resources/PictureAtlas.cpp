/*
 * Packs qualifying pictures into shared GL textures and uploads their pixels there. An image first
 * gets a place, which points its texture, page index and region at the newest page; a later upload
 * writes its bordered pixels at that spot. Both steps compare the page's generation with the
 * renderer's, so a picture placed under a lost context moves to a page of the current one before
 * its pixels go up. Pages are only ever appended, which keeps the page index stored in each image
 * valid.
 */
#include "zel/resources/PictureAtlas.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "zel/core/Log.h"
#include "zel/render/GlCheck.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"

namespace zel {

namespace {

// The picture with a one-pixel border of copies of its edge pixels: (w + 2) x (h + 2) RGBA.
// No pixels (a file that did not decode): all transparent, so the place draws as nothing.
std::vector<uint8_t> bordered(const Image& image) {
    const int32_t w = image.width, h = image.height;
    const size_t outRow = size_t(w + 2) * 4;
    std::vector<uint8_t> out(outRow * size_t(h + 2), 0);
    if (image.pixels.size() < size_t(w) * size_t(h) * 4) return out;
    for (int32_t y = -1; y <= h; ++y) {
        // The rows outside the picture repeat its nearest row: with h = 16, y = -1 and 0 both read
        // row 0, and y = 15 and 16 both read row 15. This needs sides of at least 1, which
        // qualifies checks before a place is given.
        const int32_t from = y < 0 ? 0 : y >= h ? h - 1 : y;
        const uint8_t* src = image.pixels.data() + size_t(from) * size_t(w) * 4;
        uint8_t* dst = out.data() + size_t(y + 1) * outRow;
        std::memcpy(dst, src, 4);
        std::memcpy(dst + 4, src, size_t(w) * 4);
        std::memcpy(dst + 4 + size_t(w) * 4, src + size_t(w - 1) * 4, 4);
    }
    return out;
}

}  // namespace

PictureAtlas& PictureAtlas::instance() {
    static PictureAtlas atlas;
    return atlas;
}

void PictureAtlas::packFolder(const std::string& prefix) {
    for (const std::string& known : m_prefixes) {
        if (known == prefix) return;
    }
    m_prefixes.push_back(prefix);
}

void PictureAtlas::clearFolders() { m_prefixes.clear(); }

bool PictureAtlas::qualifies(const Image& image) const {
    if (image.wrapMode != GL_CLAMP_TO_EDGE || image.format != GL_RGBA || !image.loader)
        return false;
    if (image.width < 1 || image.height < 1 || image.width > MaxSide || image.height > MaxSide) {
        return false;
    }
    if (Image::extensionOf(image.name) != ".png") return false;
    for (const std::string& prefix : m_prefixes) {
        // A plain text match: the prefix "assets/a" also takes "assets/ab/x.png", so a folder
        // needs its closing slash. An empty prefix matches every name.
        if (image.name.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

// The returned reference points into m_pages, so it holds only until another page is appended.
PictureAtlas::Page& PictureAtlas::newPage() {
    Page page;
    page.generation = Renderer::contextGeneration();
    page.packer.reset(PageSide, PageSide);
    GLuint texture = 0;
    ZEL_GL_CHECK(glGenTextures(1, &texture));
    page.texture = texture;
    // Transparent from the start: the gaps between places are sampled by nothing, but a page
    // whose contents GL leaves undefined is not worth the doubt.
    const std::vector<uint8_t> clear(size_t(PageSide) * PageSide * 4, 0);
    Renderer& renderer = Renderer::instance();
    renderer.bindTexture(page.texture);
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    renderer.setUnpackAlignment(1);
    ZEL_GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, PageSide, PageSide, 0, GL_RGBA,
                              GL_UNSIGNED_BYTE, clear.data()));
    m_pages.push_back(page);
    return m_pages.back();
}

bool PictureAtlas::place(Image& image) {
    if (!qualifies(image)) return false;
    const uint32_t generation = Renderer::contextGeneration();
    int32_t x = 0, y = 0;
    Page* page = nullptr;
    // The last page of this context first; a full one starts another.
    if (!m_pages.empty() && m_pages.back().generation == generation &&
        m_pages.back().packer.place(image.width + 2, image.height + 2, x, y)) {
        page = &m_pages.back();
    } else {
        page = &newPage();
        // With its border a picture takes at most 130 x 130, well within an empty 512 x 512 page.
        if (!page->packer.place(image.width + 2, image.height + 2, x, y)) return false;
    }
    // The image's own texture is replaced by the page's; the comparison keeps the shared name from
    // being deleted.
    if (image.texture != 0 && image.texture != page->texture)
        Renderer::deleteTexture(image.texture);
    image.texture = page->texture;
    image.atlasPage = int32_t(page - m_pages.data());
    // Steps over the border to the picture's own first pixel: a 64 x 32 picture packed at (0, 0)
    // gets atlasX = atlasY = 1 and the region 1/512, 1/512, 0.125, 0.0625.
    image.atlasX = x + 1;
    image.atlasY = y + 1;
    const float side = float(PageSide);
    image.region = Image::Region{float(image.atlasX) / side, float(image.atlasY) / side,
                                 float(image.width) / side, float(image.height) / side};
    return true;
}

bool PictureAtlas::upload(Image& image) {
    if (image.atlasPage < 0 || size_t(image.atlasPage) >= m_pages.size()) return false;
    if (m_pages[size_t(image.atlasPage)].generation != Renderer::contextGeneration()) {
        // Placed under a context that is gone: a place in a page of this one.
        image.atlasPage = -1;
        // The old name went with its context, and the new one may have given the same number to
        // another texture; zero stops place from deleting that.
        image.texture = 0;
        if (!place(image)) return false;
    }
    const Page& page = m_pages[size_t(image.atlasPage)];
    const std::vector<uint8_t> pixels = bordered(image);
    Renderer& renderer = Renderer::instance();
    renderer.bindTexture(page.texture);
    renderer.setUnpackAlignment(1);
    // Starts at the border's corner, one pixel before atlasX and atlasY, so the rectangle has
    // exactly the size bordered produced.
    glTexSubImage2D(GL_TEXTURE_2D, 0, image.atlasX - 1, image.atlasY - 1, image.width + 2,
                    image.height + 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return true;
    Log::alert("Error: the %dx%d picture '%s' was refused by its atlas page", image.width,
               image.height, image.name.c_str());
    return false;
}

}  // namespace zel
