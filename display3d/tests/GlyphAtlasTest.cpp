// The texture font's atlas and text layout.

#include <gtest/gtest.h>

#include "display3d/GlyphAtlas.h"

namespace kst::display3d {
namespace {

FontMetrics Uniform(int nWidth, int nLine, int nX) {
    FontMetrics m;
    m.anWidth.fill(nWidth);
    m.nLineHeight = nLine;
    m.nXHeight = nX;
    return m;
}

TEST(GlyphAtlas, TextureDoublesUntilTheAlphabetFits) {
    struct Case {
        int width, line;
        int expected;
    };
    // 95 characters of 6 px with 2 px spacing each side fit 128²; wider
    // fonts need 256² and 512².
    for (const Case& c : {Case{6, 12, 128}, Case{14, 24, 256}, Case{30, 44, 512}}) {
        const AtlasLayout a = BuildAtlas([&](float) { return Uniform(c.width, c.line, 6); }, 4096);
        EXPECT_EQ(a.nWidth, c.expected) << c.width;
        EXPECT_FLOAT_EQ(a.fTextScale, 1.0f);
        AtlasLayout probe;
        EXPECT_TRUE(LayOutAlphabet(Uniform(c.width, c.line, 6), a.nWidth, a.nHeight, probe));
    }
}

TEST(GlyphAtlas, SmallDeviceLimitShrinksTheFontAndStops) {
    // Widths scale with the text scale; a 256 limit keeps 256 and shrinks.
    auto measure = [](float s) {
        return Uniform(static_cast<int>(30 * s + 0.5f), static_cast<int>(44 * s + 0.5f),
                       static_cast<int>(6 * s + 0.5f));
    };
    const AtlasLayout a = BuildAtlas(measure, 256);
    EXPECT_EQ(a.nWidth, 256);
    EXPECT_LE(a.fTextScale, 0.5f);
    AtlasLayout probe;
    EXPECT_TRUE(LayOutAlphabet(measure(a.fTextScale), 256, 256, probe));
    // A font that never fits stops at the floor instead of shrinking for ever.
    const AtlasLayout never = BuildAtlas([](float) { return Uniform(300, 300, 10); }, 128);
    EXPECT_GE(never.fTextScale, kMinTextScale);
}

TEST(GlyphAtlas, CentredTextIsSymmetricAndSkipsControlCharacters) {
    const AtlasLayout a = BuildAtlas([](float) { return Uniform(8, 14, 6); }, 4096);
    const auto ab = LayOutText(a, "AB", kTextCenterX | kTextCenterY);
    ASSERT_EQ(ab.size(), 2u);
    // The quads overlap by their spacing; their visible span (less the
    // spacing on each side) is centred on x = 0.
    const float fSpacing = static_cast<float>(a.nSpacing) * 0.1f;
    EXPECT_NEAR((ab.front().x0 + fSpacing) + (ab.back().x1 - fSpacing), 0.0f, 1e-4f);
    EXPECT_NEAR(ab.front().y0 + ab.front().y1, 0.0f, 1e-4f);
    // A blank advances without a quad; a tab draws nothing and takes no room.
    const auto spaced = LayOutText(a, "A B", 0);
    ASSERT_EQ(spaced.size(), 2u);
    const auto tabbed = LayOutText(a, "A\tB", 0);
    ASSERT_EQ(tabbed.size(), 2u);
    EXPECT_GT(spaced[1].x0, tabbed[1].x0);
    // A new line starts again at the left, one line lower.
    const auto lines = LayOutText(a, "A\nB", 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].x0, lines[1].x0);
    EXPECT_LT(lines[1].y0, lines[0].y0);
}

}  // namespace
}  // namespace kst::display3d
