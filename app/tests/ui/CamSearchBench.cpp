// The cam file search benchmark, run by hand (KST_BENCH=1; skipped
// otherwise): a generated tree of 10,000 files (current and legacy ".cam",
// ".kcm", ".vcm" in nested folders, other files among them) searched through
// the search page offscreen with no criterion, with text words and with two
// event ranges. Prints files per second and wall time, and how often a
// 20 ms timer got through during the search (the page answering throughout).

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/KestDoc.h"
#include "base/MessageSink.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "cam/tests/CamFixtures.h"
#include "cam/ui/CamDlg.h"
#include "cam/ui/CamSearchPropPage.h"
#include "controls/ui/DialogControls.h"

using namespace kst;

namespace {

// Stands in for the message sink while it lives and puts the previous one back on destruction, so
// sinks must go in reverse order of creation. Each message is answered with OK at once, so none
// can hold up a timed run. Only the count and the first text are kept, for the check at the end.
class QuietSink : public MessageSink {
public:
    QuietSink() : m_pPrevious(SetMessageSink(this)) {}
    ~QuietSink() override { SetMessageSink(m_pPrevious); }
    int Show(const MessageBoxRequest& request) override {
        if (shown == 0) first = request.text;
        ++shown;
        return IDOK;
    }
    int shown = 0;
    std::string first;

private:
    MessageSink* m_pPrevious;
};

// A legacy cam record ("4.2") of older versions: in a ".vcm" camshaft with
// an advance per lobe, as a ".cam" file with one advance for both.
std::string LegacyText(const CCam& cam, bool bOneAdvance = false) {
    // The lines are positional, so the order of the writes is the format. With bOneAdvance the
    // exhaust advance line is left out and everything after it moves up by one line.
    CTextWriter w;
    w.WriteLine("4.2");
    w.WriteLine("0");
    cam.camshaftType.Write(w);
    cam.lifterType.Write(w);
    cam.timingMethodA.Write(w);
    cam.intakeAdvance.Write(w);
    if (!bOneAdvance) cam.exhaustAdvance.Write(w);
    for (const CFloatPtSpec* p : {&cam.intakeValveLift, &cam.exhaustValveLift}) p->Write(w);
    WriteBoolLine(cam.liftsFromCamType, w);
    for (const CFloatPtSpec* p : {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA}) p->Write(w);
    cam.timingMethodB.Write(w);
    for (const CFloatPtSpec* p : {&cam.ivoB, &cam.ivcB, &cam.evoB, &cam.evcB}) p->Write(w);
    cam.rampRate.Write(w);
    WriteBoolLine(cam.autoRampRate, w);
    for (const std::string& d : cam.descriptions) WriteTextLine(d, w);
    return w.Text();
}

}  // namespace

class CamSearchBench : public QObject {
    Q_OBJECT

private slots:
    void searchTenThousandFiles() {
        // An unset and an empty variable count the same, while any other value, even "0", runs the
        // benchmark. The skip returns before any file is written.
        if (qEnvironmentVariableIsEmpty("KST_BENCH")) QSKIP("benchmark: set KST_BENCH=1 to run it");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A non-empty KST_BENCH_KEEP leaves the generated tree on disk after the run.
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("KST_BENCH_KEEP"));
        const std::filesystem::path root = dir.path().toStdString();
        // 10 folders of 10 subfolders of 100 files.
        for (int n = 0; n < 10000; ++n) {
            // For example, n = 1234 gives maker1 (1234 / 1000) and series2 (12 % 10).
            const std::filesystem::path folder = root / ("maker" + std::to_string(n / 1000)) /
                                                 ("series" + std::to_string(n / 100 % 10));
            // The files of one folder have consecutive numbers, so the first of each hundred
            // creates it for the other 99.
            if (n % 100 == 0) std::filesystem::create_directories(folder);
            test::CamFields f;
            // The opening events vary from 10 to 49 and the closings from 10 to 39, so a range has
            // values inside and outside it to tell apart.
            f.a.ivo = static_cast<float>(10 + n % 40);
            f.a.evc = static_cast<float>(10 + n % 30);
            CCam cam = test::MakeCam(f);
            // Every seventh file gets the street usage: 1,429 in all, of which 143 are the ".txt"
            // files of case 0, leaving 1,286 cam files with these words.
            cam.descriptions[CCam::kUsage] = n % 7 == 0 ? "Street High Performance" : "Drag Racing";
            const std::string stem = folder.string() + "/grind" + std::to_string(n);
            // Each ten files hold one text file, three current ".cam", two legacy ".CAM", two
            // ".kcm" and two ".vcm", so 9,000 of the 10,000 are cam files. The streams are
            // temporaries, flushed and closed at the end of their statement, before the search
            // reads the tree.
            switch (n % 10) {
                case 0: std::ofstream(stem + ".txt") << "notes on grind " << n; break;
                case 1:
                case 2:
                case 3: std::ofstream(stem + ".cam") << test::CamRecordText(cam); break;
                case 4:
                case 5: std::ofstream(stem + ".CAM") << LegacyText(cam, true); break;
                case 6:
                case 7: {
                    CCamshaft shaft;
                    shaft.lowSpeedCam.CopyFrom(cam);
                    shaft.highSpeedCam.CopyFrom(cam);
                    std::ofstream(stem + ".kcm") << test::CamshaftRecordText(shaft);
                    break;
                }
                default:
                    // The header lines are followed by the same legacy record twice, here with the
                    // separate exhaust advance.
                    std::ofstream(stem + ".vcm") << "4.11\n1\n1 6000.000000\n0\n"
                                                 << LegacyText(cam) << LegacyText(cam);
                    break;
            }
        }

        // Declared before the document and the dialog, so it outlives both and still catches a
        // message raised while they are destroyed.
        QuietSink sink;
        CKestDoc doc;
        CCamDlg dlg(doc);
        dlg.show();
        CCamSearchPropPage& page = *dlg.SearchPage();
        dlg.Sheet()->setCurrentWidget(&page);
        page.SetFolder(dir.path());
        int nTicks = 0;
        QTimer ticker;
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++nTicks; });

        // Times one search with the criteria set on the page at that moment. The tick count can
        // only grow if the search lets the event loop run, so a count near zero over a long search
        // means a frozen page. At 20 ms, a search of 2 s allows about 100 ticks.
        const auto run = [&](const char* what) {
            nTicks = 0;
            ticker.start();
            QElapsedTimer timer;
            timer.start();
            page.OnSearchStop();
            const double seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
            ticker.stop();
            qInfo("%-22s %6d files, %5d matches, %7.3f s, %8.0f files/s, %4d timer ticks of 20 ms",
                  what, page.FilesSearched(), page.MatchesFound(), seconds,
                  page.FilesSearched() / seconds, nTicks);
            return seconds;
        };
        run("no criterion");
        auto* text = qobject_cast<QLineEdit*>(FindControl(&page, CCamSearchPropPage::kTextWords));
        text->setText("street high");
        run("text words");
        // The words are removed so that they don't narrow the range search that follows.
        text->clear();
        page.Search().specSearch = true;
        page.Search().SetRangeKind(0, 1, dlg.Manager().SeatCopy(), dlg.Manager().FiftyCopy());
        page.Search().ranges[0].from.SetValue(20);
        page.Search().ranges[0].to.SetValue(30);
        page.Search().SetRangeKind(1, 4, dlg.Manager().SeatCopy(), dlg.Manager().FiftyCopy());
        page.Search().ranges[1].from.SetValue(15);
        page.Search().ranges[1].to.SetValue(25);
        // Slots 2 and 3 get kind 0 and no bounds, which leaves the two ranges above as the ones
        // this run is named for.
        page.Search().SetRangeKind(2, 0, dlg.Manager().SeatCopy(), dlg.Manager().FiftyCopy());
        page.Search().SetRangeKind(3, 0, dlg.Manager().SeatCopy(), dlg.Manager().FiftyCopy());
        const double rangeSeconds = run("two event ranges");
        // A message box during any of the three searches fails the benchmark, with the first text
        // as the reason.
        QVERIFY2(sink.shown == 0, sink.first.c_str());
        // Only the range search has a time limit; the other two just print. For 10,000 files, 5 s
        // means at least 2,000 files per second.
        QVERIFY2(rangeSeconds < 5.0, "the range search should take under 5 s");
    }
};

QTEST_MAIN(CamSearchBench)
#include "CamSearchBench.moc"
