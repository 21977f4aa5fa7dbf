#include "controls/ui/ColorSchemeStyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyleProxy.h"

namespace kst {

namespace {

int s_nDepthOverride = 0;

struct RoleColor {
    QPalette::ColorRole role;
    int nColor;
};

constexpr RoleColor kRoles[] = {
    {QPalette::Window, 62},       {QPalette::WindowText, 63},  {QPalette::Base, 5},
    {QPalette::AlternateBase, 4}, {QPalette::Text, 7},         {QPalette::Button, 95},
    {QPalette::ButtonText, 101},  {QPalette::Highlight, 107},  {QPalette::HighlightedText, 108},
    {QPalette::ToolTipBase, 23},  {QPalette::ToolTipText, 18}, {QPalette::Light, 97},
    {QPalette::Midlight, 96},     {QPalette::Dark, 104},       {QPalette::Mid, 113},
    {QPalette::Shadow, 114},      {QPalette::BrightText, 103}, {QPalette::PlaceholderText, 109},
};

constexpr QPalette::ColorRole kDisabledTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                                      QPalette::ButtonText};

// Style-sheet rules with %N standing for colour number N of the scheme.
// Colour numbers: menu bar 100..104, pop-up menus 105..110, toolbar 95..97,
// status bar 98/99, tab strip 74..78, workbook tabs 62/63/67, splitter 113/114, results
// tables 53..57, the corner between scroll bars 112, styled buttons 101..105 and 109, tool tips
// 18/23, frame background 62. Menu bar: 100 background, 101 text, 102/103 selected, 104 grayed
// text.
const char* const kMenuBarRules[] = {
    "QMenuBar { background-color: %100; color: %101; }",
    "QMenuBar::item { background: transparent; color: %101; padding: 2px 8px; }",
    "QMenuBar::item:selected, QMenuBar::item:pressed { background-color: %102; color: %103; }",
    "QMenuBar::item:disabled { color: %104; }",
};

// Pop-up menus: 105 background, 106 text, 107/108 selected, 109 grayed
// text, separators a line of 110 in a 9-pixel row; items are the text
// height plus 4 pixels high.
const char* const kPopUpRules[] = {
    "QMenu { background-color: %105; color: %106; border: 1px solid %110; }",
    "QMenu::item { padding: 2px 24px 2px 22px; }",
    "QMenu::item:selected { background-color: %107; color: %108; }",
    "QMenu::item:disabled { color: %109; }",
    "QMenu::separator { height: 1px; background: %110; margin: 4px 0px; }",
};

const char* const kRules[] = {
    "QToolBar { background-color: %95; border-top: 1px solid %97; border-bottom: 1px solid %96; }",
    "QStatusBar { background-color: %98; color: %99; }",
    "QStatusBar QLabel { color: %99; padding-left: 2px; }",
    "QProgressBar { background-color: %98; color: %99; border: 1px solid %114; text-align: center; "
    "}",
    "QProgressBar::chunk { background-color: %96; }",
    "QTabWidget::pane { border: 1px solid %76; }",
    "QTabBar { background-color: %74; }",
    "QTabBar::tab { background-color: %75; color: %78; padding: 2px 10px; border: 1px solid %76; }",
    "QTabBar::tab:selected { color: %77; font-weight: bold; }",
    "QSplitter::handle { background-color: %113; }",
    "QMdiArea { background: %62; }",
    // The workbook's own tabs (one per document window) are the frame's:
    // background 62, label 63, outlined in the client border's grey.
    "QMdiArea QTabBar { background-color: %62; }",
    "QMdiArea QTabBar::tab { background-color: %62; color: %63; border: 1px solid %67; }",
    "QMdiArea QTabBar::tab:selected { color: %63; font-weight: bold; }",
    "QTableView, QTableWidget { background-color: %53; color: %55; gridline-color: %57; }",
    "QHeaderView::section { background-color: %53; color: %54; border: 1px solid %57; }",
    "QPushButton { background-color: %102; color: %103; border: 1px solid %104; "
    "padding: 3px 12px; }",
    "QPushButton:hover, QPushButton:focus { border: 1px solid %103; }",
    "QPushButton:pressed { background-color: %105; }",
    "QPushButton:disabled { color: %109; }",
    // Drop-down lists are fields, shut or open: the edit fields' ground 5
    // and text 7, the pop-up's choice as a selected menu item (107/108).
    // Left to the palette, a shut list took the toolbar's ground and its
    // pop-up the frame's, under which text 7 could not be read.
    "QComboBox { background-color: %5; color: %7; border: 1px solid %104; "
    "padding: 1px 4px; }",
    "QComboBox:disabled { color: %109; }",
    "QComboBox QAbstractItemView { background-color: %5; color: %7; border: 1px solid %104; "
    "selection-background-color: %107; selection-color: %108; }",
    "QToolTip { background-color: %23; color: %18; border: 1px solid %18; }",
    // The scroll bars are painted by the scheme's proxy style; between two
    // of them, the corner.
    "QAbstractScrollArea::corner { background-color: %112; border: none; }",
};

QString Expand(const char* pszRule, int nScheme) {
    const QString rule = QString::fromLatin1(pszRule);
    QString out;
    out.reserve(rule.size() + 32);
    for (qsizetype i = 0; i < rule.size(); ++i) {
        if (rule[i] != u'%') {
            out += rule[i];
            continue;
        }
        qsizetype j = i + 1;
        int nColor = 0;
        while (j < rule.size() && rule[j].isDigit()) nColor = nColor * 10 + rule[j++].digitValue();
        out += CColorSchemeStyle::Color(nScheme, nColor).name(QColor::HexRgb);
        i = j - 1;
    }
    return out;
}

}  // namespace

QColor CColorSchemeStyle::Color(int nScheme, int nColor) {
    const SchemeRgb rgb = AppColors::GetColor(nScheme, nColor);
    return QColor(rgb.r, rgb.g, rgb.b);
}

QColor CColorSchemeStyle::Color(int nColor) { return Color(AppColors::GetScheme(), nColor); }

QPalette CColorSchemeStyle::Palette(int nScheme, const QPalette& system) {
    if (nScheme < 1 || nScheme >= kColorSchemeCount) return system;
    QPalette palette = system;
    for (const RoleColor& rc : kRoles) palette.setColor(rc.role, Color(nScheme, rc.nColor));
    for (QPalette::ColorRole role : kDisabledTextRoles) {
        palette.setColor(QPalette::Disabled, role, Color(nScheme, 109));
    }
    return palette;
}

QString CColorSchemeStyle::StyleSheet(int nScheme) {
    if (nScheme < 1 || nScheme >= kColorSchemeCount) return QString();
    QStringList rules;
    for (const char* pszRule : kMenuBarRules) rules << Expand(pszRule, nScheme);
    for (const char* pszRule : kPopUpRules) rules << Expand(pszRule, nScheme);
    for (const char* pszRule : kRules) rules << Expand(pszRule, nScheme);
    return rules.join(u'\n');
}

QString CColorSchemeStyle::MenuStyleSheet(int nScheme, bool bMenuBar) {
    if (nScheme < 1 || nScheme >= kColorSchemeCount) return QString();
    QStringList rules;
    if (bMenuBar) {
        for (const char* pszRule : kMenuBarRules) rules << Expand(pszRule, nScheme);
    }
    for (const char* pszRule : kPopUpRules) rules << Expand(pszRule, nScheme);
    return rules.join(u'\n');
}

void CColorSchemeStyle::ApplyToApplication(int nScheme, const QPalette& system) {
    AppColors::SetScheme(nScheme);
    const int nCurrent = AppColors::GetScheme();
    // Once: the style that paints the scroll bars from the current scheme
    // (the toolkit's own look while the scheme is 0).
    // (With a style sheet set, the application's style is the sheet's own,
    // so the proxy is known by its pointer; it goes when a style replaces it.)
    static QPointer<CColorSchemeStyleProxy> s_proxy;
    if (!s_proxy) {
        s_proxy = new CColorSchemeStyleProxy;
        QApplication::setStyle(s_proxy);
    }
    QApplication::setPalette(Palette(nCurrent, system));
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The system look keeps a sheet without rules rather than none: the
        // toolkit drops its style-sheet caches with the last sheet and, when a
        // sheet comes back, no longer hears of the end of widgets it styled
        // before; the next scheme change then read dead widgets.
        const QString sheet = StyleSheet(nCurrent);
        app->setStyleSheet(sheet.isEmpty() ? QString(kSystemLookSheet) : sheet);
    }
}

void CColorSchemeStyle::ApplyToWidget(QWidget& widget, int nScheme, const QPalette& system) {
    AppColors::SetScheme(nScheme);
    const int nCurrent = AppColors::GetScheme();
    widget.setPalette(Palette(nCurrent, system));
    widget.setStyleSheet(StyleSheet(nCurrent));
}

int CColorSchemeStyle::ScreenDepth() {
    if (s_nDepthOverride > 0) return s_nDepthOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

void CColorSchemeStyle::SetScreenDepthOverride(int nDepthBits) {
    s_nDepthOverride = nDepthBits > 0 ? nDepthBits : 0;
}

bool CColorSchemeStyle::IsLowColorDisplay() { return AppColors::IsLowColorDepth(ScreenDepth()); }

}  // namespace kst
