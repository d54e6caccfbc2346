#pragma once
// A TrueType font at one pixel size, drawn from a glyph atlas: one 8-bit coverage texture that
// holds every glyph rasterised so far. Printable ASCII (32-126) is rasterised at construction;
// any other glyph is added the first time a text draws it. A full atlas doubles (height first
// when it is wider than tall, otherwise width), re-packs every glyph and logs
// "Rebuilding TTF font texture to a new size (%dx%d) pixel height was %.2f". Parsing and
// rasterising are stb_truetype's. Main thread only, with a current GL context.
//
//   TTFFont font("assets/fonts/Neuropol-Regular.ttf", 36.0f);
//   int32_t w = font.measureText("GAME OVER");
//   // program and uniforms current ("MVP", "color"), batch flushed:
//   font.drawText("GAME OVER", transform);
//
// A font whose file cannot be read or parsed alerts "Error: initializaing font loading '%s'"; it
// then measures every text as 0 and draws nothing. FontCheck vets the file first, so a damaged
// one fails that way instead of making stb_truetype read outside it; a single glyph whose outline
// is damaged, or spans more than 8 lines, keeps its advance and draws as nothing, logged once per
// glyph as
// "Warning: glyph %d (code point %d) of '%s' has a damaged outline; it is drawn empty".

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "zel/render/GlyphPacker.h"
#include "zel/render/ITextFont.h"

struct stbtt_fontinfo;

namespace zel {

class FontCheck;

// Where a glyph sits in the atlas (pixels; right = left + bitmap width, bottom = top + height),
// where its bitmap goes relative to the pen on the baseline, and how far it moves the pen.
struct Glyph {
    uint16_t left = 0, top = 0, right = 0, bottom = 0;
    float xOffset = 0.0f, yOffset = 0.0f;
    float advance = 0.0f;
};

// One glyph's screen box (x0, y0)-(x1, y1) in pixels, y down, and its atlas box in texture
// coordinates.
struct GlyphQuad {
    float x0, y0, s0, t0, x1, y1, s1, t1;
};

class TTFFont : public ITextFont {
  public:
    // size: the text field's font size in pixels; glyphs are rasterised at size x 1.2. The atlas
    // starts square: 1024 for sizes above 50, 512 above 30, else 256.
    // A size above MaxSize is drawn at MaxSize, with a log line: a font size of 10,000 would
    // otherwise make a glyph atlas of hundreds of megabytes.
    TTFFont(const std::string& path, float size);

    // The largest font size drawn, and the atlas's largest side (16 MB of coverage), whatever
    // the GL could hold: far above what any screen of the game uses.
    static constexpr float MaxSize = 256.0f;
    static constexpr int32_t MaxAtlasSide = 4096;
    // size, or MaxSize when it is larger.
    static float clampedSize(float size) { return size > MaxSize ? MaxSize : size; }
    ~TTFFont() override;
    TTFFont(const TTFFont&) = delete;
    TTFFont& operator=(const TTFFont&) = delete;

    // The sum of the glyphs' advances plus the letter spacing between them, truncated to whole
    // pixels. No glyph is rasterised. 0 for an empty text and for a font that failed to load.
    int32_t measureText(std::string_view text) override;
    // One glDrawElements of the text's glyph quads, pen starting at (0, 0) (the top of the line;
    // the baseline lies ascent() below it). Glyphs not yet in the atlas are added first; when
    // adding one grows the atlas, the quads are laid out again on the new atlas before the draw.
    // A text of more than MaxGlyphsPerDraw glyphs is drawn in several draws of that many.
    // The transform is not used: the caller's "MVP" uniform places the text.
    void drawText(std::string_view text, const Mat4& transform) override;
    void setLetterSpacing(float pixels) override { m_letterSpacing = pixels; }
    // A fresh atlas of the current size under a new texture name (the old name is left alone:
    // after a lost context it means nothing), every glyph rasterised again, one upload.
    void rebuildTexture() override;

    // The quad of one glyph with the pen at (penX, penY); penX moves on by the advance plus the
    // letter spacing. Adds the glyph to the atlas (one upload) when it is not there yet.
    GlyphQuad glyphQuad(int32_t codePoint, float& penX, float penY);

    bool isLoaded() const { return m_loaded; }
    const std::string& path() const { return m_path; }
    float pixelHeight() const { return m_pixelHeight; }
    float scale() const { return m_scale; }
    int32_t ascent() const { return m_ascent; }
    float letterSpacing() const { return m_letterSpacing; }
    // The glyph of a code point, or null when it is not in the atlas.
    const Glyph* glyph(int32_t codePoint) const;
    size_t glyphCount() const { return m_glyphs.size(); }
    int32_t atlasWidth() const { return m_atlasWidth; }
    int32_t atlasHeight() const { return m_atlasHeight; }
    // Coverage bytes, atlasWidth() x atlasHeight(), row-major, top row first (empty when the
    // font failed to load).
    const std::vector<uint8_t>& atlas() const { return m_atlas; }
    uint32_t texture() const { return m_texture; }

    // The size of the vertex and index arrays all fonts share: glyphs per draw call.
    static constexpr int32_t MaxGlyphsPerDraw = 4096;

  private:
    void createAtlas();
    void uploadAtlas();
    // Rasterises one glyph where the packer puts it and records it. When the atlas has no room:
    // returns false, or with emptyWhenFull records it with an empty box (it then advances the pen
    // and draws nothing).
    bool rasterise(int32_t codePoint, bool emptyWhenFull);
    // Adds a glyph, growing the atlas when it is full (every glyph re-packed); with upload the
    // atlas is sent to GL once afterwards.
    void addGlyph(int32_t codePoint, bool upload);
    // Packs every cached glyph in code point order, then extra (when >= 0), into the fresh atlas.
    bool packAll(int32_t extra, bool emptyWhenFull);
    int32_t unscaledAdvance(int32_t codePoint);
    // The cmap's glyph for a code point; 0 (the missing glyph) when the cmap names none of the
    // font's glyphs.
    int glyphIndex(int32_t codePoint) const;
    // Whether a glyph's outline may be rasterised: stb_truetype reads it inside the file, and it
    // spans no more than 8 lines. Otherwise it is drawn empty.
    bool outlineUsable(int index);

    std::unique_ptr<stbtt_fontinfo> m_fontInfo;
    std::unique_ptr<FontCheck> m_check;
    std::set<int> m_damagedGlyphs;  // logged already
    std::map<int32_t, Glyph> m_glyphs;
    float m_pixelHeight = 0.0f;
    float m_scale = 0.0f;
    int32_t m_atlasWidth = 0;
    int32_t m_atlasHeight = 0;
    uint32_t m_texture = 0;
    // The file's bytes, shared by every size of one font file (a document asking for many
    // sizes would otherwise hold the file once per size); empty when it did not load.
    std::shared_ptr<const std::vector<unsigned char>> m_fontData;
    int32_t m_ascent = 0;
    int32_t m_lineUnits = 0;  // ascent less descent, in font units
    std::vector<uint8_t> m_atlas;
    GlyphPacker m_packer;
    float m_invAtlasWidth = 0.0f;
    float m_invAtlasHeight = 0.0f;
    float m_letterSpacing = 0.0f;

    // [Internal]
    std::string m_path;
    bool m_loaded = false;
    int32_t m_maxAtlasSide = 0;        // the GL's largest texture side: the atlas grows no further
    uint32_t m_atlasGeneration = 0;    // counts growths, so a draw sees one happen under it
    int32_t m_latinAdvance[256] = {};  // unscaled advances of code points 0-255, for measuring
};

}  // namespace zel
