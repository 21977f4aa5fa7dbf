#pragma once
// The texture font's glyph atlas and its three-dimensional text, without the
// painter: the window measures the font, this lays the 95 characters from
// the blank to '~' out on a texture and turns a text into textured quads.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kst::display3d {

inline constexpr int kFirstGlyph = 32;  // ' '
inline constexpr int kLastGlyph = 126;  // '~'
inline constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;

// Pixel metrics of the font at one text scale.
struct FontMetrics {
    std::array<int, kGlyphCount> anWidth{};  // advance width of each character
    int nLineHeight = 0;                     // pixels
    int nXHeight = 0;                        // height of the letter "x"
};

struct GlyphRect {
    float fLeft = 0.0f, fTop = 0.0f, fRight = 0.0f, fBottom = 0.0f;  // texture fractions
    int nX = 0, nY = 0;  // where the painter draws the character (pixels)
};

struct AtlasLayout {
    int nWidth = 0, nHeight = 0;  // texels
    int nSpacing = 0;             // pixels on each side of a character
    float fTextScale = 1.0f;
    std::array<GlyphRect, kGlyphCount> glyphs{};
};

// Lays the alphabet out on a texture of the given size; false when it needs
// more room.
bool LayOutAlphabet(const FontMetrics& metrics, int nWidth, int nHeight, AtlasLayout& out);

// The texture size and text scale the font gets: 128 × 128 texels, doubled
// while the alphabet does not fit; beyond the device's largest texture that
// size is kept and the font is rebuilt smaller (scale × 0.9) until it fits.
// The scale never falls below kMinTextScale: a font that does not fit even
// then is laid out clipped rather than shrunk for ever.
inline constexpr float kMinTextScale = 0.05f;
AtlasLayout BuildAtlas(const std::function<FontMetrics(float fScale)>& measure, int nMaxTexture);

// One character's quad in model units with its texture fractions.
struct TextQuad {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// Flags of the text operation.
inline constexpr unsigned kTextCenterX = 1;
inline constexpr unsigned kTextCenterY = 2;
inline constexpr unsigned kTextTwoSided = 4;
inline constexpr unsigned kTextFiltered = 8;

// Width and height of a text in texels: the widest line's sum of
// (character width - 2 × spacing), and lines × the blank's height.
void MeasureText(const AtlasLayout& atlas, const std::string& text, float& fWidth, float& fHeight);

// The quads of a text: one texel is 0.1 model units divided by the text
// scale; a character spans its width and height from the pen upward; the pen
// then advances by that width less 2 × spacing × 0.1; "\n" starts a new line
// one line lower; characters below 32 and blanks draw nothing.
std::vector<TextQuad> LayOutText(const AtlasLayout& atlas, const std::string& text,
                                 unsigned nFlags);

}  // namespace kst::display3d
