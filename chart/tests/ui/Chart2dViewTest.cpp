// The result chart views of an engine document: slots and defaults, the
// fills from a run, scales and titles, the marker, zones, the context menu
// and Quick Comparison, bitmaps, and the property sheet's range checks.

#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "app/KestDoc.h"
#include "base/MessageSink.h"
#include "base/TextStream.h"
#include "chart/ChartMenus.h"
#include "chart/CurrentPointListener.h"
#include "chart/GraphDataType.h"
#include "chart/ui/AxisPropsPage.h"
#include "chart/ui/Chart2dPropSheet.h"
#include "chart/ui/Chart2dView.h"
#include "chart/ui/DataZonesPage.h"
#include "chart/ui/GraphDataPage.h"
#include "chart/ui/ZoneChart2D.h"
#include "controls/ColorScheme.h"
#include "controls/ui/DialogControls.h"

namespace kst {

namespace {

// The folder is made on demand beside the test program; mkpath also succeeds when it already
// exists, so a caller can save into the returned path straight away.
QString ShotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

// Takes the place of the message boxes for as long as it lives: the constructor keeps the sink
// that was installed and the destructor puts it back. Nested sinks must therefore go in reverse
// order, which local variables do.
class Sink : public MessageSink {
public:
    Sink() : m_pPrevious(SetMessageSink(this)) {}
    ~Sink() override { SetMessageSink(m_pPrevious); }
    // Answers at once instead of waiting for a user. A test changes answer before the call it
    // wants refused and counts the questions in shown.
    int Show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        return answer;
    }
    std::vector<MessageBoxRequest> shown;
    int answer = IDOK;

private:
    // Declared last so that shown and answer are already built when the initializer hands this
    // object to SetMessageSink.
    MessageSink* m_pPrevious;
};

// Counts beeps while it lives and then gives the previous handler back. The installed lambda holds
// this, so the counter has to stay at one address until it is destroyed.
class BeepCount {
public:
    BeepCount() : m_previous(SetBeepHandler([this] { ++n; })) {}
    ~BeepCount() { SetBeepHandler(std::move(m_previous)); }
    int n = 0;

private:
    BeepHandler m_previous;
};

// A document with a run of five points, 3000 to 7000 RPM, on the wave model
// (or the fixed grid of another model).
std::unique_ptr<CKestDoc> RunEngine(int nModel = 1) {
    auto doc = std::make_unique<CKestDoc>();
    const std::filesystem::path path = std::filesystem::path(KST_SOURCE_DIR) / "data" /
                                       "Engine Files" / "Small-Block V8 Street.kvr";
    // QVERIFY only returns from the function it stands in, so a failed read or run comes back as
    // null here and the calling test checks the pointer before using it.
    if (!doc->ReadEngineFile(path)) return nullptr;
    doc->bAutoRun = false;
    doc->SetTitle("Street");
    // 3000 to 7000 in steps of 1000 gives (7000 - 3000) / 1000 + 1 = 5 points with indexes 0 to 4.
    // Index 2 is 5000 RPM, which several tests rely on.
    doc->startRpm.SetValue(3000);
    doc->finishRpm.SetValue(7000);
    doc->rpmStep.SetValue(1000);
    doc->SetSimulationModel(nModel);
    doc->RecalculateEngine();
    if (!doc->RunSimulation(false, false)) return nullptr;
    return doc;
}

// Four views on one document, with element i expected to hold slot i because they are built in
// order. The views work on the caller's document, so it must be declared first and outlive them.
struct Views {
    explicit Views(CKestDoc& doc) {
        for (auto& v : views) {
            v = std::make_unique<CChart2dView>(doc);
            v->resize(480, 360);
            v->OnUpdate();
        }
    }
    CChart2dView& operator[](int i) { return *views[static_cast<size_t>(i)]; }
    std::array<std::unique_ptr<CChart2dView>, 4> views;
};

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white.
// Alpha is not counted.
int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Registered from construction to destruction. The angle starts at -1, which no crank angle in
// these tests uses, so a value of 0 or more proves that a call came.
class Listener : public ICurrentPointListener {
public:
    Listener() { AddCurrentPointListener(this); }
    ~Listener() override { RemoveCurrentPointListener(this); }
    void OnCurrentPoint(const CKestDoc*, int n) override {
        angle = n;
        ++calls;
    }
    int angle = -1, calls = 0;
};

}  // namespace

// Every test builds its own documents and views. The colour scheme, the view host's callbacks, the
// message sink and the beep handler belong to the whole program, so a test that changes one has to
// put it back for the next.
class Chart2dViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Qt Test runs initTestCase once before the first test. Colours that are already set up
        // are left alone.
        if (!AppColors::IsInitialized()) AppColors::Initialize(false);
    }

    void FourViewsTakeTheSlotsAndTheirDefaults() {
        CKestDoc doc;
        Views v(doc);
        // The numbers are data types for the X, left and right axes, then the view kind. Slot 1,
        // for example, has 1, 2 and 3, which the next test sees titled as engine speed, power and
        // torque; type 29 is the crank angle.
        struct Expect {
            int x, left, right, kind;
        } expect[4] = {{1, 5, 6, 0}, {1, 2, 3, 0}, {29, 31, 30, 1}, {29, 35, 34, 1}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(v[i].Slot(), i);
            QCOMPARE(v[i].Settings().m_aAxes[0].nType, expect[i].x);
            QCOMPARE(v[i].Settings().m_aAxes[1].nType, expect[i].left);
            QCOMPARE(v[i].Settings().m_aAxes[2].nType, expect[i].right);
            QCOMPARE(v[i].ViewKind(), expect[i].kind);
            QCOMPARE(ChartSlotView(doc, i), static_cast<IChartSlotView*>(&v[i]));
        }
        // A fifth view keeps the construction defaults.
        CChart2dView extra(doc);
        // Slots 0 to 3 are still held by v, so this view gets none, which is shown as -1.
        QCOMPARE(extra.Slot(), -1);
        QCOMPARE(extra.Settings().m_aAxes[1].nType, 2);
        // Without results: no curve drawn, X Auto-Range keeps the middle preset.
        v[1].OnCommand(ChartCommand::kFirstXRange + kAutoRange);
        QCOMPARE(v[1].Chart()->AxisMin(0), 1000.0);
        QCOMPARE(v[1].Chart()->AxisMax(0), 9000.0);
        // Equal custom limits draw on a widened axis.
        auto axes = v[1].GetAxisSettings();
        // axes is a copy: a change reaches the view only through SetAxisSettings, and OnUpdate
        // then brings the chart up to date. An axis from 300 to 300 would have no span to divide
        // by when mapping, so it has to be opened on both sides.
        axes[1].SetAxis(2, kCustomRange, 300.0f, 300.0f);
        v[1].SetAxisSettings(axes);
        v[1].OnUpdate();
        QVERIFY(v[1].Chart()->AxisMin(1) < 300.0 && v[1].Chart()->AxisMax(1) > 300.0);
    }

    void ARunFillsTheViewsWithTitlesAndSharedScales() {
        auto doc = RunEngine();
        QVERIFY(doc);
        Views v(*doc);
        const int n = doc->GetSimResults().Count();
        QCOMPARE(n, 5);
        // The reference is used across all the updates below, so OnUpdate must refill this chart
        // and not replace it. Axis 0 is X, 1 left and 2 right, while group 0 draws on the left
        // axis and group 1 on the right.
        CZoneChart2D& power = *v[1].Chart();
        QCOMPARE(power.SetCount(0), 1);
        // The last point is an index that is itself drawn: five points end at 4.
        QCOMPARE(power.LastPoint(0, 0), n - 1);
        QCOMPARE(power.AxisTitle(0), QString("Engine Speed (RPM)"));
        QCOMPARE(power.AxisTitle(1), QString("Power (HP)"));
        QCOMPARE(power.AxisTitle(2), QString("Torque (lb-ft)"));
        QCOMPARE(power.XElement(0, 0, 2), 5000.0);
        // The crank-angle charts show one cycle of the selected point.
        doc->SetCurrentRpmIndex(2);
        v[2].OnUpdate();
        CZoneChart2D& crank = *v[2].Chart();
        // One value for each degree over two turns of the crank, the length of a four-stroke
        // cycle.
        QCOMPARE(crank.PointCount(0), 720);
        QCOMPARE(crank.AxisTitle(0), QString("Crank Angle (degrees) - 5000 RPM"));
        QCOMPARE(crank.AxisTitle(1), QString("Exhaust Pressure (bar)"));
        // Power and torque both automatic share one scale; psi and % do not.
        auto axes = v[1].GetAxisSettings();
        axes[1].SetAxis(2, kAutoRange);
        axes[2].SetAxis(3, kAutoRange);
        v[1].SetAxisSettings(axes);
        v[1].OnUpdate();
        QCOMPARE(power.AxisMin(1), power.AxisMin(2));
        QCOMPARE(power.AxisMax(1), power.AxisMax(2));
        axes[1].SetAxis(4, kAutoRange);
        axes[2].SetAxis(6, kAutoRange);
        v[1].SetAxisSettings(axes);
        v[1].OnUpdate();
        QVERIFY(power.AxisMax(1) != power.AxisMax(2));
        // The auto range holds every drawn value.
        for (int i = 0; i < n; ++i) QVERIFY(power.YElement(1, 0, i) <= power.AxisMax(2));
        // "(None)" on the right leaves its curve out and hides the axis.
        v[1].OnCommand(ChartCommand::kFirstRight);
        // The command alone has to change the chart; no OnUpdate is called between it and these
        // checks.
        QCOMPARE(power.GetDisplay(1, 0), CChart2D::kLeftOut);
        QVERIFY(!power.IsY2Shown());
        // The RPM marker stands at the selected point.
        QVERIFY(power.IsMarkerShown());
        // Still index 2 from above: 3000 + 2 * 1000.
        QCOMPARE(power.MarkerX(), 5000.0);
    }

    // A run of the Filling/Emptying model has no crank-angle data: its
    // crank-angle charts say so across the plot instead of standing empty.
    void CrankChartsOfAFixedGridRunSaySoWhyTheyAreEmpty() {
        // Model 2 is the one without crank-angle data and model 1 the control. The engine-speed
        // charts, slots 0 and 1, must give no notice with either.
        for (int model : {2, 1}) {
            auto doc = RunEngine(model);
            QVERIFY(doc);
            Views v(*doc);
            for (int i = 0; i < 4; ++i) {
                const QString notice = v[i].CrankDataNotice();
                if (i < 2 || model == 1) {
                    QVERIFY2(notice.isEmpty(), qPrintable(notice));
                    continue;
                }
                QCOMPARE(notice, QString("The Filling/Emptying model gives no crank-angle data."));
                // Drawn in the middle of the plot, in the axes' text colour.
                CZoneChart2D& chart = *v[i].Chart();
                // Rendered at the chart's own size so that PlotRect, taken from the window's
                // layout, fits the pixels of the image. A picture of another size is laid out
                // anew.
                const QImage img = chart.RenderImage(chart.size());
                img.save(ShotDir() + QString("/chart-view%1-fixed-grid.png").arg(i));
                const QRect plot = chart.PlotRect();
                const QRgb ink = chart.AxisOf(CChart2D::kXAxis)->labelColor().rgb();
                const QRgb ground = chart.Colors().plotBackground.rgb();
                // Columns with ink in the plot's middle band: a line of text
                // gives many, the cycle's vertical marks a few.
                auto inked = [&](int x) {
                    // The middle fifth of the plot's height: with 250 rows, offsets 100 to 149.
                    // One inked pixel is enough for the column.
                    for (int y = plot.top() + plot.height() * 2 / 5;
                         y < plot.top() + plot.height() * 3 / 5; ++y) {
                        const QRgb p = img.pixel(x, y);
                        // Smoothed letters have few pixels of the exact text colour, so the nearer
                        // colour decides. For black on white, a grey of 100 is 300 from the ink
                        // and 465 from the ground and counts as ink.
                        if (Distance(p, ink) < Distance(p, ground)) return true;
                    }
                    return false;
                };
                int nColumns = 0;
                for (int x = plot.left(); x <= plot.right(); ++x) nColumns += inked(x) ? 1 : 0;
                // The text has to run over more than a third of the width: a plot 300 pixels wide
                // needs at least 101 inked columns.
                QVERIFY2(nColumns > plot.width() / 3,
                         qPrintable(QString("%1 columns of the notice").arg(nColumns)));
            }
        }
    }

    void ClicksMoveTheCurrentPoint() {
        auto doc = RunEngine();
        QVERIFY(doc);
        Views v(*doc);
        Listener listener;
        // 750 degrees is 30 on the next cycle.
        CZoneChart2D& crank = *v[2].Chart();
        auto axes = v[2].GetAxisSettings();
        // The axis must reach past 750, since PointAt refuses a pixel outside the plot. An axis
        // ending with the cycle at 720 would not have that angle on it.
        axes[0].SetAxis(29, kCustomRange, 0.0f, 1000.0f);
        v[2].SetAxisSettings(axes);
        v[2].OnUpdate();
        // Unmap turns the data point into the pixel a click would have. The 0.1 lifts it off the
        // bottom edge into the plot. The angle then wraps: 750 - 720 = 30.
        QVERIFY(v[2].PointAt(crank.Unmap(750, crank.AxisMin(1) + 0.1)));
        QCOMPARE(doc->nCurrentCrankAngle, 30);
        QCOMPARE(listener.angle, 30);
        // Nothing was done to slot 3 here, so its marker can only have moved by way of the click
        // in slot 2.
        QVERIFY(v[3].Chart()->IsMarkerShown());
        QCOMPARE(v[3].Chart()->MarkerX(), 30.0);
        QCOMPARE(crank.MarkerX(), 30.0);
        // Outside the plot nothing moves.
        QVERIFY(!v[2].PointAt(QPointF(1, 1)));
        // RPM chart: the nearest point, the lower on a tie.
        CZoneChart2D& rpm = *v[1].Chart();
        // 4500 lies halfway and goes down to 4000; 4600 is 400 from 5000 and 600 from 4000 and
        // goes up. The last two clicks land near the ends of the run.
        struct Case {
            double click, rpm;
        } cases[] = {{4500, 4000}, {4600, 5000}, {3100, 3000}, {6900, 7000}};
        for (const Case& c : cases) {
            QVERIFY(v[1].PointAt(rpm.Unmap(c.click, rpm.AxisMin(1) + 1)));
            QCOMPARE(std::round(rpm.MarkerX()), c.rpm);
            // Reads the speed back through the document's selected index, so the click must have
            // selected the point there and not just moved the marker.
            QCOMPARE(doc->RpmOfPoint(doc->SelectedRpmIndex()), static_cast<float>(c.rpm));
        }
    }

    void PistonSpeedZonesSpanTheirEngineSpeeds() {
        for (bool bMetric : {false, true}) {
            auto doc = RunEngine();
            QVERIFY(doc);
            doc->stroke.SetValue(3.0f);
            // Switched after the stroke is set, so 3.0 is still taken in inches. The zones must
            // come out at the same engine speeds in both passes.
            if (bMetric) doc->SetMetricUnits(1);
            Views v(*doc);
            DataZoneSet zones;
            zones.SetZoneType(9);
            zones.m_bEnabled = true;
            for (int i = 0; i < 6; ++i)
                zones.m_aZones[static_cast<size_t>(i)].nColor = 0xC0FFC0u + 0x2000u * i;
            zones.m_aZones[1].bShown = false;  // hidden by the user: stays hidden
            v[0].SetZones(zones);
            // Updated twice because each update must work from the zone's own speeds. Converting
            // the earlier result again would turn 3000 into 6000 and then 12000, and the hidden
            // zone must not come back either.
            v[0].OnUpdate();
            v[0].OnUpdate();
            const DataZoneSet& set = v[0].GetZones();
            QVERIFY(set.m_bCompatible);
            QCOMPARE(set.m_nAxis, 0);
            // Mean piston speed in feet per minute is 2 * stroke * RPM / 12 with the stroke in
            // inches. At 3 inches that is RPM / 2, so a zone from 3000 to 4000 spans 6000 to 8000
            // RPM. The label keeps the piston speed, 3000.
            QVERIFY(std::fabs(set.m_aZones[3].fLowerOnAxis - 6000.0f) < 0.5f);
            QVERIFY(std::fabs(set.m_aZones[3].fUpperOnAxis - 8000.0f) < 0.5f);
            QCOMPARE(set.m_aZones[3].strLower, std::string("3000"));
            QVERIFY(!set.m_aZones[1].bShown);
            QCOMPARE(doc->stroke.IsForeign(), bMetric);  // "Stroke" still shows mm
            if (!bMetric) {
                const QImage shot = v[0].Chart()->RenderImage(QSize(600, 450));
                shot.save(ShotDir() + "/chart-zones-piston-speed.png");
            }
        }
    }

    void IncompatibleZonesShowTheNotice() {
        CKestDoc doc;
        Views v(doc);
        DataZoneSet zones;
        zones.SetZoneType(13);  // cylinder pressure: no axis of slot 1 fits
        zones.m_bEnabled = true;
        v[1].SetZones(zones);
        v[1].OnUpdate();
        // m_bEnabled is what the caller asked for; m_bCompatible is the finding, read back once
        // the view has compared the zone type with its axes.
        QVERIFY(!v[1].GetZones().m_bCompatible);
        int nTexts = 0;
        v[1].Chart()->SetUnderlayHook([&](QPainter&, CChart2D&) { ++nTexts; });
        QVERIFY(!v[1].Chart()->RenderImage(QSize(400, 300)).isNull());
        QVERIFY(nTexts >= 1);
    }

    void PressureZonesBandTheLeftAxis() {
        auto doc = RunEngine();
        QVERIFY(doc);
        Views v(*doc);
        DataZoneSet zones;
        zones.SetZoneType(11);  // intake pressure, bar: fits the exhaust pressure axis
        // Limits the set to its first two entries. They meet at 1.0, where one ends and the other
        // begins.
        zones.m_nZoneCount = 2;
        zones.m_aZones[0].SetLower(0.5f);
        zones.m_aZones[0].SetUpper(1.0f);
        zones.m_aZones[1].SetLower(1.0f);
        zones.m_aZones[1].SetUpper(3.0f);  // beyond the axis: cut, no upper label
        zones.m_aZones[0].nColor = 0xC0FFC0;
        zones.m_aZones[1].nColor = 0xC0C0FF;
        zones.m_bEnabled = true;
        v[2].SetZones(zones);
        v[2].OnUpdate();
        const DataZoneSet& set = v[2].GetZones();
        QVERIFY(set.m_bCompatible);
        QCOMPARE(set.m_nAxis, 1);
        // The legend's room is kept right of the plot.
        bool bTop = true;
        // Returns the room the legend needs and reports through bTop which side it is on. bTop
        // starts as true so that the false checked below must come from this call.
        const int margin =
            v[2].Chart()->ReserveSpace(QFontMetrics(v[2].Chart()->ChartFont()), bTop);
        QVERIFY(!bTop);
        QVERIFY(v[2].Chart()->width() - v[2].Chart()->PlotRect().right() >= margin);
        v[2].Chart()->RenderImage(QSize(600, 450)).save(ShotDir() + "/chart-zones-pressure.png");
    }

    void MenusCheckGreyAndCompare() {
        auto doc = RunEngine();
        QVERIFY(doc);
        Views v(*doc);
        std::unique_ptr<CKestDoc> compare;
        // The host is shared by all views and supplies the document to compare with. The view gets
        // a plain pointer while compare here keeps ownership, which lets the test close the
        // document later.
        CChart2dView::Host().makeCompareDocument = [&](CKestDoc& engine) {
            compare = std::make_unique<CKestDoc>();
            compare->CopyEngine(engine);
            compare->SetTitle("CompareRun1");
            return compare.get();
        };
        // A copy taken before the command runs, to hold against the value afterwards.
        const auto ramp = doc->camshaft.lowSpeedCam.rampRate;
        std::unique_ptr<QMenu> menu(v[1].CreateContextMenu(nullptr));
        QAction* makeFromTest = nullptr;
        int nChecked = 0;
        // findChildren goes down through the submenus as well, so the type and range entries of
        // every axis are counted. The command number is carried in the action's data.
        for (QAction* a : menu->findChildren<QAction*>()) {
            if (a->data().toUInt() == ChartCommand::kCompareFromTest) makeFromTest = a;
            if (a->isChecked()) ++nChecked;
        }
        QCOMPARE(nChecked, 6);  // one type and one range per axis
        QVERIFY(makeFromTest);
        makeFromTest->trigger();
        // Shared with the ramp-rate presets: the ramp rate stays as it was.
        QCOMPARE(doc->camshaft.lowSpeedCam.rampRate.GetValue(), ramp.GetValue());
        QVERIFY(v[1].GetMultiDocument());
        // One set for the document's own run and one for the comparison in each group; two groups
        // of two make the four legend entries.
        QCOMPARE(v[1].Chart()->SetCount(0), 2);
        QCOMPARE(v[1].Chart()->legend->itemCount(), 4);
        QCOMPARE(QString::fromStdString(v[1].GetSource(1).strLeftLabel),
                 QString("Power (HP)-CompareRun1"));
        // Combinations are greyed with several documents.
        QVERIFY(!v[1].IsCommandEnabled(ChartCommand::kFirstLeft + 8));  // Power,Torque combo
        QVERIFY(v[1].IsCommandEnabled(ChartCommand::kFirstLeft + 1));
        // The comparison closes: its curves go at the next update.
        compare.reset();
        // The second source now stands for a document that has been destroyed. The update has to
        // drop it without reading anything from it.
        v[1].OnUpdate();
        QCOMPARE(v[1].Chart()->SetCount(0), 1);
        // A crank-angle chart with the port-pressure combination asks first
        // and takes Intake Pressure for it.
        Sink sink;
        // Puts type 39, the port-pressure combination, on the left axis, as the next check shows.
        v[2].OnCommand(34687);
        QCOMPARE(v[2].Settings().m_aAxes[1].nType, 39);
        // The sink answers IDOK unless told otherwise, so the question is accepted: one box is
        // recorded and type 30 replaces 39.
        QVERIFY(v[2].MakeComparison(false));
        QCOMPARE(sink.shown.size(), size_t(1));
        QCOMPARE(v[2].Settings().m_aAxes[1].nType, 30);
        // The callback refers to the local variable compare, so it is taken out before the test
        // returns.
        CChart2dView::Host().makeCompareDocument = nullptr;
    }

    void BitmapsAreSixHundredByFiveFiftyWhateverTheWindow() {
        auto doc = RunEngine();
        QVERIFY(doc);
        Views v(*doc);
        // An odd, small window, so that a picture taken at window size could not pass for 600 by
        // 550. The export must also leave this size as it was.
        v[0].resize(321, 203);
        const QString path = ShotDir() + "/chart-slot0.bmp";
        QVERIFY(v[0].ExportBitmap(path));
        QCOMPARE(v[0].size(), QSize(321, 203));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A Windows bitmap file begins with these two bytes.
        QCOMPARE(f.read(2), QByteArray("BM"));
        QCOMPARE(QImage(path).size(), QSize(600, 550));
        std::array<std::filesystem::path, 4> paths;
        for (int i = 0; i < 4; ++i)
            paths[static_cast<size_t>(i)] =
                (ShotDir() + QString("/Default%1.bmp").arg(i)).toStdString();
        QVERIFY(SaveChartPictures(*doc, paths));
        // 600 * 550 is 330000, which is one byte for each pixel. An uncompressed bitmap of at
        // least eight bits a pixel is larger than that with its headers.
        for (const auto& p : paths) QVERIFY(std::filesystem::file_size(p) > 600u * 550u);
    }

    void CustomRangeOpensTheAxisPageAndRefusesOutOfLimits() {
        CKestDoc doc;
        Views v(doc);
        BeepCount beeps;
        Sink sink;
        bool bSeen = false;
        // The command at the end of the test does not return until the sheet closes. The timer is
        // therefore started first, and its function runs inside the sheet's own event loop.
        QTimer::singleShot(0, [&] {
            CChart2dPropSheet* sheet = CChart2dPropSheet::Current();
            QVERIFY(sheet);
            QCOMPARE(sheet->Tabs()->currentIndex(), 1);
            CAxisPropsPage& page = *sheet->AxisPage();
            QVERIFY(page.StatusLine()->text().startsWith(
                " Enter Torque (lb-ft) Range: 0.0000 to 4000.0000"));
            // Equal limits are accepted, a maximum below the minimum is 176.
            page.Field(2, false)->setText("250");
            // Field takes the axis and then false for the minimum or true for the maximum. setText
            // only changes the text shown; CommitField checks it and takes it into the page's
            // axes.
            QVERIFY(page.CommitField(page.Field(2, false)));
            page.Field(2, true)->setText("250");
            QVERIFY(page.CommitField(page.Field(2, true)));
            QCOMPARE(page.Validate(), 0);
            page.Field(2, true)->setText("100");
            // 100 is within 0 to 4000, so the field by itself is accepted. How the two limits
            // stand to each other is left to Validate.
            QVERIFY(page.CommitField(page.Field(2, true)));
            QCOMPARE(page.Validate(), 176);
            page.Field(2, true)->setText("400");
            page.CommitField(page.Field(2, true));
            // 20000 RPM is beyond the engine-speed limits: a beep, OK held.
            page.ChooseMode(0, kCustomRange);
            page.Field(0, false)->setText("20000");
            QVERIFY(!page.CommitField(page.Field(0, false)));
            // Lets waiting events run before the count is read, so a beep too many would show as
            // well.
            QTest::qWait(10);
            QCOMPARE(beeps.n, 1);
            QVERIFY(!page.OkAllowed());
            // While OK is held, accept must leave the sheet open. The later accept, after 1500 has
            // been committed, is the one that closes it.
            sheet->accept();
            QVERIFY(sheet->isVisible());
            QCOMPARE(page.Axes()[0].fMin, 1000.0f);  // the old value kept
            page.Field(0, false)->setText("1500");
            QVERIFY(page.CommitField(page.Field(0, false)));
            // A failed check above returns from this function only, so the flag tells the outer
            // test that every step was reached.
            bSeen = true;
            sheet->accept();
        });
        v[1].OnCommand(ChartCommand::kFirstRightRange + kCustomRange);
        QVERIFY(bSeen);
        // These are the values last committed in the sheet: 250 and then 400 on the right axis,
        // 1500 on X.
        QCOMPARE(v[1].Settings().m_aAxes[2].fMin, 250.0f);
        QCOMPARE(v[1].Settings().m_aAxes[2].fMax, 400.0f);
        QCOMPARE(v[1].Settings().m_aAxes[0].fMin, 1500.0f);
        // The refused entry was answered by the beep alone, with no message box.
        QVERIFY(sink.shown.empty());
    }

    void GraphDataPageAsksBeforeDroppingACombination() {
        CKestDoc doc, other;
        other.SetTitle("Other");
        Views v(doc);
        // Gives the page its choice of documents, in this order: doc is index 0 and other is index
        // 1.
        CChart2dView::Host().openDocuments = [&] { return std::vector<CKestDoc*>{&doc, &other}; };
        // The offset is a place in the command block and not a data type: 26 here puts type 19 on
        // the axis.
        v[1].OnCommand(ChartCommand::kFirstLeft + 26);  // Power combo
        Sink sink;
        {
            // The sheet is never run as a dialog; its pages are called directly. The inner block
            // destroys it before the host callback is cleared.
            CChart2dPropSheet sheet(v[1], 0, 0);
            // Cancel must leave everything as it was: the call returns false and type 19 stays.
            // With OK the combination gives way to type 2 on an automatic range.
            sink.answer = IDCANCEL;
            QVERIFY(!sheet.GraphPage()->UseMultipleDocuments());
            QCOMPARE(sheet.AxisPage()->Axes()[1].nType, 19);
            sink.answer = IDOK;
            QVERIFY(sheet.GraphPage()->UseMultipleDocuments());
            QCOMPARE(sheet.AxisPage()->Axes()[1].nType, 2);
            QCOMPARE(sheet.AxisPage()->Axes()[1].nRangeMode, short(kAutoRange));
            // Set 1 gets the document at index 1. The choice stays in the sheet until Apply passes
            // it to the view.
            sheet.GraphPage()->ChooseSet(1, 1);
            QVERIFY(sheet.Apply());
            QVERIFY(v[1].GetMultiDocument());
            QCOMPARE(v[1].GetSource(1).pDoc, &other);
            // Goes back to the slot's defaults, power on the middle preset range and a single
            // document, and also needs Apply to reach the view.
            sheet.ResetAll();
            QVERIFY(sheet.Apply());
            QVERIFY(!v[1].GetMultiDocument());
            QCOMPARE(v[1].Settings().m_aAxes[1].nType, 2);
            QCOMPARE(v[1].Settings().m_aAxes[1].nRangeMode, short(kMidRange));
        }
        // One question for the refused call and one for the accepted one; choosing a set, applying
        // and resetting ask nothing.
        QCOMPARE(sink.shown.size(), size_t(2));
        CChart2dView::Host().openDocuments = nullptr;
    }

    void BadFileLinesOpenDrawAndSave() {
        const char* zones =
            "0 0 0 0 0 0 1\n0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n"
            "0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n";
        const char* lines[] = {"0\n2 2 0 0\n31 1 0 0\n3 2 0 0\n", "1\n1 2 0 0\n19 2 0 0\n7 2 0 0\n",
                               "0\n0 0 0 0\n0 0 0 0\n39 0 0 0\n"};
        // Three axis texts in each of four slots make twelve cases, each on a new document so that
        // nothing carries over.
        for (const char* axes : lines)
            for (int slot = 0; slot < 4; ++slot) {
                CKestDoc doc;
                CTextReader r(std::string(axes) + zones);
                // Read before the views are built, so that the view of this slot starts out with
                // the odd values.
                doc.chartSettings[static_cast<size_t>(slot)].Read(r);
                Views v(doc);
                QVERIFY(!v[slot].Chart()->RenderImage(QSize(300, 200)).isNull());
                CTextWriter w;
                // Writing must also cope with settings that came from such lines.
                v[slot].Settings().Write(w);
                QVERIFY(!w.Text().empty());
            }
    }

    void ScreenshotsInTwoSchemes() {
        auto doc = RunEngine();
        QVERIFY(doc);
        for (int scheme : {1, 2}) {
            // Set before the views are built, and new views are made for each scheme, so that
            // their charts start with its colours.
            AppColors::SetScheme(scheme);
            Views v(*doc);
            for (int i = 0; i < 4; ++i)
                v[i].Chart()
                    ->RenderImage(QSize(480, 360))
                    .save(ShotDir() + QString("/chart-view%1-scheme%2.png").arg(i).arg(scheme));
        }
        // The scheme belongs to the whole program and outlasts this test, so it is set to 1 again.
        AppColors::SetScheme(1);
    }
};

}  // namespace kst

// Makes the main function that runs the test slots. The moc file is included after it because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(kst::Chart2dViewTest)
#include "Chart2dViewTest.moc"
