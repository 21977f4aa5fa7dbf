// A small form with the custom controls, painted in each colour scheme. The
// pictures go to scheme-shots/ beside the test program, for a person to look
// at; the test checks that the scheme reached the form's windows.

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <memory>

#include "controls/ColorScheme.h"
#include "controls/tests/ui/ControlTestSupport.h"
#include "controls/ui/ColorMenu.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/ColorTabControl.h"
#include "controls/ui/ColorTabWnd.h"
#include "controls/ui/Dimension.h"
#include "controls/ui/EditFloatPt.h"
#include "controls/ui/LightBar.h"
#include "controls/ui/PopUpStatic.h"
#include "sim/FloatPtSpec.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// A valve-lift sketch with a dimension of its peak lift.
class LiftSketch : public QWidget {
public:
    // Keeps the fixed coordinates below inside the widget: the curve reaches x = 200, and its base
    // at y = 95 is drawn at 119 after the shift by 24.
    LiftSketch() { setMinimumSize(220, 140); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The charts' colours: plot area 33, curve 35, texts and lines 34.
        QPainter painter(this);
        painter.fillRect(rect(), CColorSchemeStyle::Color(33));
        // Shifted only after the background is filled, so that the fill still covers the whole
        // widget.
        painter.translate(0, 24);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(CColorSchemeStyle::Color(35), 2));
        // Two mirrored halves meet at (110, 30). The control points next to the peak share its y,
        // so the curve is level there and has no kink.
        QPainterPath path(QPointF(20, 95));
        path.cubicTo(QPointF(60, 95), QPointF(80, 30), QPointF(110, 30));
        path.cubicTo(QPointF(140, 30), QPointF(160, 95), QPointF(200, 95));
        painter.drawPath(path);
        const QColor ink = CColorSchemeStyle::Color(34);
        CDimension width(CDimension::kBelow, CDimension::kBetween, 8, nullptr, "%.0f deg");
        width.SetColors(ink, CColorSchemeStyle::Color(28), ink);
        // The value shown is passed apart from the end points: 228 is not measured from the 180
        // pixels between them.
        width.Draw(painter, 228, QPoint(20, 96), QPoint(200, 96));
        CDimension lift(CDimension::kRight, CDimension::kAboveFirst, 14, "Lift", " %.3f");
        lift.SetColors(ink, CColorSchemeStyle::Color(28), ink);
        lift.Draw(painter, 0.512, QPoint(110, 30), QPoint(110, 95));
    }
};

// Members are destroyed in reverse order, so the window and the edits in it go before bore and
// stroke, to which the edits were given pointers. Keep the specs declared above the window. The
// raw pointers refer to widgets that the window owns through its central widget.
struct Gallery {
    CFloatPtSpec bore{"Bore", kUnitInch, 2.0f, 6.0f, kUnitMillimeter, 25.4f};
    CFloatPtSpec stroke{"Stroke", kUnitInch, 1.0f, 5.0f, kUnitMillimeter, 25.4f};
    QMainWindow window;
    CEditFloatPt* pBore = nullptr;
    CEditFloatPt* pStroke = nullptr;
    QLabel* pHelp = nullptr;
    CColorTabWnd* pBook = nullptr;
    CPopUpStatic* pField = nullptr;  // normal colours, no focus
    CLightBar* pLampOff = nullptr;   // off, not highlighted
    QTableWidget* pTable = nullptr;
    CColorMenu menu{"&File"};  // a context menu made before any switch

    Gallery() {
        bore.SetValue(4.03f);
        stroke.SetValue(3.48f);
        window.setWindowTitle("Kestrune - Gallery");
        QMenuBar* bar = window.menuBar();
        for (const char* title : {"&File", "&Edit", "&Simulation", "&Help"}) bar->addMenu(title);
        QToolBar* tools = window.addToolBar("Main");
        for (const char* text : {"New", "Open", "Save", "Run!"}) tools->addAction(text);
        window.statusBar()->showMessage("Ready");
        auto* progress = new QProgressBar;
        progress->setValue(40);
        progress->setMaximumWidth(120);
        window.statusBar()->addPermanentWidget(progress);

        auto* book = pBook = new CColorTabWnd;
        book->SetBorderColors({96, 96, 97, 97, 113, 113, 114, 114});
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        int row = 0;
        // The lambda advances the shared row counter only when it places the edit, so label and
        // edit land in the same row.
        auto addEdit = [&](const char* label, CFloatPtSpec& spec) {
            auto* edit = new CEditFloatPt;
            edit->Bind(&spec, 2);
            // The slot reads pHelp when the signal arrives, not when it is connected, so the label
            // must exist before an edit can emit. That is why it is created ahead of the first
            // addEdit call.
            QObject::connect(edit, &CEditFloatPt::PromptShown,
                             [this](const QString& t) { pHelp->setText(t); });
            grid->addWidget(new QLabel(label), row, 0);
            grid->addWidget(edit, row++, 1);
            return edit;
        };
        pHelp = new QLabel;
        pBore = addEdit("Bore", bore);
        pStroke = addEdit("Stroke", stroke);
        auto addField = [&](const char* label, bool bAlternate, bool bEnabled) {
            auto* field = new CPopUpStatic;
            // The first number, 5, is the colour that the switch test expects on the normal field.
            field->SetColors({5, 8, 4, 7, 61, 0, 61, 0, 24, 23});
            field->SetText(label);
            field->SetAlternate(bAlternate);
            field->Enable(bEnabled);
            field->setMinimumHeight(20);
            grid->addWidget(field, row++, 0, 1, 2);
            return field;
        };
        pField = addField("Rod Length  5.700 in", false, true);
        addField("Intake Runner  Alternate", true, true);
        addField("Nitrous  (disabled)", false, false);
        auto* lamps = new QHBoxLayout;
        // The four lamps cover each combination: 0 is on and highlighted, 1 only on, 2 only
        // highlighted, 3 neither. The last is the one the switch test samples.
        for (int state = 0; state < 4; ++state) {
            auto* lamp = new CLightBar;
            lamp->setFixedSize(28, 12);
            if (state < 2) lamp->SetOn();
            if (state % 2 == 0) lamp->SetHighlighted();
            if (state == 3) pLampOff = lamp;
            lamps->addWidget(lamp);
        }
        lamps->addStretch();
        grid->addLayout(lamps, row++, 0, 1, 2);
        grid->addWidget(new QPushButton("Run!"), row++, 0, 1, 2);
        // The sketch spans the rows filled so far, here seven (two edits, three fields, lamps,
        // button), so it has to be added after them and before the table takes row 7.
        grid->addWidget(new LiftSketch, 0, 2, row, 1);
        auto* table = pTable = new QTableWidget(6, 3);
        table->setHorizontalHeaderLabels({"RPM", "HP", "Torque"});
        const char* cells[6][3] = {{"4500", "412.6", "481.6"}, {"5000", "455.3", "478.3"},
                                   {"5500", "489.0", "467.0"}, {"6000", "510.2", "446.6"},
                                   {"6500", "515.8", "416.8"}, {"7000", "498.1", "373.7"}};
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 3; ++c) table->setItem(r, c, new QTableWidgetItem(cells[r][c]));
        }
        // The switch test looks for the scroll bar's colours in the picture, so the bar must be
        // there whatever the rows need. The height limit below restricts how many of the six rows
        // fit at once.
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        table->setMaximumHeight(90);
        grid->addWidget(table, row++, 0, 1, 3);
        grid->addWidget(pHelp, row++, 0, 1, 3);
        book->addTab(page, "Engine");
        book->addTab(new QLabel("results"), "Results");
        book->addTab(new QLabel("pro"), "Pro Results");
        // Tabs count from 0, so this marks "Pro Results" and must follow its addTab. Tab 1, which
        // the switch test samples, stays unmarked.
        book->TabControl()->SetTabMarked(2, true);
        window.setCentralWidget(book);
        window.resize(560, 450);

        menu.addAction("&New");
        // The tab character sets the shortcut text apart in the menu; it registers no shortcut.
        // This is action 1, the one Picture selects.
        menu.addAction("&Open...\tCtrl+O");
        menu.addSeparator();
        menu.addAction("&Print...")->setEnabled(false);
        menu.AddColorMenu("&Import")->addAction("DOS Engine File...");
    }

    // The window and, beside it, its "File" menu popped up with an item
    // selected, as one picture.
    QImage Picture() {
        const QImage shot = window.grab().toImage();
        menu.popup(window.mapToGlobal(QPoint(0, window.menuBar()->geometry().bottom())));
        // If the menu does not appear in time, the caller still gets the window alone.
        if (!QTest::qWaitForWindowExposed(&menu)) return shot;
        menu.setActiveAction(menu.actions().at(1));
        QCoreApplication::processEvents();
        const QImage popUp = menu.grab().toImage();
        menu.close();
        // The 12 extra pixels are a gap of 6 before the menu and a margin of 6 after it. A shot
        // 560 wide and a menu 150 wide give 722, with the menu from 566 to 716.
        QImage image(shot.width() + popUp.width() + 12, std::max(shot.height(), popUp.height()),
                     QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
        QPainter painter(&image);
        painter.drawImage(0, 0, shot);
        painter.drawImage(shot.width() + 6, window.menuBar()->geometry().bottom(), popUp);
        return image;
    }
};

// The window must be an ancestor of w, and the image a grab of that window with one pixel per
// window unit, because the mapped point is used directly as the pixel index.
QColor PixelOf(const QImage& image, const QWidget& window, const QWidget& w, QPoint at) {
    return QColor(image.pixel(w.mapTo(&window, at)));
}

}  // namespace

// The two tests apply a scheme in opposite orders. formInEachScheme sets it before the form is
// built, while switchReachesEveryOwnerDrawnWindow changes it under an open form, which also shows
// whether existing widgets follow.
class SchemeGalleryTest : public QObject {
    Q_OBJECT

private slots:
    // Taken before any scheme is applied, since applying one changes the application's palette.
    // Each later call gets this same copy, so one scheme's colours cannot pass for the system's in
    // the next.
    void initTestCase() { m_system = QApplication::palette(); }
    void cleanupTestCase() { CColorSchemeStyle::ApplyToApplication(1, m_system); }

    void formInEachScheme_data() {
        QTest::addColumn<int>("scheme");
        for (int s = 0; s < kColorSchemeCount; ++s)
            QTest::newRow(AppColors::SchemeMenuText(s)) << s;
    }
    void formInEachScheme() {
        QFETCH(int, scheme);
        AppColors::SetHighColor();
        CColorSchemeStyle::ApplyToApplication(scheme, m_system);
        Gallery gallery;
        QVERIFY(test::ShowActive(gallery.window));
        // Focus has to be in the edit before the picture is taken; the two checks at the end of
        // the test depend on it too.
        gallery.pBore->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage image = gallery.Picture();

        const QString dir = QCoreApplication::applicationDirPath() + "/scheme-shots";
        // mkpath also succeeds if the directory is already there, so repeated runs pass.
        QVERIFY(QDir().mkpath(dir));
        const QString path = QString("%1/controls-scheme-%2.png").arg(dir).arg(scheme);
        QVERIFY(image.save(path));
        qInfo("saved %s", qPrintable(path));

        // The help label starts empty and is filled only through PromptShown, so text here proves
        // that the focus reached an edit and its signal reached the form.
        QVERIFY(!gallery.pHelp->text().isEmpty());
        // Entering by Tab must select the whole text.
        QCOMPARE(gallery.pBore->selectedText(), gallery.pBore->text());
    }

    // One window stays open while the scheme changes under it: each
    // owner-drawn part repaints in the new scheme's colours, and scheme 0
    // never shows the placeholder cyan of the table's system-colour slots.
    void switchReachesEveryOwnerDrawnWindow() {
        AppColors::SetHighColor();
        CColorSchemeStyle::ApplyToApplication(1, m_system);
        Gallery g;
        QVERIFY(test::ShowActive(g.window));
        g.pBore->setFocus(Qt::TabFocusReason);
        // The form is built under scheme 1, so each step is a real change. The order also covers
        // going from a coloured scheme to the system look (3 to 0) and back (0 to 1).
        for (int scheme : {2, 3, 0, 1}) {
            CColorSchemeStyle::ApplyToApplication(scheme, m_system);
            QCoreApplication::processEvents();
            const QImage image = g.window.grab().toImage();
            // The menu is a window of its own and not part of the form's grab, so it is opened and
            // pictured separately. Opening it also makes it take the current scheme.
            g.menu.popup(g.window.mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(&g.menu));
            const QImage menu = g.menu.grab().toImage();
            g.menu.close();
            const QByteArray where = "scheme " + QByteArray::number(scheme);
            // Scheme 0 takes colours from the system, so there are no fixed values to expect. Both
            // pictures are only searched for pure cyan, and the checks by colour number are
            // skipped.
            if (scheme == 0) {
                const QRgb cyan = qRgb(0, 255, 255);
                for (const QImage* picture : {&image, &menu}) {
                    int nCyan = 0;
                    for (int y = 0; y < picture->height(); ++y) {
                        for (int x = 0; x < picture->width(); ++x)
                            nCyan += picture->pixel(x, y) == cyan;
                    }
                    QVERIFY2(nCyan == 0, where);
                }
                continue;
            }
            // QVERIFY2 returns from the function it stands in, here the lambda. A mismatch is
            // recorded as a failure, but the remaining checks still run. The message names scheme,
            // part and the colour found.
            auto expect = [&](const QWidget& w, QPoint at, int nColor, const char* what) {
                const QColor got = PixelOf(image, g.window, w, at);
                QVERIFY2(got == CColorSchemeStyle::Color(scheme, nColor),
                         (where + " " + what + ": " + got.name().toLatin1()).constData());
            };
            const QWidget& bar = *g.window.menuBar();
            // The sampled points are chosen to miss text. The menu titles start at the left, so
            // the middle of the bar is bare.
            expect(bar, QPoint(bar.width() / 2, bar.height() / 2), 100, "menu bar");
            QToolBar& tools = *g.window.findChild<QToolBar*>();
            expect(tools, QPoint(tools.width() - 4, tools.height() / 2), 95, "toolbar");
            const QWidget& status = *g.window.statusBar();
            // Between the message at the left and the progress bar at the right.
            expect(status, QPoint(status.width() / 2, status.height() / 2), 98, "status bar");
            const CColorTabControl& tabs = *g.pBook->TabControl();
            // Level with the tabs but near the book's right edge, past the last tab, where the
            // strip itself shows.
            expect(*g.pBook, QPoint(g.pBook->width() - 10, tabs.geometry().center().y()), 74,
                   "tab strip");
            // Two pixels below the tab's top edge, above its label.
            expect(tabs, QPoint(tabs.tabRect(1).center().x(), tabs.tabRect(1).top() + 2), 75,
                   "tab");
            expect(*g.pField, QPoint(g.pField->width() - 3, 2), 5, "pop-up static");
            expect(*g.pLampOff, QPoint(g.pLampOff->width() / 2, g.pLampOff->height() / 2), 28,
                   "light bar");
            // Stroke is sampled because Bore has the focus and may show selection colours.
            expect(*g.pStroke, QPoint(g.pStroke->width() - 6, g.pStroke->height() / 2), 5,
                   "numeric edit");
            // The viewport holds just the cells, so the point cannot fall on a header or the
            // scroll bar.
            const QWidget& cells = *g.pTable->viewport();
            expect(cells, QPoint(cells.width() - 4, cells.height() - 4), 53, "table");
            // The table's scroll bar, down its middle: arrow buttons 95 at
            // both ends, the thumb 96 and the trough 111 between them.
            const QScrollBar& scroll = *g.pTable->verticalScrollBar();
            // Where the buttons, thumb and trough begin depends on the layout. The whole column is
            // collected, and each colour only has to occur somewhere in it.
            QList<QRgb> column;
            for (int y = 0; y < scroll.height(); ++y) {
                column << image.pixel(scroll.mapTo(&g.window, QPoint(scroll.width() / 2, y)));
            }
            for (int nColor : {95, 96, 111}) {
                QVERIFY2(column.contains(CColorSchemeStyle::Color(scheme, nColor).rgb()),
                         (where + " scroll bar colour " + QByteArray::number(nColor)).constData());
            }
            // Read from the menu's own grab, close to its bottom edge, where the pop-up background
            // is expected.
            QCOMPARE(QColor(menu.pixel(menu.width() / 2, menu.height() - 3)),
                     CColorSchemeStyle::Color(scheme, 105));
        }
    }

private:
    QPalette m_system;
};

}  // namespace kst

QTEST_MAIN(kst::SchemeGalleryTest)
#include "SchemeGalleryTest.moc"
