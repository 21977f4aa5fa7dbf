/*
 * Packs a font's characters into a square texture and turns strings into quads that sample it.
 * BuildAtlas repeats LayOutAlphabet with larger textures, then with smaller fonts, until the
 * characters fit or a limit is reached. MeasureText and LayOutText recover texel sizes from the
 * stored texture fractions, so they need the finished layout but not the font metrics.
 */
#include "display3d/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace kst::display3d {

namespace {

constexpr float kModelUnitsPerTexel = 0.1f;

const GlyphRect* Glyph(const AtlasLayout& atlas, unsigned char c) {
    // Every byte from 127 up gets no glyph, so each byte of a multi-byte UTF-8 character is
    // skipped by the callers.
    if (c < kFirstGlyph || c > kLastGlyph) return nullptr;
    return &atlas.glyphs[static_cast<std::size_t>(c - kFirstGlyph)];
}

}  // namespace

bool LayOutAlphabet(const FontMetrics& m, int nWidth, int nHeight, AtlasLayout& out) {
    out.nWidth = nWidth;
    out.nHeight = nHeight;
    out.nSpacing = static_cast<int>(std::ceil(0.3 * m.nXHeight));
    const int sp = out.nSpacing;
    int x = sp, y = 0;
    bool bFits = true;
    for (int i = 0; i < kGlyphCount; ++i) {
        const int w = m.anWidth[static_cast<std::size_t>(i)];
        // Each cell includes the spacing on both sides. With spacing 3 and two characters 8 wide,
        // the first is drawn at 3 in cell 0 to 14, the second at 17 in cell 14 to 28.
        if (x + w + sp > nWidth) {
            x = sp;
            y += m.nLineHeight + 1;
        }
        // The loop carries on after a failure, so all glyph entries are filled and a clipped
        // layout remains usable.
        if (y + m.nLineHeight > nHeight) bFits = false;
        GlyphRect& g = out.glyphs[static_cast<std::size_t>(i)];
        g.nX = x;
        g.nY = y;
        g.fLeft = static_cast<float>(x - sp) / static_cast<float>(nWidth);
        g.fTop = static_cast<float>(y) / static_cast<float>(nHeight);
        g.fRight = static_cast<float>(x + w + sp) / static_cast<float>(nWidth);
        g.fBottom = static_cast<float>(y + m.nLineHeight) / static_cast<float>(nHeight);
        x += w + 2 * sp;
    }
    return bFits;
}

AtlasLayout BuildAtlas(const std::function<FontMetrics(float)>& measure, int nMaxTexture) {
    AtlasLayout layout;
    float fScale = 1.0f;
    FontMetrics m = measure(fScale);
    int nSize = 128;
    while (!LayOutAlphabet(m, nSize, nSize, layout) && nSize < (1 << 20)) nSize *= 2;
    // A limit of zero or less means no limit. With 4096 needed and 2048 allowed, the scale starts
    // at 0.5 and goes on to 0.45.
    if (nMaxTexture > 0 && nSize > nMaxTexture) {
        fScale =
            std::max(kMinTextScale, static_cast<float>(nMaxTexture) / static_cast<float>(nSize));
        nSize = nMaxTexture;
        for (;;) {
            m = measure(fScale);
            if (LayOutAlphabet(m, nSize, nSize, layout)) break;
            const float fNext = fScale * 0.9f;
            // Leaving before fScale changes keeps the recorded scale the one this layout was
            // measured at.
            if (fNext < kMinTextScale) break;
            fScale = fNext;
        }
    }
    layout.fTextScale = fScale;
    return layout;
}

void MeasureText(const AtlasLayout& atlas, const std::string& text, float& fWidth, float& fHeight) {
    const GlyphRect* blank = Glyph(atlas, ' ');
    const float fLine =
        blank ? (blank->fBottom - blank->fTop) * static_cast<float>(atlas.nHeight) : 0.0f;
    float fRow = 0.0f;
    fWidth = 0.0f;
    // An empty text still has the height of one line.
    fHeight = fLine;
    for (unsigned char c : text) {
        if (c == '\n') {
            fRow = 0.0f;
            fHeight += fLine;
            continue;
        }
        const GlyphRect* g = Glyph(atlas, c);
        if (!g) continue;
        fRow += (g->fRight - g->fLeft) * static_cast<float>(atlas.nWidth) -
                2.0f * static_cast<float>(atlas.nSpacing);
        fWidth = std::max(fWidth, fRow);
    }
}

std::vector<TextQuad> LayOutText(const AtlasLayout& atlas, const std::string& text,
                                 unsigned nFlags) {
    std::vector<TextQuad> quads;
    float x = 0.0f, y = 0.0f;
    if (nFlags & (kTextCenterX | kTextCenterY)) {
        float w = 0.0f, h = 0.0f;
        MeasureText(atlas, text, w, h);
        if (nFlags & kTextCenterX) x = -w * kModelUnitsPerTexel / 2.0f;
        if (nFlags & kTextCenterY) y = -h * kModelUnitsPerTexel / 2.0f;
    }
    // Moves the pen left by the cell's padding, so that at text scale 1 the character itself, not
    // its padding, starts at the origin.
    x -= static_cast<float>(atlas.nSpacing) * kModelUnitsPerTexel;
    const float fStartX = x;
    const GlyphRect* blank = Glyph(atlas, ' ');
    const float fScale = atlas.fTextScale > 0.0f ? atlas.fTextScale : 1.0f;
    const float fUnit = kModelUnitsPerTexel / fScale;
    for (unsigned char c : text) {
        if (c == '\n') {
            x = fStartX;
            if (blank)
                y -= (blank->fBottom - blank->fTop) * static_cast<float>(atlas.nHeight) *
                     kModelUnitsPerTexel;
            continue;
        }
        const GlyphRect* g = Glyph(atlas, c);
        if (!g) continue;
        const float w = (g->fRight - g->fLeft) * static_cast<float>(atlas.nWidth) * fUnit;
        const float h = (g->fBottom - g->fTop) * static_cast<float>(atlas.nHeight) * fUnit;
        if (c != ' ')
            quads.push_back({x, y, x + w, y + h, g->fLeft, g->fBottom, g->fRight, g->fTop});
        // At scale 1, a character 8 wide with spacing 3 has a quad of 1.4 units but advances 0.8,
        // so the padding of neighbouring quads overlaps.
        x += w - 2.0f * static_cast<float>(atlas.nSpacing) * kModelUnitsPerTexel;
    }
    return quads;
}

}  // namespace kst::display3d
