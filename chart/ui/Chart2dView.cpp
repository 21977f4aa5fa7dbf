/*
 * Fills one chart from engine documents and turns menu commands into changes of its settings. The
 * settings normally live in the document's slot, while the list of compared documents lives in the
 * view itself. Type and range commands change the settings, mark the document modified and end in
 * OnUpdate, which fills the curves, matches the zones and prepares the chart with repainting off.
 * The multi-document flag picks the filling route: one document with several curves per axis, or
 * several documents with one curve each. SetSource and ResetSettings do not redraw, so OnUpdate
 * has to follow them.
 */
#include "chart/ui/Chart2dView.h"

#include <QMenu>
#include <QPainter>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "base/Paths.h"
#include "chart/ChartMenus.h"
#include "chart/GraphDataType.h"
#include "chart/ui/Chart2dPropSheet.h"
#include "chart/ui/ZoneChart2D.h"
#include "controls/ColorScheme.h"
#include "controls/ui/ColorMenu.h"
#include "platform/FileDialogs.h"

namespace kst {

// One instance serves all views and is created on the first call. Its functions are empty until
// installed, so test them before calling, as MakeComparison does.
ChartViewHost& CChart2dView::Host() {
    static ChartViewHost host;
    return host;
}

// The view starts on its own settings and moves to the document's when a slot is free. The view
// keeps a reference to the document, which must therefore outlive it.
CChart2dView::CChart2dView(CKestDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_pChart(new CZoneChart2D(this)), m_pSettings(&m_own) {
    setObjectName("Chart2dView");
    m_nSlot = TakeChartSlot(doc, *this);
    if (m_nSlot >= 0) {
        m_pSettings = &doc.chartSettings[static_cast<size_t>(m_nSlot)];
        // The other sources start empty in a new view, so a flag left set in the document's
        // settings would have no comparison documents to go with it.
        m_pSettings->m_bMultiDocument = false;
    }
    m_aSources[0].pDoc = &doc;
    m_aSources[0].nIdentity = doc.DocumentIdentity();
    m_aSources[0].strTitle = doc.GetTitle();
    SetupChart();
}

CChart2dView::~CChart2dView() { ReleaseChartSlot(m_doc, *this); }

// An index outside 0 to 3 throws std::out_of_range; a negative one becomes a huge unsigned value
// and throws too. SetSource ignores such an index instead.
ChartSource CChart2dView::GetSource(int n) const { return m_aSources.at(static_cast<size_t>(n)); }

void CChart2dView::SetSource(int n, const ChartSource& source) {
    if (n <= 0 || n > 3) return;  // source 0 is always the view's own document
    m_aSources[static_cast<size_t>(n)] = source;
}

CChartViewSettings CChart2dView::Defaults() const {
    CChartViewSettings defaults;
    if (m_nSlot >= 0) defaults.SetSlotDefaults(m_nSlot);
    return defaults;
}

// The slot is passed on even when it is -1. The comparison sources are cleared here because they
// are not part of the settings object.
void CChart2dView::ResetSettings() {
    m_pSettings->ResetSettings(m_nSlot);
    for (int i = 1; i < 4; ++i) m_aSources[static_cast<size_t>(i)] = ChartSource{};
}

// --- filling ------------------------------------------------------------------------

void CChart2dView::OnUpdate(unsigned nHint) {
    // An edit pop-up refreshing itself changes nothing a chart shows.
    if (nHint == DocHint::kEditPopup) return;
    if (m_pChart->geometry() != rect()) m_pChart->setGeometry(rect());
    // The own document's identity and title are read again on each update, so a changed title
    // reaches the chart and FillMulti finds a current entry 0.
    ChartSource& own = m_aSources[0];
    own.pDoc = &m_doc;
    own.nIdentity = m_doc.DocumentIdentity();
    own.strTitle = m_doc.GetTitle();
    m_pChart->SetRepaint(false);
    if (m_pSettings->m_bMultiDocument) FillMulti();
    else FillSingle();
    // Runs after filling and before PrepareChart, so the chart already has its curves and zones
    // when it is set up for the screen.
    MatchZones();
    PrepareChart(false, false);
    m_pChart->SetRepaint(true);  // draws once
}

// For view kind 1 the data comes from the selected RPM point; other kinds read index 0. Group g
// takes its settings from axis g + 1, so group 0 is the left axis and group 1 the right.
void CChart2dView::FillSingle() {
    const int nPoints = m_pSettings->PointCount();
    const int nPoint = ViewKind() == 1 ? m_doc.SelectedRpmIndex() : 0;
    const AxisSetting& x = m_pSettings->m_aAxes[CChartViewSettings::kX];
    const float* pX = m_doc.GetResultArray(x.nResultArray, nPoint);
    const int nValid = m_doc.GetResultCount(x.nResultArray, nPoint);
    for (int g = 0; g < 2; ++g) {
        const AxisSetting& axis = m_pSettings->m_aAxes[static_cast<size_t>(g + 1)];
        std::array<int, 4> arrays{}, labels{};
        const bool bNone = axis.nType == 0;
        // One axis type can stand for a combination of up to four arrays. An axis of type 0 still
        // gets one curve, which is marked as left out below and given the X data as its Y values.
        const int n = bNone ? 1 : GraphCurves(axis.nType, arrays, labels);
        // The group is resized only when the number of curves or points differs from what the
        // chart holds.
        if (m_pChart->SetCount(g) != n || m_pChart->PointCount(g) != nPoints)
            m_pChart->SetGroupSize(g, n, nPoints);
        QStringList legend;
        for (int i = 0; i < n; ++i) {
            const float* pY =
                bNone ? pX : m_doc.GetResultArray(arrays[static_cast<size_t>(i)], nPoint);
            m_pChart->SetCurve(g, i, pX, pY, nPoints);
            // nValid can be lower than the point count; 9 valid results give the range 0 to 8.
            // With none, the last index would be -1, so the limits are left alone.
            if (nValid > 0) {
                m_pChart->SetFirstPoint(g, i, 0);
                m_pChart->SetLastPoint(g, i, nValid - 1);
            }
            m_pChart->SetDisplay(g, i, bNone ? CChart2D::kLeftOut : CChart2D::kShown);
            legend << (bNone ? QString()
                             : QString::fromLatin1(
                                   GraphDataType(labels[static_cast<size_t>(i)]).pszName));
        }
        m_pChart->SetLegendTexts(g, legend);
    }
    m_aSources[0].strLeftLabel = m_pSettings->m_aAxes[1].pszName;
    m_aSources[0].strRightLabel = m_pSettings->m_aAxes[2].pszName;
}

void CChart2dView::FillMulti() {
    // A document closed since (or another one opened under its number) drops out.
    for (size_t i = 1; i < m_aSources.size(); ++i) {
        // The stored identity is tested before the pointer is followed, because the pointer may
        // outlast its document.
        ChartSource& s = m_aSources[i];
        if (s.pDoc && !CKestDoc::IsSameDocument(s.nIdentity)) s = ChartSource{};
    }
    // Empty sources are skipped, so a curve number is not a source number: with sources 0 and 2 in
    // use, source 2 supplies curve 1. Pointers are kept so that the labels set below land in
    // m_aSources.
    std::vector<ChartSource*> sources;
    for (ChartSource& s : m_aSources)
        if (s.pDoc) sources.push_back(&s);
    const int n = static_cast<int>(sources.size());
    const int nPoints = m_pSettings->PointCount();
    const AxisSetting& x = m_pSettings->m_aAxes[CChartViewSettings::kX];
    for (int g = 0; g < 2; ++g) {
        const AxisSetting& axis = m_pSettings->m_aAxes[static_cast<size_t>(g + 1)];
        if (m_pChart->SetCount(g) != n || m_pChart->PointCount(g) != nPoints)
            m_pChart->SetGroupSize(g, n, nPoints);
        QStringList legend;
        for (int i = 0; i < n; ++i) {
            ChartSource& s = *sources[static_cast<size_t>(i)];
            const CKestDoc& doc = *s.pDoc;
            // Each document uses its own selected RPM point, so the curves of a comparison may
            // belong to different points.
            const int nPoint = ViewKind() == 1 ? doc.SelectedRpmIndex() : 0;
            const float* pX = doc.GetResultArray(x.nResultArray, nPoint);
            const int nValid = doc.GetResultCount(x.nResultArray, nPoint);
            // One array per axis: the settings hold no combination here.
            const bool bNone = axis.nType == 0 || axis.nResultArray <= 0;
            // An axis without a single result array is treated like an empty one: the X data
            // stands in and the curve is left out.
            const float* pY = bNone ? pX : doc.GetResultArray(axis.nResultArray, nPoint);
            m_pChart->SetCurve(g, i, pX, pY, nPoints);
            m_pChart->SetFirstPoint(g, i, 0);
            m_pChart->SetLastPoint(g, i, nValid - 1);
            m_pChart->SetDisplay(g, i, bNone ? CChart2D::kLeftOut : CChart2D::kShown);
            // An axis named "Power" and a document titled "Run1" give "Power-Run1", which tells
            // the documents apart in the legend.
            const std::string label = std::string(axis.pszName) + "-" + doc.GetTitle();
            (g == 0 ? s.strLeftLabel : s.strRightLabel) = label;
            s.strTitle = doc.GetTitle();
            legend << (bNone ? QString() : QString::fromStdString(label));
        }
        m_pChart->SetLegendTexts(g, legend);
    }
}

void CChart2dView::MatchZones() {
    DataZoneSet& zones = m_pSettings->m_zones;
    if (zones.m_bEnabled) {
        // Axes are tried in the order X, left, right, and the first match ends the search.
        bool bMatched = false;
        for (int a = 0; a < 3 && !bMatched; ++a)
            bMatched = zones.MatchAxis(a, m_pSettings->m_aAxes[static_cast<size_t>(a)].nType);
        // A pending conversion waits until the zones match a charted axis. It works on the
        // settings' own zones through the reference, not on a copy.
        if (bMatched && zones.m_bConversionPending) zones.ConvertZones(m_doc.Stroke());
    }
    // Disabled zones are passed on as well, so the chart learns that they were switched off.
    m_pChart->SetZones(zones);
}

// --- commands -----------------------------------------------------------------------

void CChart2dView::ApplyAxisCommand(int nAxis, int nType, int nMode) {
    AxisSetting& axis = m_pSettings->m_aAxes[static_cast<size_t>(nAxis)];
    // The present limits are handed back in, since a menu command carries only a type or a range
    // mode.
    axis.SetAxis(nType, nMode, axis.fMin, axis.fMax);
}

// Ids are tried as an axis type first, then as a range mode, then as the remaining commands. Both
// lookups also report the axis through nAxis.
bool CChart2dView::OnCommand(unsigned nId) {
    int nAxis = -1;
    if (const int nType = ChartCommandType(nId, nAxis); nType >= 0) {
        // A disabled type counts as handled but changes nothing, so the caller does not pass the
        // id on.
        if (!IsCommandEnabled(nId)) return true;
        ApplyAxisCommand(nAxis, nType, m_pSettings->m_aAxes[static_cast<size_t>(nAxis)].nRangeMode);
    } else if (const int nMode = ChartCommandRange(nId, nAxis); nMode >= 0) {
        ApplyAxisCommand(nAxis, m_pSettings->m_aAxes[static_cast<size_t>(nAxis)].nType, nMode);
        // The custom mode is stored before the sheet opens at that axis's minimum field, so
        // cancelling the sheet does not take the mode back.
        if (nMode == kCustomRange) {
            static constexpr int kMinimumFields[3] = {1345, 1353, 1357};
            OpenProperties(1, kMinimumFields[nAxis]);
        }
    } else if (nId == ChartCommand::kProperties) {
        OpenProperties(0, 0);
        return true;
    } else if (nId == ChartCommand::kCompareFromTest || nId == ChartCommand::kCompareFromFile) {
        MakeComparison(nId == ChartCommand::kCompareFromFile);
        return true;
    } else {
        return false;
    }
    // Reached by type and range changes only; the other commands have returned by now.
    m_doc.SetModifiedFlag();
    OnUpdate();
    return true;
}

bool CChart2dView::IsCommandChecked(unsigned nId) const {
    int nAxis = -1;
    if (const int nType = ChartCommandType(nId, nAxis); nType >= 0) {
        if (m_pSettings->m_aAxes[static_cast<size_t>(nAxis)].nType != nType) return false;
        // The right axis's "(None)" has two ids; the one of this kind's menu is checked.
        for (const ChartMenuItem& item : ChartTypeMenu(ViewKind(), nAxis))
            if (item.nId == nId) return true;
        return false;
    }
    if (const int nMode = ChartCommandRange(nId, nAxis); nMode >= 0)
        return m_pSettings->m_aAxes[static_cast<size_t>(nAxis)].nRangeMode == nMode;
    return false;
}

// Only axis types can be disabled; range modes and the other commands are always enabled.
bool CChart2dView::IsCommandEnabled(unsigned nId) const {
    int nAxis = -1;
    const int nType = ChartCommandType(nId, nAxis);
    if (nType < 0) return true;
    // Several documents chart one array per axis: no combination.
    return CChartViewSettings::CanChart(ViewKind(), nAxis, nType, m_pSettings->m_bMultiDocument);
}

// Check marks and enabled states are computed once, while the menu is built, so a menu kept after
// a settings change would show old states.
QMenu* CChart2dView::CreateContextMenu(QWidget* parent) {
    auto* menu = new CColorMenu(parent);
    menu->setObjectName(ViewKind() == 0 ? "2dChartViewContextMenu"
                                        : "2dCrankAngChartViewContextMenu");
    auto add = [&](QMenu* into, const ChartMenuItem& item) {
        QAction* action = into->addAction(QString::fromLatin1(item.pszText));
        action->setData(item.nId);
        action->setCheckable(true);
        action->setChecked(IsCommandChecked(item.nId));
        action->setEnabled(IsCommandEnabled(item.nId));
        // The id is copied into the lambda because item is only a reference that ends before the
        // action is triggered.
        connect(action, &QAction::triggered, this, [this, id = item.nId] { OnCommand(id); });
    };
    static const char* const kAxisNames[3] = {"X-Axis", "Y1-Axis", "Y2-Axis"};
    for (int a = 0; a < 3; ++a) {
        CColorMenu* dataMenu = menu->AddColorMenu(QString("%1 Data").arg(kAxisNames[a]));
        for (const ChartMenuItem& item : ChartTypeMenu(ViewKind(), a)) add(dataMenu, item);
        CColorMenu* range = menu->AddColorMenu(QString("%1 Range").arg(kAxisNames[a]));
        for (const ChartMenuItem& item : ChartRangeMenu(a)) add(range, item);
    }
    menu->addSeparator();
    CColorMenu* compare = menu->AddColorMenu("Quick Comparison");
    for (auto [id, text] : {std::pair{ChartCommand::kCompareFromTest, "Make From Current Test"},
                            std::pair{ChartCommand::kCompareFromFile, "Make From File..."}}) {
        QAction* action = compare->addAction(text);
        action->setData(id);
        // The capture is written as id = id because a structured binding cannot be captured by its
        // plain name before C++20.
        connect(action, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
    }
    menu->addSeparator();
    QAction* properties = menu->addAction("&Properties...");
    properties->setData(ChartCommand::kProperties);
    connect(properties, &QAction::triggered, this,
            [this] { OnCommand(ChartCommand::kProperties); });
    return menu;
}

bool CChart2dView::MakeComparison(bool bFromFile) {
    // Several documents chart one array per axis: a combination axis is
    // replaced first, after the same question the property sheet asks.
    CChartViewSettings repaired = *m_pSettings;
    // The question appears only if the repair changed something. It worked on a copy, so declining
    // leaves the settings untouched and no document has been made yet.
    if (repaired.RepairForMultiDocument() && ShowImportantMessage(InfoMsg(111), true) != IDOK)
        return false;
    // Without an installed factory the result is null, as when the factory itself can make no
    // document.
    CKestDoc* pCompare = Host().makeCompareDocument ? Host().makeCompareDocument(m_doc) : nullptr;
    if (!pCompare) return false;
    if (bFromFile) {
        FileDialogRequest request;
        request.bOpen = true;
        request.title = "Open";
        request.directory =
            QString::fromStdString((DataRoot() / "Engine Files" / "EngineFiles (.KVR)").string());
        request.fileName = "*.kvr";
        request.filters = {{" Kestrune Engine Files (*.kvr)", {"*.kvr"}},
                           {"All Files (*.*)", {"*"}}};
        request.defaultExtension = ".kvr";
        // A cancelled dialog leaves the copy of the current engine.
        if (const auto path = PromptFileName(this, request)) {
            // If the read fails, the update steps are skipped and the comparison goes on with the
            // document as it stands.
            if (pCompare->ReadEngineFile(path->toStdString())) {
                pCompare->SetModifiedFlag();
                pCompare->UpdateDerivedSpecs();
                pCompare->UpdateAllViews();
            }
        }
    }
    *m_pSettings = repaired;
    // Set after the repaired copy is assigned, because that assignment replaces the whole settings
    // object, this flag included.
    m_pSettings->m_bMultiDocument = true;
    ChartSource source;
    source.pDoc = pCompare;
    source.nIdentity = pCompare->DocumentIdentity();
    source.strTitle = pCompare->GetTitle();
    // Replaces whatever source 1 held; sources 2 and 3 stay in the comparison.
    m_aSources[1] = source;
    m_doc.SetModifiedFlag();
    m_doc.UpdateAllViews();
    OnUpdate();
    return true;
}

int CChart2dView::OpenProperties(int nPage, int nFocusId) {
    CChart2dPropSheet sheet(*this, nPage, nFocusId, this);
    const int result = sheet.DoModal();
    // The view follows whatever closed the sheet (Apply may have changed it).
    OnUpdate();
    return result;
}

void CChart2dView::resizeEvent(QResizeEvent*) {
    // The chart covers the view (also before the view is first shown).
    m_pChart->setGeometry(rect());
}

void CChart2dView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour is looked up at each paint instead of being kept in the view.
    const SchemeRgb c = AppColors::GetColor(30);
    painter.fillRect(rect(), QColor(c.r, c.g, c.b));
}

}  // namespace kst
