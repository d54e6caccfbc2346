#pragma once
// Checks that the bytes stb_truetype reads from a TrueType file lie inside it. stb_truetype
// trusts every offset and count in the file (its own header says it is not meant for untrusted
// fonts): a damaged font makes it read past the data, assert, or recurse for ever. TTFFont asks
// this check before it lets stb_truetype at the data.
//
// What is checked is what TTFFont's calls read: stbtt_InitFont (the table directory, head, hhea,
// maxp, the cmap encoding records), stbtt_FindGlyphIndex (the chosen cmap subtable, formats 0, 4,
// 6, 12 and 13), stbtt_GetGlyphHMetrics and the vertical metrics (hhea, hmtx), and per glyph
// stbtt_GetGlyphBox and stbtt_GetGlyphShape (loca, the glyph's glyf bytes walked as stb_truetype
// walks them, composite glyphs with every glyph they use). Fonts with CFF outlines (no glyf
// table) are refused: stb_truetype's CFF reader cannot be bounded from outside.
//
//   FontCheck check(bytes.data(), bytes.size());
//   if (check.fontReadable(offset)) { stbtt_InitFont(...); ... }
//   if (check.outlineReadable(glyph)) stbtt_GetGlyphBitmapBoxSubpixel(...);

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel {

class FontCheck {
  public:
    // data (size bytes) must outlive the check.
    FontCheck(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

    // Whether the font at offset (stbtt_GetFontOffsetForIndex's answer, -1 for none) can be
    // opened with stbtt_InitFont and asked for its vertical metrics, any code point's glyph
    // index and any glyph's horizontal metrics without a read outside the file.
    bool fontReadable(int offset);
    // maxp's glyph count (stb_truetype's numGlyphs); valid after fontReadable. Glyph indices
    // from the cmap may lie beyond it: those are no glyph of the font.
    int32_t glyphCount() const { return m_glyphCount; }
    // Whether stb_truetype reads the glyph's box and outline (every component of a composite
    // glyph included) inside its glyf bytes, and builds the outline without overflowing its
    // vertex type. Answers are kept, so each glyph is walked once. Needs fontReadable first.
    bool outlineReadable(int32_t glyph);
    // The largest coordinate magnitude of a readable glyph's outline, in font units (its points
    // may lie outside the box the glyph declares).
    double outlineExtent(int32_t glyph) const { return m_outlines[size_t(glyph)].extent; }

    // Composite glyphs may nest this deep (stb_truetype recurses once per level).
    static constexpr int32_t MaxNesting = 8;
    // A composite's components, counted through every level, and the outline points they bring:
    // stb_truetype copies the whole outline once per component, so both are bounded.
    static constexpr int32_t MaxComponents = 256;
    static constexpr int64_t MaxVertices = 1 << 17;

  private:
    struct Table {
        uint64_t start = 0, end = 0;  // 0, 0: absent (stb_truetype takes offset 0 for absent too)
        bool has(uint64_t at, uint64_t bytes) const {
            return start != 0 && at >= start && at + bytes <= end;
        }
    };
    // What is known of a glyph's outline: its vertices (stb_truetype's allocation bound), the
    // largest coordinate magnitude, the nesting below it and the components it expands to.
    struct Outline {
        enum class State : uint8_t { Unknown, Walking, Good, Bad };
        using enum State;
        State state = Unknown;
        int32_t nesting = 0;
        int32_t components = 0;
        int64_t vertices = 0;
        double extent = 0.0;
    };

    // A walk's answer: Good and Bad are kept for the glyph; TooDeep (the nesting limit reached
    // below a glyph that is itself a component) is not, the glyph alone may be fine.
    enum class Walk { Good, Bad, TooDeep };

    Table find(const char* tag) const;
    bool cmapReadable(const Table& cmap);
    bool format4Readable(uint32_t at, const Table& cmap) const;
    Walk walk(int32_t glyph, int32_t depth);
    bool walkSimple(uint64_t at, uint64_t end, int32_t contours, Outline& outline) const;
    Walk walkComposite(uint64_t at, uint64_t end, int32_t depth, Outline& outline);
    uint32_t u8(uint64_t at) const { return m_data[at]; }
    uint32_t u16(uint64_t at) const { return uint32_t(m_data[at]) << 8 | m_data[at + 1]; }
    uint32_t u32(uint64_t at) const { return u16(at) << 16 | u16(at + 2); }

    const unsigned char* m_data;
    size_t m_size;
    uint32_t m_directory = 0;
    Table m_glyf, m_loca;
    bool m_longLoca = false;
    int32_t m_glyphCount = 0;
    std::vector<Outline> m_outlines;
};

}  // namespace zel
