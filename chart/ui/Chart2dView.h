#pragma once
// CChart2dView: one result chart of an engine document. Per-RPM results
// against engine speed (RPM charts) or one engine cycle of crank-angle
// data at the selected RPM point (crank-angle charts), with an X axis, a
// left Y axis and an optional right Y axis, data zones, and comparison
// curves of up to four documents. Every document has four of these views
// in fixed slots (chart/ChartSlots.h); a view's settings are the
// document's settings of its slot, saved in the engine file.
//
// Drawing (Chart2dViewDraw.cpp): scheme colours, the shared automatic
// scale, axis titles, engine-cycle and valve-event marks, the current-point
// marker and its mouse handling, printing and bitmaps.

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/DocObserver.h"
#include "chart/ChartSlots.h"
#include "chart/ChartViewSettings.h"

class QMenu;
class QPrinter;

namespace kst {

class CKestDoc;
class CZoneChart2D;

// One document that supplies curves to a chart.
struct ChartSource {
    std::string strTitle = "(None)";
    std::string strLeftLabel = "(None)";
    std::string strRightLabel = "(None)";
    CKestDoc* pDoc = nullptr;  // not owned; checked by its identity before use
    int nIdentity = 0;
    bool IsEmpty() const { return pDoc == nullptr; }
};

// What the views need of the application: the open engine documents and a
// comparison document. Installed by the application at start.
struct ChartViewHost {
    std::function<std::vector<CKestDoc*>()> openDocuments;
    // A new or reused document titled "CompareRun<n>" holding a copy of the
    // engine and its results; null when none can be made.
    std::function<CKestDoc*(CKestDoc& engine)> makeCompareDocument;
};

class CChart2dView : public QWidget, public IChartSlotView {
    Q_OBJECT
public:
    static constexpr int kExportWidth = 600;
    static constexpr int kExportHeight = 550;

    // Takes the document's first free slot and sets the chart up.
    explicit CChart2dView(CKestDoc& doc, QWidget* parent = nullptr);
    ~CChart2dView() override;

    static ChartViewHost& Host();

    CKestDoc& Doc() const { return m_doc; }
    CZoneChart2D* Chart() const { return m_pChart; }
    int Slot() const { return m_nSlot; }
    bool IsSlot(int n) const { return m_nSlot == n; }
    int ViewKind() const { return m_pSettings->m_nViewKind; }
    const CChartViewSettings& Settings() const { return *m_pSettings; }

    // --- settings (the property pages work on copies) -----------------------
    std::array<AxisSetting, 3> GetAxisSettings() const { return m_pSettings->m_aAxes; }
    void SetAxisSettings(const std::array<AxisSetting, 3>& axes) { m_pSettings->m_aAxes = axes; }
    ChartSource GetSource(int n) const;
    void SetSource(int n, const ChartSource& source);
    bool GetMultiDocument() const { return m_pSettings->m_bMultiDocument; }
    void SetMultiDocument(bool bMulti) { m_pSettings->m_bMultiDocument = bMulti; }
    DataZoneSet GetZones() const { return m_pSettings->m_zones; }
    void SetZones(const DataZoneSet& zones) { m_pSettings->m_zones = zones; }
    // The slot's defaults and fresh zones (a view in no slot: fresh zones).
    void ResetSettings();
    // The defaults of this view's slot (construction defaults in no slot).
    CChartViewSettings Defaults() const;

    // Refills the curves, matches the zones and repaints.
    void OnUpdate(unsigned nHint = DocHint::kAll);

    // --- commands -------------------------------------------------------------
    // The context menu's commands (types, ranges, properties, comparisons);
    // false for another id.
    bool OnCommand(unsigned nId);
    bool IsCommandChecked(unsigned nId) const;
    bool IsCommandEnabled(unsigned nId) const;
    // The context menu as it opens (check marks and greyed items set).
    QMenu* CreateContextMenu(QWidget* parent);
    // Quick Comparison: a comparison document from the current engine, or
    // from an engine file, charted as source 1. False when none was made.
    bool MakeComparison(bool bFromFile);
    // Opens the property sheet (page 0 graph data, 1 axes; nFocusId a
    // minimum field); returns the sheet's result.
    int OpenProperties(int nPage, int nFocusId);

    // --- drawing, printing, pictures (Chart2dViewDraw.cpp) ------------------
    // Sets the chart up for the screen, a printer or a bitmap.
    void PrepareChart(bool bPrinting, bool bExporting);
    // The chart square of a printed page: the page less its unprintable
    // margins and an inch on each side, the shorter side, in painter units
    // of `unitsPerInch`.
    static double PrintSide(const QPrinter& printer, double unitsPerInch);
    // Prints the chart as a square of `side` units at the painter's origin.
    void PrintChart(QPainter& painter, double side);
    // A 600 x 550 Windows bitmap, whatever the window's size.
    bool ExportBitmap(const QString& path);
    // What a crank-angle chart writes across its plot when the run gave no
    // crank-angle data (a run of the Filling/Emptying model); empty otherwise.
    QString CrankDataNotice() const;
    // A press or drag at a chart pixel: moves the current point (RPM point
    // or crank angle). True when the pixel was inside the plot.
    bool PointAt(const QPointF& pixel);
    bool IsDragging() const { return m_bDragging; }

    // IChartSlotView
    bool ExportPicture(const std::filesystem::path& path) override;
    void OnCrankAngle(int nCrankAngle) override;
    int XAxisType() const override { return m_pSettings->m_aAxes[CChartViewSettings::kX].nType; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupChart();
    void ApplyColors(bool bPrinting, bool bExporting);
    void FillSingle();
    void FillMulti();
    void MatchZones();
    void DrawMarks(QPainter& painter);
    void DrawCrankDataNotice(QPainter& painter);
    void ApplyAxisCommand(int nAxis, int nType, int nMode);

    CKestDoc& m_doc;
    CZoneChart2D* m_pChart;  // child
    int m_nSlot = -1;
    CChartViewSettings m_own;         // the settings of a view in no slot
    CChartViewSettings* m_pSettings;  // the document's slot settings, or m_own
    std::array<ChartSource, 4> m_aSources{};
    QFont m_chartFont, m_markFont;
    bool m_bDragging = false;
    bool m_bExporting = false;
};

}  // namespace kst
