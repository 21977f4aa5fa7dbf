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
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/ColorScheme.h"
#include "app/tests/ui/ControlTestSupport.h"
#include "app/ui/ColorSchemeStyle.h"
#include "app/ui/ColorTabControl.h"
#include "app/ui/ColorTabWnd.h"
#include "app/ui/Dimension.h"
#include "app/ui/EditFloatPt.h"
#include "app/ui/LightBar.h"
#include "app/ui/PopUpStatic.h"
#include "sim/FloatPtSpec.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// A valve-lift sketch with a dimension of its peak lift.
class LiftSketch : public QWidget {
public:
    // The sketch is drawn at fixed coordinates reaching x 200 and y 96, so the minimum size keeps
    // the curve and both dimensions' end points inside the widget.
    LiftSketch() { setMinimumSize(220, 110); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(CColorSchemeStyle::Color(35), 2));
        // Two mirrored curves meet at (110, 30) with level tangents, giving a smooth hump over the
        // baseline y = 95. The figures in the dimensions below, 228 and 0.512, are literals and
        // are not measured from this path.
        QPainterPath path(QPointF(20, 95));
        path.cubicTo(QPointF(60, 95), QPointF(80, 30), QPointF(110, 30));
        path.cubicTo(QPointF(140, 30), QPointF(160, 95), QPointF(200, 95));
        painter.drawPath(path);
        CDimension width(CDimension::kBelow, CDimension::kBetween, 8, nullptr, "%.0f deg");
        width.Draw(painter, 228, QPoint(20, 96), QPoint(200, 96));
        CDimension lift(CDimension::kRight, CDimension::kBetween, 14, "Lift", " %.3f");
        lift.Draw(painter, 0.512, QPoint(110, 30), QPoint(110, 95));
    }
};

// The specs are declared before the window because members are destroyed in reverse order: the
// window goes first, with the edits bound to the specs by address. Reordering them would leave
// live edits pointing at destroyed specs.
struct Gallery {
    CFloatPtSpec bore{"Bore", kUnitInch, 2.0f, 6.0f, kUnitMillimeter, 25.4f};
    CFloatPtSpec stroke{"Stroke", kUnitInch, 1.0f, 5.0f, kUnitMillimeter, 25.4f};
    QMainWindow window;
    // Both pointers are borrowed. The widgets end up in the window's tree, which deletes them.
    CEditFloatPt* pBore = nullptr;
    QLabel* pHelp = nullptr;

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

        auto* book = new CColorTabWnd;
        book->SetBorderColors({96, 96, 97, 97, 113, 113, 114, 114});
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        int row = 0;
        // This lambda captures the local row by reference, so it can be used only while the
        // constructor runs. The slot inside it captures just this, because prompts arrive after
        // the constructor has returned.
        auto addEdit = [&](const char* label, CFloatPtSpec& spec) {
            auto* edit = new CEditFloatPt;
            edit->Bind(&spec, 2);
            QObject::connect(edit, &CEditFloatPt::PromptShown, [this](const QString& t) { pHelp->setText(t); });
            grid->addWidget(new QLabel(label), row, 0);
            grid->addWidget(edit, row++, 1);
            return edit;
        };
        // Created ahead of the edits so that a prompt never meets a null label; it joins the grid
        // only at the end.
        pHelp = new QLabel;
        pBore = addEdit("Bore", bore);
        addEdit("Stroke", stroke);
        // Each field spans columns 0 and 1, the width that a label and its edit take together.
        auto addField = [&](const char* label, bool bAlternate, bool bEnabled) {
            auto* field = new CPopUpStatic;
            field->SetColors({5, 8, 4, 7, 61, 0, 61, 0, 24, 23});
            field->SetText(label);
            field->SetAlternate(bAlternate);
            field->Enable(bEnabled);
            field->setMinimumHeight(20);
            grid->addWidget(field, row++, 0, 1, 2);
        };
        addField("Rod Length  5.700 in", false, true);
        addField("Intake Runner  Alternate", true, true);
        addField("Nitrous  (disabled)", false, false);
        auto* lamps = new QHBoxLayout;
        // The four lamps cover the combinations of two calls: 0 gets both, 1 only SetOn, 2 only
        // SetHighlighted, 3 neither.
        for (int state = 0; state < 4; ++state) {
            auto* lamp = new CLightBar;
            lamp->setFixedSize(28, 12);
            if (state < 2) lamp->SetOn();
            if (state % 2 == 0) lamp->SetHighlighted();
            lamps->addWidget(lamp);
        }
        lamps->addStretch();
        grid->addLayout(lamps, row++, 0, 1, 2);
        grid->addWidget(new QPushButton("Run!"), row++, 0, 1, 2);
        // The row count serves as the span here: two edits, three fields, the lamps and the button
        // make 7, so the sketch covers rows 0 to 6 of column 2. Rows added above this line are
        // included automatically; the table then starts at row 7.
        grid->addWidget(new LiftSketch, 0, 2, row, 1);
        auto* table = new QTableWidget(2, 3);
        table->setHorizontalHeaderLabels({"RPM", "HP", "Torque"});
        const char* cells[2][3] = {{"4500", "412.6", "481.6"}, {"5000", "455.3", "478.3"}};
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) table->setItem(r, c, new QTableWidgetItem(cells[r][c]));
        }
        table->setMaximumHeight(90);
        grid->addWidget(table, row++, 0, 1, 3);
        grid->addWidget(pHelp, row++, 0, 1, 3);
        book->addTab(page, "Engine");
        book->addTab(new QLabel("results"), "Results");
        book->addTab(new QLabel("pro"), "Pro Results");
        book->TabControl()->SetTabMarked(2, true);
        // The window takes ownership of the book here, and through it of the pages and controls.
        window.setCentralWidget(book);
        window.resize(560, 420);
    }
};

}  // namespace

class SchemeGalleryTest : public QObject {
    Q_OBJECT

private slots:
    // The palette is read once, before the first scheme is applied, so every row starts from the
    // same system colours and not from those of the row before.
    void initTestCase() { m_system = QApplication::palette(); }
    void cleanupTestCase() { CColorSchemeStyle::ApplyToApplication(1, m_system); }

    void formInEachScheme_data() {
        QTest::addColumn<int>("scheme");
        for (int s = 0; s < kColorSchemeCount; ++s) QTest::newRow(AppColors::SchemeMenuText(s)) << s;
    }
    // The scheme is applied before the form is built, and the form is local, so each row paints a
    // new window. The picture is saved ahead of the content and colour checks, which leaves it
    // available when one of them fails.
    void formInEachScheme() {
        QFETCH(int, scheme);
        AppColors::SetHighColor();
        CColorSchemeStyle::ApplyToApplication(scheme, m_system);
        Gallery gallery;
        QVERIFY(test::ShowActive(gallery.window));
        // The reason matters: a Qt line edit selects its whole text when focus comes by Tab, and
        // the selection check below expects that. Focus also needs the active window secured just
        // above.
        gallery.pBore->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage image = gallery.window.grab().toImage();

        const QString dir = QCoreApplication::applicationDirPath() + "/scheme-shots";
        // mkpath also succeeds when the folder exists, so later rows and repeated runs pass; a
        // repeated run overwrites the pictures.
        QVERIFY(QDir().mkpath(dir));
        const QString path = QString("%1/controls-scheme-%2.png").arg(dir).arg(scheme);
        QVERIFY(image.save(path));
        qInfo("saved %s", qPrintable(path));

        // The label starts empty, so any text in it came through PromptShown.
        QVERIFY(!gallery.pHelp->text().isEmpty());
        QCOMPARE(gallery.pBore->selectedText(), gallery.pBore->text());
        // Scheme 0 gets no pixel checks; its colours are only in the picture.
        if (scheme == 0) return;
        // Four pixels in from the right edge lies well past the four short menu titles, so the
        // sample hits bare background. The bar's geometry is relative to the window, as the
        // grabbed image is.
        const QRect menu = gallery.window.menuBar()->geometry();
        QCOMPARE(QColor(image.pixel(menu.right() - 4, menu.center().y())), CColorSchemeStyle::Color(scheme, 100));
        // The centre falls between the message on the left and the progress bar on the right: in a
        // window 560 wide it is near x = 280, while the bar, at most 120 wide, begins beyond 400.
        const QRect status = gallery.window.statusBar()->geometry();
        QCOMPARE(QColor(image.pixel(status.center().x(), status.center().y())), CColorSchemeStyle::Color(scheme, 98));
    }

private:
    QPalette m_system;
};

}  // namespace kst

QTEST_MAIN(kst::SchemeGalleryTest)
#include "SchemeGalleryTest.moc"
