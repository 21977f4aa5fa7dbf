// The property sheet that lives inside a dialog: placed once, every page
// activated once before the selected page comes back.

#include <QDialog>
#include <QLabel>
#include <QTest>

#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/EmbeddedPropSheet.h"

using namespace kst;

// Checks that a property sheet is placed in a dialog once and refuses when it has no page, no
// dialog, an empty rectangle or a place already. The refusals come before the successful call,
// which shows that a failed attempt does not use up the one placement.
class EmbeddedPropSheetTest : public QObject {
    Q_OBJECT
private slots:
    void placesOnceAndVisitsEveryPage() {
        QDialog dialog;
        auto* sheet = new CEmbeddedPropSheet(nullptr, 1);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Embedded Prop Sheet"));
        QCOMPARE(sheet->palette().color(QPalette::Window), CColorSchemeStyle::Color(53));
        QVERIFY(!sheet->CreateInDialog(&dialog, QRect(0, 0, 200, 100)));  // no page yet
        for (const char* name : {"A", "B", "C"}) sheet->addTab(new QLabel(name), name);
        QList<int> visited;
        // Connected after the pages are added, so it records changes made from here on. Page 2 is
        // not the selected one, so finding it proves that the visit took place.
        connect(sheet, &QTabWidget::currentChanged, [&](int i) { visited << i; });
        QVERIFY(!sheet->CreateInDialog(nullptr, QRect(0, 0, 200, 100)));
        QVERIFY(!sheet->CreateInDialog(&dialog, QRect()));
        QVERIFY(sheet->CreateInDialog(&dialog, QRect(10, 20, 300, 200)));
        QCOMPARE(sheet->parentWidget(), &dialog);
        QCOMPARE(sheet->geometry(), QRect(10, 20, 300, 200));
        QCOMPARE(sheet->currentIndex(), 1);
        QVERIFY(visited.contains(2));
        QVERIFY(!sheet->CreateInDialog(&dialog, QRect(10, 20, 300, 200)));  // once
    }
};

QTEST_MAIN(EmbeddedPropSheetTest)
#include "EmbeddedPropSheetTest.moc"
