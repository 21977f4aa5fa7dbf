#pragma once
// The colour schemes of the user interface. Every owner-drawn window asks
// for its colours by a colour number from 0 to 119 instead of using fixed
// colours; the current scheme picks the row of the table. Scheme 0 means
// "system colours and the toolkit's own drawing" (and is the only scheme on a
// display of 256 colours or fewer); schemes 1 to 3 paint in scheme colours.
//
// The table and the current-scheme state are Qt-free so that models, tests
// and the Qt palette generator (controls/ui/ColorSchemeStyle) share one source.
// The state is process-wide and belongs to the user-interface thread.

#include <cstdint>

namespace kst {

inline constexpr int kColorSchemeCount = 4;
inline constexpr int kSchemeColorCount = 120;

// One colour of the table: red, green and blue bytes.
struct SchemeRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(const SchemeRgb&, const SchemeRgb&) = default;
};

class AppColors {
public:
    // Colour `nColor` (0..119) of the current scheme. Any other number is a
    // programming error (assertion failure).
    static SchemeRgb GetColor(int nColor);
    // Colour `nColor` of scheme `nScheme` (0..3), whatever the current scheme.
    static SchemeRgb GetColor(int nScheme, int nColor);

    static int GetScheme();
    // 0..3 becomes the current scheme; any other value gives scheme 0 (a
    // stored preference from another version must not break the start).
    static void SetScheme(int nScheme);

    // The high-colour flag: the display shows more than 256 colours.
    static bool IsHighColor();
    static void SetHighColor();
    // Clears the flag and falls back to scheme 0.
    static void SetLowColor();

    // The display test's rule on a colour depth in bits per pixel: 1 to 8
    // bits give at most 256 colours. Unknown depths (0 or less) are not low.
    static bool IsLowColorDepth(int nDepthBits);

    // The start state from the display test: a low-colour display gives
    // scheme 0 without the high-colour flag, any other scheme 1 with it.
    // Done once per process; a second call is a programming error.
    static void Initialize(bool bLowColorDisplay);
    static bool IsInitialized();

    // The scheme's menu text ("Windows Standard &Colors" ...); 0..3.
    static const char* SchemeMenuText(int nScheme);
};

// Colour `nColor` of the current scheme (the same as AppColors::GetColor).
inline SchemeRgb SchemeColor(int nColor) { return AppColors::GetColor(nColor); }

}  // namespace kst
