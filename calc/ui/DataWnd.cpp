/*
 * Paints a table of engine results for one RPM point and one crank angle, read from whatever
 * document the ActiveDocument hook returns. Open makes the single window and gives it the document
 * and its current angle. After that, notifications store no figures: a new crank angle or a
 * document change just schedules a repaint. paintEvent then asks the hook again, moves the
 * observer registration with Follow if the document differs, and draws the text lines that Rows
 * builds. Follow must also run before the window goes, so that a live document does not keep a
 * pointer to it.
 */
#include "calc/ui/DataWnd.h"

#include <QPainter>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/Units.h"
#include "controls/ColorScheme.h"

namespace kst {

namespace {

CDataWnd* g_pDataWnd = nullptr;  // the single instance, not owned

// The window's display factors.
constexpr double kKwPerHp = 0.7456999;
constexpr double kNmPerFtLb = 1.355818;
// The mean piston speed is kept in feet per minute: 0.3048 m/ft / 60 s/min.
constexpr double kMsPerFpm = 0.00508;
constexpr double kMmPerIn = units::kMmPerInchDouble;
constexpr double kPsiPerBar = 14.503774;
constexpr double kFtSecPerMach = 1116.437;
constexpr double kCcPerCi = units::kRecordCcPerCubicInch;
constexpr double kKgPerLb = 0.4535924;

// The format must hold exactly one floating-point conversion, because one double is passed; a
// literal percent sign is doubled, as in "%.1f %%".
QString F(const char* format, double v) { return QString::asprintf(format, v); }

}  // namespace

// The static is built on the first call and returned by reference, so the main frame installs the
// hook by assigning to the result. Calling an empty std::function throws, which is why callers
// test it first.
std::function<CKestDoc*()>& CDataWnd::ActiveDocument() {
    static std::function<CKestDoc*()> hook;
    return hook;
}

// A tool window of the main window: the desktop keeps it above its owner,
// but never above a modal dialog of the program, as a stay-on-top window was
// (it covered the chart property sheet).
CDataWnd::CDataWnd(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    KST_ASSERT(g_pDataWnd == nullptr);
    g_pDataWnd = this;
    setObjectName("DataWnd");
    // Closing deletes the widget, so the destructor clears g_pDataWnd and the next Open can make a
    // new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Data Display");
    setGeometry(100, 100, 267, 307);
    // A dark scheme colour (black in the coloured schemes) under the bright texts.
    const SchemeRgb bg = AppColors::GetColor(58);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(bg.r, bg.g, bg.b));
    setPalette(pal);
    setAutoFillBackground(true);
    m_font = QFont("Liberation Sans");
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setPointSize(8);
    AddCurrentPointListener(this);
}

CDataWnd::~CDataWnd() {
    // Takes the window off the observer list of a document that is still open; otherwise that
    // document would go on notifying a deleted object.
    Follow(nullptr);
    RemoveCurrentPointListener(this);
    if (g_pDataWnd == this) g_pDataWnd = nullptr;
}

CDataWnd* CDataWnd::GetDataWnd() { return g_pDataWnd; }

CDataWnd* CDataWnd::Open(QWidget* mainWindow) {
    // A window that is already open is returned as it is: its angle is not changed and it is not
    // raised.
    if (g_pDataWnd) return g_pDataWnd;
    auto* wnd = new CDataWnd(mainWindow);
    CKestDoc* doc = ActiveDocument() ? ActiveDocument()() : nullptr;
    wnd->Follow(doc);
    wnd->SetCrankAngle(doc ? doc->nCurrentCrankAngle : 0);
    wnd->show();
    wnd->raise();
    return wnd;
}

void CDataWnd::SetCrankAngle(int nAngle) {
    // The second modulo is for negative angles, since C++ keeps the sign of the dividend: -10 %
    // 720 is -10, plus 720 is 710. An angle of 730 gives 10, then 730, then 10 again. The result
    // lies in 0 to 719.
    m_nCrankAngle = ((nAngle % 720) + 720) % 720;
    update();
}

void CDataWnd::OnCurrentPoint(const CKestDoc*, int nCrankAngle) { SetCrankAngle(nCrankAngle); }

void CDataWnd::OnDocumentUpdate(CKestDoc& doc, unsigned nHint) {
    // A run, a model switch, another RPM point or a change of units: the
    // next paint reads the document afresh.
    if (nHint == DocHint::kClosing && &doc == m_pObserved) Follow(nullptr);
    update();
}

void CDataWnd::Follow(CKestDoc* pDoc) {
    // Equal addresses do not prove it is the same document, so the remembered identity must still
    // be open as well. If it is not, the code below registers again even for an equal pointer.
    const bool bAlive = m_pObserved != nullptr && CKestDoc::IsSameDocument(m_nObservedId);
    if (pDoc == m_pObserved && (pDoc == nullptr || bAlive)) return;
    // A document that has gone is not told (its address may be another's now).
    if (bAlive) m_pObserved->RemoveObserver(this);
    m_pObserved = pDoc;
    m_nObservedId = pDoc ? pDoc->DocumentIdentity() : 0;
    if (pDoc) pDoc->AddObserver(this);
}

std::vector<DataWndRow> CDataWnd::Rows(const CKestDoc* pDoc, int nCrankAngle) {
    std::vector<DataWndRow> rows;
    if (!pDoc) return rows;
    const CSimResults& r = pDoc->GetSimResults();
    // This test must come before the clamp: with no points the upper bound would be -1, and
    // std::clamp needs a lower bound no greater than the upper one.
    if (r.Count() < 1) return rows;
    // A point beyond the run shows the run's last point.
    const int t = std::clamp(pDoc->SelectedRpmIndex(), 0, r.Count() - 1);
    const double hp = r.Curve(2)[t], torque = r.Curve(3)[t], fpm = r.Curve(16)[t];
    rows.push_back({1, "Engine RPM:", F("%.1f rpm", r.Curve(1)[t]), {}});
    // For example, 300 hp times 0.7456999 reads 223.7 kW.
    rows.push_back({2, "Horsepower:", F("%.1f hp", hp), F("%.1f kW", hp * kKwPerHp)});
    rows.push_back({2, "Torque:", F("%.1f ftlb", torque), F("%.1f NM", torque * kNmPerFtLb)});
    rows.push_back({2, "Piston Speed:", F("%.1f ft/min", fpm), F("%.1f M/s", fpm * kMsPerFpm)});
    rows.push_back({2, "Mechanical Eff.:", F("%.1f %%", r.Curve(13)[t]), {}});
    rows.push_back({3, "Crank Angle:", QString::asprintf("%d deg", nCrankAngle), {}});
    const int row = r.FindCrankAngleRow(t, static_cast<float>(nCrankAngle));
    const bool bCrankData = r.CrankCount(t) > 0;
    // Reads the trace at the one row found for this angle, so the crank-angle lines below belong
    // to the same instant.
    auto at = [&](int type) { return static_cast<double>(r.Trace(type, t)[row]); };
    // Takes the line by value and overwrites both columns, so a row is formatted first and masked
    // afterwards.
    const auto crank = [&](DataWndRow line) {
        if (!bCrankData) line.domestic = line.metric = QStringLiteral("***");
        return line;
    };
    rows.push_back(
        crank({4, "Intake Valve Lift:", F("%.2f in", at(32)), F("%.2f mm", at(32) * kMmPerIn)}));
    rows.push_back(
        crank({4, "Exhaust Valve Lift:", F("%.2f in", at(33)), F("%.2f mm", at(33) * kMmPerIn)}));
    // For pressures and velocities the two columns are simply left and right: bar or mach goes in
    // domestic, psi or ft/sec in metric. 2 bar reads 29.01 psi.
    rows.push_back(crank(
        {4, "Intake Port Pressure:", F("%.2f bar", at(25)), F("%.2f psi", at(25) * kPsiPerBar)}));
    rows.push_back(crank(
        {4, "Exhaust Port Pressure:", F("%.2f bar", at(26)), F("%.2f psi", at(26) * kPsiPerBar)}));
    rows.push_back(crank(
        {4, "Cylinder Pressure:", F("%.2f bar", at(27)), F("%.1f psi", at(27) * kPsiPerBar)}));
    rows.push_back(crank({4, "Intake Port Velocity:", F("%.2f mach", at(29)),
                          F("%.1f ft/sec", at(29) * kFtSecPerMach)}));
    rows.push_back(crank({4, "Exhaust Port Velocity:", F("%.2f mach", at(30)),
                          F("%.1f ft/sec", at(30) * kFtSecPerMach)}));
    rows.push_back(
        crank({4, "Combustion Volume:", F("%.1f ci", at(31)), F("%.1f cc", at(31) * kCcPerCi)}));
    rows.push_back(
        crank({4, "Trapped Mass:", F("%1.5f lb", at(28)), F("%1.5f kg", at(28) * kKgPerLb)}));
    return rows;
}

void CDataWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(m_font);
    const QFontMetrics fm(m_font);
    const int h = fm.height(), w = fm.averageCharWidth();
    setWindowTitle("Crank Angle Data");

    // Column positions come from the widest expected texts in the current font, so they follow its
    // size.
    int c2 = fm.horizontalAdvance("Exhaust Port Pressure:") + 2 * w + 5;
    if (c2 < 0) c2 = 80;
    int c3 = c2 + fm.horizontalAdvance("10000.0 rpm") + 2 * w;
    if (c3 < 0) c3 = 134;
    int e = c3 + fm.horizontalAdvance("000.00 ft/sec") + 2 * w;
    e = e < 0 ? 170 : (e < 10 ? 266 : e - 10);

    CKestDoc* doc = ActiveDocument() ? ActiveDocument()() : nullptr;
    // Catches a switch of the active document that sent this window no notice: the observer moves
    // to the document about to be drawn.
    Follow(doc);
    const std::vector<DataWndRow> rows = Rows(doc, m_nCrankAngle);
    if (rows.empty()) {
        p.setPen(Qt::white);
        p.drawText(QPoint(5, 5 + fm.ascent()), "No Data Available");
        return;
    }
    const QColor yellow(250, 250, 46), red(199, 46, 46), green(97, 199, 97);
    const QColor white(255, 255, 255), grey(128, 128, 128), lightGrey(192, 192, 192);
    // Group 4's sub-groups end after the lifts, the pressures, the velocities and the last row.
    auto subGroupEnds = [](const QString& label) {
        // Compared by text, so these labels must stay identical to the ones in Rows; a reworded
        // label loses its separator line.
        return label == "Exhaust Valve Lift:" || label == "Cylinder Pressure:" ||
               label == "Exhaust Port Velocity:" || label == "Trapped Mass:";
    };
    int y = h / 2;
    size_t i = 0;
    while (i < rows.size()) {
        // Gathers the run of neighbouring rows with the same group, so Rows must keep each group
        // together. Its output gives blocks of 1, 4, 1 and 9 rows.
        const int group = rows[i].nGroup;
        size_t end = i;
        while (end < rows.size() && rows[end].nGroup == group) ++end;
        const int nRows = static_cast<int>(end - i);
        const bool bMetric = group == 2 || group == 4;
        const QColor box = group <= 2 ? yellow : red;
        p.fillRect(QRect(c2 - 5, y, e - (c2 - 5), nRows * h), box);
        // Painted after the box of the first column because it covers the right part of it.
        if (bMetric) p.fillRect(QRect(c3 - 5, y, e - (c3 - 5), nRows * h), green);
        for (size_t k = i; k < end; ++k) {
            const DataWndRow& row = rows[k];
            const int base = y + fm.ascent();
            p.setPen(group <= 2 ? QColor(0, 255, 0) : QColor(255, 255, 0));
            p.drawText(QPoint(5, base), row.label);
            p.setPen(group <= 2 ? QColor(Qt::black) : white);
            p.drawText(QPoint(c2, base), row.domestic);
            p.setPen(white);
            if (!row.metric.isEmpty()) p.drawText(QPoint(c3, base), row.metric);
            // Moved down before the separator is drawn, so the line lies under the row and not
            // through it.
            y += h;
            if (group == 4 && subGroupEnds(row.label)) {
                p.setPen(grey);
                p.drawLine(5, y, e, y);
            }
        }
        // Group 4 has already drawn its closing line, after "Trapped Mass:".
        if (group != 4) {
            p.setPen(group == 2 ? white : lightGrey);
            p.drawLine(5, y, e, y);
        }
        y += h / 2;
        i = end;
    }
}

}  // namespace kst
