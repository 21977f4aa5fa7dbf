#pragma once
// The one place where a colour scheme becomes Qt's look: a palette and a
// style sheet generated from the scheme table (controls/ColorScheme.h), so the
// frame, menus, toolbar, status bar, tabs, splitters, tables and dialogs all
// paint from the same colour numbers. Scheme 0 is the system's own look: the
// palette passed in comes back unchanged and the style sheet is empty.
//
// Palette roles of schemes 1 to 3 (colour numbers of the table):
//   Window 62, WindowText 63          frame and dialog background, its text
//   Base 5, AlternateBase 4, Text 7   edit fields (the engine form's controls)
//   Button 95, ButtonText 101         toolbar and buttons
//   Highlight 107, HighlightedText 108   selections (as selected menu items)
//   ToolTipBase 23, ToolTipText 18
//   Light 97, Midlight 96, Dark 104, Mid 113, Shadow 114
//   BrightText 103, PlaceholderText and disabled texts 109

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

namespace kst {

class CColorSchemeStyle {
public:
    // Colour `nColor` of scheme `nScheme`, or of the current scheme.
    static QColor Color(int nScheme, int nColor);
    static QColor Color(int nColor);

    // `system` with the scheme's roles set (unchanged for scheme 0).
    static QPalette Palette(int nScheme, const QPalette& system);
    // The style sheet of the scheme's owner-drawn parts (empty for scheme 0).
    static QString StyleSheet(int nScheme);
    // What the application's sheet is while StyleSheet gives nothing: a
    // sheet without rules.
    static constexpr const char* kSystemLookSheet = "/* system colours */";
    // The rules of pop-up menus (and, with bMenuBar, of the menu bar) alone.
    static QString MenuStyleSheet(int nScheme, bool bMenuBar);

    // Makes nScheme current (AppColors) and gives the whole application its
    // palette and style sheet, over the style that paints scroll bars in the
    // scheme (CColorSchemeStyleProxy, installed the first time); `system` is
    // the palette scheme 0 restores.
    static void ApplyToApplication(int nScheme, const QPalette& system);
    // The same for one window and its children only.
    static void ApplyToWidget(QWidget& widget, int nScheme, const QPalette& system);

    // The display's colour depth in bits (the primary screen's, unless a test
    // forced one) and whether that is a display of 256 colours or fewer.
    static int ScreenDepth();
    static void SetScreenDepthOverride(int nDepthBits);  // 0 asks the screen again
    static bool IsLowColorDisplay();
};

}  // namespace kst
