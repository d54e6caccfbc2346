#include "zel/render/FontCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zel {

namespace {
// An outline coordinate after a component's transform must fit stb_truetype's vertex type
// (short): the conversion of a larger float is undefined.
constexpr double MaxCoordinate = 32767.0;
}  // namespace

FontCheck::Table FontCheck::find(const char* tag) const {
    // As stbtt__find_table: the first record with the tag.
    const uint32_t tables = u16(m_directory + 4);
    for (uint32_t i = 0; i < tables; ++i) {
        const uint64_t record = m_directory + 12 + 16 * uint64_t(i);
        if (std::memcmp(m_data + record, tag, 4) == 0) {
            Table table;
            table.start = u32(record + 8);
            table.end = table.start + u32(record + 12);
            return table;
        }
    }
    return {};
}

bool FontCheck::fontReadable(int offset) {
    // The table directory and every table it lists inside the file (a file cut short).
    if (offset < 0 || m_size < size_t(offset) + 12) return false;
    m_directory = uint32_t(offset);
    const uint64_t directoryEnd = m_directory + 12 + 16 * uint64_t(u16(m_directory + 4));
    if (m_size < directoryEnd) return false;
    for (uint64_t record = m_directory + 12; record < directoryEnd; record += 16) {
        if (uint64_t(u32(record + 8)) + u32(record + 12) > m_size) return false;
    }

    const Table head = find("head"), hhea = find("hhea"), hmtx = find("hmtx"), maxp = find("maxp");
    m_glyf = find("glyf");
    m_loca = find("loca");
    // Without glyf stb_truetype reads CFF outlines, which it does not bound at all.
    if (m_glyf.start == 0 || m_loca.start == 0 || hmtx.start == 0) return false;
    if (!head.has(head.start + 50, 2) || !hhea.has(hhea.start, 36)) return false;
    const uint32_t locaFormat = u16(head.start + 50);
    if (locaFormat > 1) return false;
    m_longLoca = locaFormat == 1;
    if (maxp.start == 0) {
        m_glyphCount = 0xffff;  // stb_truetype's count when maxp is missing
    } else {
        if (!maxp.has(maxp.start + 4, 2)) return false;
        m_glyphCount = int32_t(u16(maxp.start + 4));
    }
    if (m_glyphCount == 0) return false;

    // Horizontal metrics: numberOfHMetrics advance-and-bearing pairs, then a bearing for each
    // glyph after them; a glyph past the pairs takes the last pair's advance.
    const uint64_t pairs = u16(hhea.start + 34);
    if (pairs == 0) return false;
    const uint64_t glyphs = uint64_t(m_glyphCount);
    const uint64_t metricBytes = glyphs <= pairs ? 4 * glyphs : 4 * pairs + 2 * (glyphs - pairs);
    if (!hmtx.has(hmtx.start, metricBytes)) return false;
    if (!m_loca.has(m_loca.start, (glyphs + 1) * (m_longLoca ? 4 : 2))) return false;

    if (!cmapReadable(find("cmap"))) return false;
    m_outlines.assign(size_t(m_glyphCount), Outline{});
    return true;
}

bool FontCheck::cmapReadable(const Table& cmap) {
    if (!cmap.has(cmap.start, 4)) return false;
    const uint32_t records = u16(cmap.start + 2);
    if (!cmap.has(cmap.start + 4, 8 * uint64_t(records))) return false;
    // The subtable stbtt_InitFont picks: the last Unicode one (32-bit offsets wrap as there).
    uint32_t at = 0;
    for (uint32_t i = 0; i < records; ++i) {
        const uint64_t record = cmap.start + 4 + 8 * uint64_t(i);
        const uint32_t platform = u16(record);
        const uint32_t encoding = u16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            at = uint32_t(cmap.start) + u32(record + 4);
        }
    }
    if (at == 0 || !cmap.has(at, 2)) return false;
    switch (u16(at)) {
        case 0: {  // a byte per code point below the length less the 6-byte header
            if (!cmap.has(at, 4)) return false;
            const uint32_t length = u16(at + 2);
            return length <= 6 || cmap.has(at, length);
        }
        case 6:  // a run of glyph indices from the first code point
            return cmap.has(at, 10) && cmap.has(at + 10, 2 * uint64_t(u16(at + 8)));
        case 4:
            return format4Readable(at, cmap);
        case 12:
        case 13:  // groups of 12 bytes
            return cmap.has(at, 16) && cmap.has(at + 16, 12 * uint64_t(u32(at + 12)));
        default:  // format 2 and the others: stb_truetype asserts on them
            return false;
    }
}

bool FontCheck::format4Readable(uint32_t at, const Table& cmap) const {
    if (!cmap.has(at, 14)) return false;
    const uint64_t segments = u16(at + 6) >> 1;
    uint32_t searchRange = u16(at + 8) >> 1;
    const uint32_t entrySelector = u16(at + 10);
    const uint64_t rangeShift = u16(at + 12) >> 1;
    const uint64_t endCodes = at + 14;
    // stbtt_FindGlyphIndex trusts the search fields: it first probes the end code rangeShift
    // entries in, then moves on by searchRange/2, /4, ... for entrySelector steps. The segment
    // it lands on is at most this far in; all four segment arrays are read there.
    if (!cmap.has(endCodes + 2 * rangeShift, 2)) return false;
    uint64_t lastSegment = rangeShift;
    for (uint32_t step = 0; step < entrySelector && searchRange != 0; ++step) {
        searchRange >>= 1;
        lastSegment += searchRange;
    }
    const uint64_t startCodes = endCodes + 2 * segments + 2;
    const uint64_t rangeOffsets = startCodes + 4 * segments;
    const uint64_t arrayBytes = 2 * lastSegment + 2;
    if (!cmap.has(endCodes, arrayBytes) || !cmap.has(startCodes, arrayBytes) ||
        !cmap.has(startCodes + 2 * segments, arrayBytes) || !cmap.has(rangeOffsets, arrayBytes)) {
        return false;
    }
    // A segment with a range offset reads a glyph index per code point from the offset on.
    for (uint64_t segment = 0; segment <= lastSegment; ++segment) {
        const uint32_t first = u16(startCodes + 2 * segment);
        const uint32_t last = u16(endCodes + 2 * segment);
        const uint64_t offsetAt = rangeOffsets + 2 * segment;
        const uint32_t offset = u16(offsetAt);
        if (first > last || offset == 0) continue;
        if (!cmap.has(offsetAt + offset, 2 * uint64_t(last - first) + 2)) return false;
    }
    return true;
}

bool FontCheck::outlineReadable(int32_t glyph) {
    if (glyph < 0 || glyph >= m_glyphCount) return false;
    return walk(glyph, 0) == Walk::Good;
}

FontCheck::Walk FontCheck::walk(int32_t glyph, int32_t depth) {
    if (depth > MaxNesting) return Walk::TooDeep;
    Outline& outline = m_outlines[size_t(glyph)];
    switch (outline.state) {
        case Outline::Good:
            return depth + outline.nesting > MaxNesting ? Walk::TooDeep : Walk::Good;
        case Outline::Bad:
        case Outline::Walking:  // a composite that contains itself
            return Walk::Bad;
        case Outline::Unknown:
            break;
    }
    // The glyph's bytes, from its loca entry to the next, as stbtt__GetGlyfOffset finds them.
    const uint64_t entry = m_loca.start + uint64_t(glyph) * (m_longLoca ? 4 : 2);
    const uint64_t from = m_longLoca ? u32(entry) : 2 * uint64_t(u16(entry));
    const uint64_t to = m_longLoca ? u32(entry + 4) : 2 * uint64_t(u16(entry + 2));
    outline = Outline{};
    if (from == to) {  // no outline: stb_truetype reads nothing
        outline.state = Outline::Good;
        return Walk::Good;
    }
    const uint64_t at = m_glyf.start + from;
    const uint64_t end = m_glyf.start + to;
    // The 10-byte header (contour count and box) inside glyf.
    if (from > to || end > m_glyf.end || to - from < 10) {
        outline.state = Outline::Bad;
        return Walk::Bad;
    }
    const auto contours = int16_t(u16(at));
    Walk result = Walk::Good;
    outline.state = Outline::Walking;
    if (contours > 0) {
        if (!walkSimple(at, end, contours, outline)) result = Walk::Bad;
    } else if (contours < 0) {
        result = walkComposite(at + 10, end, depth, outline);
    }
    // Too deep from here says nothing of the glyph itself: it is walked again when asked alone.
    outline.state = result == Walk::Good  ? Outline::Good
                    : result == Walk::Bad ? Outline::Bad
                                          : Outline::Unknown;
    return result;
}

bool FontCheck::walkSimple(uint64_t at, uint64_t end, int32_t contours, Outline& outline) const {
    // As stbtt__GetGlyphShapeTT: the contours' last point numbers, the instructions' length and
    // bytes, then a flag byte per point (bit 3: a repeat count follows), then the x and the y
    // coordinates, each one byte (bit 1 / bit 2), none (bit 4 / bit 5 set: same as before) or
    // two.
    const uint64_t endPoints = at + 10;
    if (endPoints + 2 * uint64_t(contours) + 2 > end) return false;
    const uint64_t instructions = u16(endPoints + 2 * uint64_t(contours));
    uint64_t p = endPoints + 2 * uint64_t(contours) + 2 + instructions;
    if (p > end) return false;
    const int32_t points = 1 + int32_t(u16(endPoints + 2 * uint64_t(contours) - 2));

    std::vector<uint8_t> flags(static_cast<size_t>(points));
    uint32_t flag = 0, repeat = 0;
    for (int32_t i = 0; i < points; ++i) {
        if (repeat == 0) {
            if (p >= end) return false;
            flag = u8(p++);
            if (flag & 8) {
                if (p >= end) return false;
                repeat = u8(p++);
            }
        } else {
            --repeat;
        }
        flags[size_t(i)] = uint8_t(flag);
    }
    int32_t extent = 0;
    for (const uint32_t shortBit : {2u, 4u}) {  // x, then y
        const uint32_t sameBit = shortBit << 3;
        int32_t value = 0;
        for (int32_t i = 0; i < points; ++i) {
            const uint32_t f = flags[size_t(i)];
            if (f & shortBit) {
                if (p >= end) return false;
                const auto delta = int32_t(u8(p++));
                value += (f & sameBit) ? delta : -delta;
            } else if (!(f & sameBit)) {
                if (p + 2 > end) return false;
                value += int16_t(u16(p));
                p += 2;
            }
            const auto stored = int32_t(int16_t(value));  // stb_truetype keeps it as a short
            extent = std::max(extent, std::abs(stored));
        }
    }
    // The contours: a contour starting on an off-curve point looks at the point after it, which
    // for the last point lies past stb_truetype's array.
    int32_t nextStart = 0, contour = 0;
    for (int32_t i = 0; i < points; ++i) {
        if (i != nextStart) continue;
        if (!(flags[size_t(i)] & 1)) {
            if (i + 1 >= points) return false;
            if (flags[size_t(i) + 1] & 1) ++i;
        }
        if (contour >= contours) return false;
        nextStart = 1 + int32_t(u16(endPoints + 2 * uint64_t(contour)));
        ++contour;
    }
    outline.vertices = points + 2 * int64_t(contours);  // stb_truetype's allocation
    outline.extent = extent;
    return true;
}

FontCheck::Walk FontCheck::walkComposite(uint64_t p, uint64_t end, int32_t depth,
                                         Outline& outline) {
    // As stbtt__GetGlyphShapeTT: components of flags, glyph index, offsets (bit 1 must be set:
    // stb_truetype asserts on point matching; bit 0: shorts, else bytes), then a scale (bit 3),
    // x and y scales (bit 6) or a 2 x 2 matrix (bit 7); bit 5: another component follows.
    for (bool more = true; more;) {
        if (p + 4 > end) return Walk::Bad;
        const uint32_t flags = u16(p);
        const uint32_t component = u16(p + 2);
        p += 4;
        if (!(flags & 2)) return Walk::Bad;
        double m[6] = {1, 0, 0, 1, 0, 0};
        if (flags & 1) {
            if (p + 4 > end) return Walk::Bad;
            m[4] = int16_t(u16(p));
            m[5] = int16_t(u16(p + 2));
            p += 4;
        } else {
            if (p + 2 > end) return Walk::Bad;
            m[4] = int8_t(u8(p));
            m[5] = int8_t(u8(p + 1));
            p += 2;
        }
        const auto f2dot14 = [this](uint64_t at) { return int16_t(u16(at)) / 16384.0; };
        if (flags & 8) {
            if (p + 2 > end) return Walk::Bad;
            m[0] = m[3] = f2dot14(p);
            p += 2;
        } else if (flags & 0x40) {
            if (p + 4 > end) return Walk::Bad;
            m[0] = f2dot14(p);
            m[3] = f2dot14(p + 2);
            p += 4;
        } else if (flags & 0x80) {
            if (p + 8 > end) return Walk::Bad;
            for (int k = 0; k < 4; ++k) m[k] = f2dot14(p + 2 * uint64_t(k));
            p += 8;
        }
        more = (flags & 0x20) != 0;

        if (int32_t(component) >= m_glyphCount) return Walk::Bad;
        const Walk used = walk(int32_t(component), depth + 1);
        if (used != Walk::Good) return used;
        const Outline& part = m_outlines[component];
        // stb_truetype transforms each vertex as (x, y) -> (sx (a x + c y + e), sy (b x + d y + f))
        // with sx, sy the lengths of the matrix columns.
        const double sx = std::sqrt(m[0] * m[0] + m[1] * m[1]);
        const double sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
        const double x = sx * ((std::abs(m[0]) + std::abs(m[2])) * part.extent + std::abs(m[4]));
        const double y = sy * ((std::abs(m[1]) + std::abs(m[3])) * part.extent + std::abs(m[5]));
        outline.extent = std::max({outline.extent, x, y});
        outline.nesting = std::max(outline.nesting, part.nesting + 1);
        outline.components += 1 + part.components;
        outline.vertices += part.vertices;
        if (outline.extent >= MaxCoordinate || outline.components > MaxComponents ||
            outline.vertices > MaxVertices) {
            return Walk::Bad;
        }
    }
    return Walk::Good;
}

}  // namespace zel
