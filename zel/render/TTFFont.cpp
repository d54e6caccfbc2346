// One subject, kept whole: a TrueType face at one size, turned into atlas glyphs that are
// measured and drawn. The parts depend on each other's state (the atlas, the glyph table, the
// font's checks), so they are sections of one file rather than files of their own.
//   [SECTION] Helpers: font bytes shared by every size, the draw arrays, glyph outlines
//   [SECTION] Construction
//   [SECTION] Atlas: rasterising, packing, growing
//   [SECTION] Glyph lookups
//   [SECTION] Measuring and drawing
#include "zel/render/TTFFont.h"

#include <GLES2/gl2.h>
#include <stb_truetype.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"
#include "zel/render/FontCheck.h"
#include "zel/render/GlCheck.h"
#include "zel/render/Renderer.h"

namespace zel {

namespace {

// [SECTION] Helpers -------------------------------------------------------------------------------

// The bytes of a font file, read once while any font of that file lives: every size of a font is
// a TTFFont of its own, and a document may ask for many. An entry is used again only for the same
// file unchanged (device, inode, size and time of change), so a file replaced is read afresh.
std::shared_ptr<const std::vector<unsigned char>> fontBytes(const std::string& path) {
    struct Entry {
        struct stat identity;
        std::weak_ptr<const std::vector<unsigned char>> bytes;
    };
    static std::mutex lock;
    static std::map<std::string, Entry> files;
    struct stat now {};
    const bool known = ::stat(path.c_str(), &now) == 0;
    std::lock_guard<std::mutex> guard(lock);
    auto found = files.find(path);
    if (known && found != files.end()) {
        const struct stat& was = found->second.identity;
        const bool same = was.st_dev == now.st_dev && was.st_ino == now.st_ino &&
                          was.st_size == now.st_size && was.st_ctim.tv_sec == now.st_ctim.tv_sec &&
                          was.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
        if (same) {
            if (auto bytes = found->second.bytes.lock()) return bytes;
        }
    }
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    // A short read leaves what arrived and a failed one nothing (both reported), which the
    // font's checks refuse as a damaged font.
    (void)readWholeFile(path, true, *bytes, FileCap::Font);
    if (known) files[path] = Entry{now, bytes};
    return bytes;
}

constexpr int32_t MaxVertices = TTFFont::MaxGlyphsPerDraw * 4;
constexpr int32_t MaxIndices = TTFFont::MaxGlyphsPerDraw * 6;

// The vertex and index arrays every font draws from (main thread only). The index pattern never
// changes, so it is written once.
struct SharedArrays {
    float positions[MaxVertices * 2];
    float texCoords[MaxVertices * 2];
    uint16_t indices[MaxIndices];

    SharedArrays() {
        for (int32_t i = 0; i < TTFFont::MaxGlyphsPerDraw; ++i) {
            const auto v = static_cast<uint16_t>(4 * i);
            uint16_t* q = indices + 6 * i;
            q[0] = v;
            q[1] = static_cast<uint16_t>(v + 1);
            q[2] = static_cast<uint16_t>(v + 2);
            q[3] = static_cast<uint16_t>(v + 2);
            q[4] = static_cast<uint16_t>(v + 3);
            q[5] = v;
        }
    }
};

// A glyph's outline as stb_truetype builds it, freed with it.
class GlyphShape {
  public:
    GlyphShape(const stbtt_fontinfo* info, int index) : m_info(info) {
        m_count = stbtt_GetGlyphShape(info, index, &m_vertices);
    }
    ~GlyphShape() { stbtt_FreeShape(m_info, m_vertices); }
    GlyphShape(const GlyphShape&) = delete;
    GlyphShape& operator=(const GlyphShape&) = delete;

    stbtt_vertex* vertices() const { return m_vertices; }
    int count() const { return m_vertices ? m_count : 0; }

    // Widens the pixel box (x0, y0)-(x1, y1) to hold every point of the outline at this scale,
    // control points included (a curve stays inside them), rounded out as stb_truetype rounds
    // the glyph's own box. In a sound font the glyph's box already holds them all; in a damaged
    // one a point above the box reached stb_truetype's rasteriser, which asserts on it.
    void widen(float scale, int& x0, int& y0, int& x1, int& y1) const {
        for (int i = 0; i < count(); ++i) {
            const stbtt_vertex& v = m_vertices[i];
            include(v.x, v.y, scale, x0, y0, x1, y1);
            if (v.type == STBTT_vcurve || v.type == STBTT_vcubic)
                include(v.cx, v.cy, scale, x0, y0, x1, y1);
            if (v.type == STBTT_vcubic) include(v.cx1, v.cy1, scale, x0, y0, x1, y1);
        }
    }

  private:
    static void include(float x, float y, float scale, int& x0, int& y0, int& x1, int& y1) {
        x0 = std::min(x0, static_cast<int>(std::floor(x * scale)));
        y0 = std::min(y0, static_cast<int>(std::floor(-y * scale)));
        x1 = std::max(x1, static_cast<int>(std::ceil(x * scale)));
        y1 = std::max(y1, static_cast<int>(std::ceil(-y * scale)));
    }

    const stbtt_fontinfo* m_info;
    stbtt_vertex* m_vertices = nullptr;
    int m_count = 0;
};

SharedArrays& sharedArrays() {
    static SharedArrays* arrays = new SharedArrays;  // never freed: lives as long as the process
    return *arrays;
}

// The code points of text, decoded as decodeUtf8 does (up to the first zero byte, an invalid
// byte skipped), into a buffer reused by every draw.
const std::vector<int32_t>& decodeForDraw(std::string_view text) {
    static std::vector<int32_t> codePoints;
    codePoints.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t at = 0;
    while (at < text.size() && bytes[at] != 0) {
        int32_t length = 0;
        const int32_t codePoint = decodeUtf8Char(bytes + at, text.size() - at, length);
        if (codePoint < 0) {
            ++at;
            continue;
        }
        codePoints.push_back(codePoint);
        at += static_cast<size_t>(length);
    }
    return codePoints;
}

}  // namespace

// [SECTION] Construction --------------------------------------------------------------------------

TTFFont::TTFFont(const std::string& path, float asked)
    : m_pixelHeight(clampedSize(asked) * 1.2f), m_path(path) {
    const float size = clampedSize(asked);
    if (size != asked) {
        Log::print("Font '%s': size %g is drawn at the largest size, %g", path.c_str(),
                   static_cast<double>(asked), static_cast<double>(size));
    }
    const int32_t side = size > 50.0f ? 1024 : size > 30.0f ? 512 : 256;
    m_atlasWidth = side;
    m_atlasHeight = side;

    m_fontData = fontBytes(path);

    m_fontInfo = std::make_unique<stbtt_fontinfo>();
    const std::vector<unsigned char>& data = *m_fontData;
    m_check = std::make_unique<FontCheck>(data.data(), data.size());
    const int offset = data.size() < 16 ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    // stb_truetype reads wherever the file's offsets point: it is let at the file only when
    // everything it reads lies inside. A font whose ascent is not above its descent has no line
    // height to scale by.
    const bool opened =
        m_check->fontReadable(offset) && stbtt_InitFont(m_fontInfo.get(), data.data(), offset) != 0;
    int ascender = 0, descender = 0, lineGap = 0;
    if (opened) stbtt_GetFontVMetrics(m_fontInfo.get(), &ascender, &descender, &lineGap);
    if (!opened || ascender <= descender) {
        Log::alert("Error: initializaing font loading '%s'", path.c_str());
        m_fontInfo.reset();
        m_check.reset();
        m_fontData.reset();
        m_scale = 0.0f;
        m_atlasWidth = 0;
        m_atlasHeight = 0;
        return;
    }
    m_loaded = true;

    m_scale = stbtt_ScaleForPixelHeight(m_fontInfo.get(), m_pixelHeight);
    m_ascent = static_cast<int32_t>(static_cast<float>(ascender) * m_scale + 0.5f);
    m_lineUnits = ascender - descender;
    for (int32_t c = 0; c < 256; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(m_fontInfo.get(), glyphIndex(c), &advance, &bearing);
        m_latinAdvance[c] = advance;
    }

    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    m_maxAtlasSide = std::max<int32_t>(std::min<int32_t>(maxTextureSize, MaxAtlasSide), side);

    createAtlas();
    for (int32_t c = 32; c <= 126; ++c) addGlyph(c, false);
    uploadAtlas();
}

TTFFont::~TTFFont() {
    if (m_texture != 0) Renderer::deleteTexture(m_texture);
}

// [SECTION] Atlas ---------------------------------------------------------------------------------

void TTFFont::createAtlas() {
    m_packer.reset(m_atlasWidth, m_atlasHeight);
    m_invAtlasWidth = 1.0f / static_cast<float>(m_atlasWidth);
    m_invAtlasHeight = 1.0f / static_cast<float>(m_atlasHeight);
    m_atlas.assign(static_cast<size_t>(m_atlasWidth) * static_cast<size_t>(m_atlasHeight), 0);
    ZEL_GL_CHECK(glGenTextures(1, &m_texture));
}

void TTFFont::uploadAtlas() {
    Renderer::instance().bindTexture(m_texture);
    // Rows are whole multiples of 4 bytes (the sides are 256 x 2^k), the default unpack alignment.
    ZEL_GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, m_atlasWidth, m_atlasHeight, 0, GL_ALPHA,
                              GL_UNSIGNED_BYTE, m_atlas.data()));
    Renderer::textureChanged(m_texture);
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
}

bool TTFFont::rasterise(int32_t codePoint, bool emptyWhenFull) {
    stbtt_fontinfo* info = m_fontInfo.get();
    const int index = glyphIndex(codePoint);  // 0: the missing-glyph shape
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::unique_ptr<GlyphShape> shape;
    // A size of 0 or less leaves every box empty: stb_truetype's rasteriser asserts on an outline
    // turned over by a negative scale (a tiny one still gives boxes of a pixel).
    if (m_scale > 0.0f) {
        if (outlineUsable(index)) {
            stbtt_GetGlyphBitmapBoxSubpixel(info, index, m_scale, m_scale, 0.0f, 0.0f, &x0, &y0,
                                            &x1, &y1);
            shape = std::make_unique<GlyphShape>(info, index);
            if (shape->count() > 0 && x0 < x1 && y0 < y1) shape->widen(m_scale, x0, y0, x1, y1);
        } else if (m_damagedGlyphs.insert(index).second) {
            // Its box stays empty: it advances the pen and draws nothing.
            Log::print(
                "Warning: glyph %d (code point %d) of '%s' has a damaged outline; it is drawn "
                "empty",
                index, codePoint, m_path.c_str());
        }
    }
    // (A negative size turns the box inside out: it is then empty.)
    const int64_t wide = std::max<int64_t>(0, int64_t(x1) - x0);
    const int64_t tall = std::max<int64_t>(0, int64_t(y1) - y0);
    // A box that no atlas this GL can hold fits is kept empty at once, without growing for it.
    const bool neverFits = wide + 2 >= m_maxAtlasSide || tall + 2 >= m_maxAtlasSide;
    const auto w = static_cast<int32_t>(neverFits ? 0 : wide);
    const auto h = static_cast<int32_t>(neverFits ? 0 : tall);

    Glyph glyph;
    glyph.xOffset = static_cast<float>(x0);
    glyph.yOffset = static_cast<float>(y0);
    glyph.advance = static_cast<float>(advance) * m_scale;
    int32_t x = 0, y = 0;
    if (!neverFits && m_packer.place(w, h, x, y)) {
        if (w > 0 && h > 0 && shape && shape->count() > 0) {
            // What stbtt_MakeGlyphBitmapSubpixel does, in the box that holds the whole outline.
            stbtt__bitmap bitmap;
            bitmap.w = w;
            bitmap.h = h;
            bitmap.stride = m_atlasWidth;
            bitmap.pixels =
                m_atlas.data() + static_cast<size_t>(y) * size_t(m_atlasWidth) + size_t(x);
            stbtt_Rasterize(&bitmap, 0.35f, shape->vertices(), shape->count(), m_scale, m_scale,
                            0.0f, 0.0f, x0, y0, 1, info->userdata);
        }
        glyph.left = static_cast<uint16_t>(x);
        glyph.top = static_cast<uint16_t>(y);
        glyph.right = static_cast<uint16_t>(x + w);
        glyph.bottom = static_cast<uint16_t>(y + h);
    } else if (!emptyWhenFull && !neverFits) {
        return false;
    } else {
        Log::print("Warning: glyph %d of '%s' does not fit a %dx%d font texture", codePoint,
                   m_path.c_str(), m_atlasWidth, m_atlasHeight);
    }
    m_glyphs[codePoint] = glyph;
    return true;
}

bool TTFFont::packAll(int32_t extra, bool emptyWhenFull) {
    createAtlas();
    // Keys first: rasterise writes into the map while this walks it.
    std::vector<int32_t> codePoints;
    codePoints.reserve(m_glyphs.size() + 1);
    for (const auto& entry : m_glyphs) {
        if (entry.first != extra) codePoints.push_back(entry.first);
    }
    if (extra >= 0) codePoints.push_back(extra);  // the one that did not fit goes last
    for (int32_t codePoint : codePoints) {
        if (!rasterise(codePoint, emptyWhenFull)) return false;
    }
    return true;
}

void TTFFont::addGlyph(int32_t codePoint, bool upload) {
    if (rasterise(codePoint, false)) {
        if (upload) uploadAtlas();
        return;
    }
    // Full: double the atlas until everything fits, re-packing every glyph in code point order
    // each time. At the GL's largest texture the glyphs that still do not fit are kept with an
    // empty box.
    bool grown = false;
    for (;;) {
        const bool taller = m_atlasHeight < m_atlasWidth;
        const int32_t side = taller ? m_atlasHeight : m_atlasWidth;
        if (side * 2 > m_maxAtlasSide) {
            if (grown) {
                // The last re-pack stopped part way: place again what fits at this size.
                Renderer::deleteTexture(m_texture);
                packAll(codePoint, true);
            } else {
                rasterise(codePoint, true);
            }
            break;
        }
        (taller ? m_atlasHeight : m_atlasWidth) = side * 2;
        ++m_atlasGeneration;
        grown = true;
        Log::print("Rebuilding TTF font texture to a new size (%dx%d) pixel height was %.2f",
                   m_atlasWidth, m_atlasHeight, static_cast<double>(m_pixelHeight));
        Renderer::deleteTexture(m_texture);
        if (packAll(codePoint, false)) break;
    }
    if (upload) uploadAtlas();
}

void TTFFont::rebuildTexture() {
    if (!m_loaded) return;
    packAll(-1, true);
    uploadAtlas();
}

// [SECTION] Glyph lookups -------------------------------------------------------------------------

const Glyph* TTFFont::glyph(int32_t codePoint) const {
    const auto found = m_glyphs.find(codePoint);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

bool TTFFont::outlineUsable(int index) {
    if (!m_check->outlineReadable(index)) return false;
    // A glyph many lines across, by its box or by its outline's points, comes of a damaged
    // font: it would grow the atlas to the GL's limit and keep the rasteriser busy for seconds.
    // The tallest glyphs of the installed fonts (DejaVu's math delimiters) span 4.3 lines.
    const double limit = 8.0 * m_lineUnits;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBox(m_fontInfo.get(), index, &x0, &y0, &x1, &y1);
    return m_check->outlineExtent(index) <= limit && std::abs(x1 - x0) <= limit &&
           std::abs(y1 - y0) <= limit;
}

int TTFFont::glyphIndex(int32_t codePoint) const {
    if (codePoint < 0) return 0;
    const int index = stbtt_FindGlyphIndex(m_fontInfo.get(), codePoint);
    return index >= 0 && index < m_check->glyphCount() ? index : 0;
}

int32_t TTFFont::unscaledAdvance(int32_t codePoint) {
    if (codePoint >= 0 && codePoint < 256) return m_latinAdvance[codePoint];
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(m_fontInfo.get(), glyphIndex(codePoint), &advance, &bearing);
    return advance;
}

// [SECTION] Measuring and drawing -----------------------------------------------------------------

int32_t TTFFont::measureText(std::string_view text) {
    if (!m_loaded) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t end = text.size();
    const int32_t* latin = m_latinAdvance;
    int64_t sum = 0;
    size_t count = 0;
    size_t at = 0;
    while (at < end) {
        // A run of ASCII (bytes 1 to 127): eight bytes at a time while a whole word of them is
        // ASCII without a zero byte, then byte by byte up to the run's end.
        const size_t runStart = at;
        constexpr uint64_t Ones = 0x0101010101010101ull;
        constexpr uint64_t Highs = 0x8080808080808080ull;
        while (at + 8 <= end) {
            uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            if (((word | ((word - Ones) & ~word)) & Highs) != 0) break;  // >= 0x80, or a zero
            const unsigned char* b = bytes + at;
            sum += (latin[b[0]] + latin[b[1]]) + (latin[b[2]] + latin[b[3]]) +
                   (latin[b[4]] + latin[b[5]]) + (latin[b[6]] + latin[b[7]]);
            at += 8;
        }
        while (at < end) {
            const unsigned byte = bytes[at];
            if (byte - 1u >= 0x7Fu) break;
            sum += latin[byte];
            ++at;
        }
        count += at - runStart;
        if (at >= end || bytes[at] == 0) break;  // the text ends at its first zero byte
        int32_t length = 0;
        const int32_t codePoint = decodeUtf8Char(bytes + at, end - at, length);
        if (codePoint < 0) {
            ++at;  // an invalid byte counts for nothing
            continue;
        }
        sum += unscaledAdvance(codePoint);
        ++count;
        at += static_cast<size_t>(length);
    }
    float width = static_cast<float>(sum) * m_scale;
    if (count > 0) width += static_cast<float>(count - 1) * m_letterSpacing;
    return static_cast<int32_t>(width);
}

GlyphQuad TTFFont::glyphQuad(int32_t codePoint, float& penX, float penY) {
    auto found = m_glyphs.find(codePoint);
    if (found == m_glyphs.end()) {
        addGlyph(codePoint, true);
        found = m_glyphs.find(codePoint);
    }
    const Glyph& g = found->second;
    const float x = std::floor(g.xOffset + penX + 0.5f);
    const float y = std::floor(g.yOffset + penY + 0.5f);
    const float top = static_cast<float>(m_ascent) + y;
    GlyphQuad q;
    q.x0 = x;
    q.y0 = top;
    q.x1 = x + static_cast<float>(g.right - g.left);
    q.y1 = top + static_cast<float>(g.bottom - g.top);
    q.s0 = static_cast<float>(g.left) * m_invAtlasWidth;
    q.t0 = static_cast<float>(g.top) * m_invAtlasHeight;
    q.s1 = static_cast<float>(g.right) * m_invAtlasWidth;
    q.t1 = static_cast<float>(g.bottom) * m_invAtlasHeight;
    penX += g.advance + m_letterSpacing;
    return q;
}

void TTFFont::drawText(std::string_view text, const Mat4& /*transform*/) {
    if (!m_loaded) return;
    const std::vector<int32_t>& codePoints = decodeForDraw(text);
    SharedArrays& arrays = sharedArrays();
    Renderer& renderer = Renderer::instance();
    float pen = 0.0f;
    for (size_t start = 0; start < codePoints.size(); start += MaxGlyphsPerDraw) {
        const size_t count = std::min<size_t>(codePoints.size() - start, MaxGlyphsPerDraw);
        const float penAtStart = pen;
        uint32_t generation = 0;
        do {
            // A glyph added on the way can grow the atlas, which moves every glyph placed
            // before it: then the piece is laid out again on the new atlas.
            generation = m_atlasGeneration;
            pen = penAtStart;
            for (size_t i = 0; i < count; ++i) {
                const GlyphQuad q = glyphQuad(codePoints[start + i], pen, 0.0f);
                float* p = arrays.positions + 8 * i;
                float* t = arrays.texCoords + 8 * i;
                p[0] = q.x0;
                p[1] = q.y1;
                t[0] = q.s0;
                t[1] = q.t1;
                p[2] = q.x1;
                p[3] = q.y1;
                t[2] = q.s1;
                t[3] = q.t1;
                p[4] = q.x1;
                p[5] = q.y0;
                t[4] = q.s1;
                t[5] = q.t0;
                p[6] = q.x0;
                p[7] = q.y0;
                t[6] = q.s0;
                t[7] = q.t0;
            }
        } while (generation != m_atlasGeneration);
        renderer.bindTexture(m_texture);
        renderer.setPositionArray(arrays.positions, 2, 0);
        renderer.setTexCoordArray(arrays.texCoords, 2, 0);
        // Through the renderer, so a frame whose first draw is a text issues its deferred clear
        // first, not after the text (which it would wipe).
        renderer.drawElements(GL_TRIANGLES, static_cast<int32_t>(6 * count), GL_UNSIGNED_SHORT,
                              arrays.indices);
    }
}

}  // namespace zel
