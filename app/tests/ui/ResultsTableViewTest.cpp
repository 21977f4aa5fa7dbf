// The results tables as drawn: the double rules that frame the headings,
// follow every fourth row and close the averages row, on paper black on
// white.

#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/ResultsTable.h"
#include "app/SimResults.h"
#include "app/ui/ResultsTableView.h"

using namespace kst;

namespace {

// A run of `n` points: RPM from 3000 in steps of 500, power 100 per point.
CSimResults RunOf(int n) {
    CSimResults results;
    for (int i = 0; i < n; ++i) {
        results.Curve(1)[i] = 3000.0f + 500.0f * static_cast<float>(i);
        results.Curve(2)[i] = 100.0f * static_cast<float>(i + 1);
    }
    results.SetCount(n);
    return results;
}

// Draws a table as the printout does and returns the image.
QImage Draw(const CResultsTable& table, const ResultsTableColors& colors) {
    const QSizeF extent = ResultsTableExtent(table, ResultsHeadingFont(), ResultsTableFont());
    QImage image(extent.toSize() + QSize(40, 40), QImage::Format_RGB32);
    image.fill(colors.background);
    QPainter painter(&image);
    DrawResultsTable(painter, table, true, ResultsHeadingFont(), ResultsTableFont(), colors);
    painter.end();
    return image;
}

// Rows of pixels in `color` over most of the table's width, counted as
// rules (a double rule is two adjacent rows: one rule).
int CountRules(const QImage& image, const QColor& color, int nLeft, int nRight) {
    int rules = 0;
    bool bPrevious = false;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = nLeft; x < nRight; ++x)
            if (image.pixelColor(x, y) == color) ++run;
        const bool bRule = run > (nRight - nLeft) * 9 / 10;
        if (bRule && !bPrevious) ++rules;
        bPrevious = bRule;
    }
    return rules;
}

}  // namespace

class ResultsTableViewTest : public QObject {
    Q_OBJECT

private slots:
    void rulesFrameHeadingsEveryFourthRowAndAverages_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("rules");
        // top, under the headings, after the last row, under the averages,
        // plus one after every fourth row that is not the last.
        QTest::newRow("one point") << 1 << 4;
        QTest::newRow("four points") << 4 << 4;
        QTest::newRow("five points") << 5 << 5;
        QTest::newRow("nine points") << 9 << 6;
        QTest::newRow("sixty-eight points") << 68 << 20;
    }
    void rulesFrameHeadingsEveryFourthRowAndAverages() {
        QFETCH(int, points);
        QFETCH(int, rules);
        const CSimResults results = RunOf(points);
        const CResultsTable table(results, ResultsTableKind::Basic, false);
        const QImage image = Draw(table, ResultsTableColors::Paper());
        const QFontMetricsF fm(ResultsTableFont());
        const int right = 20 + static_cast<int>(8 * 10 * fm.averageCharWidth());
        QCOMPARE(CountRules(image, Qt::black, 24, right - 4), rules);
    }

    void noRunDrawsTheHeadingsAlone() {
        const CSimResults results;
        const CResultsTable table(results, ResultsTableKind::Extended, false);
        const QImage image = Draw(table, ResultsTableColors::Paper());
        const QFontMetricsF fm(ResultsTableFont());
        const int right = 20 + static_cast<int>(12 * 10 * fm.averageCharWidth());
        QCOMPARE(CountRules(image, Qt::black, 24, right - 4), 2);
    }
};

QTEST_MAIN(ResultsTableViewTest)
#include "ResultsTableViewTest.moc"
