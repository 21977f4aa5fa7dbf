// The chart property sheet's lists under every colour scheme: each list and
// its pop-up is drawn, and the text must stand out from what is behind it
// ("Graph Range" once drew yellow on beige under the blue scheme).

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

#include "app/KestDoc.h"
#include "base/MessageSink.h"
#include "chart/ui/Chart2dPropSheet.h"
#include "chart/ui/Chart2dView.h"
#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

namespace {

QString ShotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

// Relative luminance and contrast ratio after the usual web formula.
double Luminance(QRgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Inside `area` of a picture of text: the commonest colour is the ground,
// the pixel farthest from it (the core of a letter) the ink.
struct Ink {
    QRgb ground = 0, ink = 0;
    double ratio = 1;
};

Ink InkOn(const QImage& img, QRect area) {
    area &= img.rect();
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[img.pixel(x, y) | 0xFF000000u];
    Ink r;
    int best = -1;
    for (const auto& [c, n] : counts)
        if (n > best) best = n, r.ground = c;
    for (const auto& [c, n] : counts)
        if (const double q = Contrast(c, r.ground); q > r.ratio) r.ratio = q, r.ink = c;
    return r;
}

QString Describe(const Ink& i) {
    return QString("%1 on %2 (%3:1)")
        .arg(QColor(i.ink).name(), QColor(i.ground).name())
        .arg(i.ratio, 0, 'f', 2);
}

// Answers every box with OK.
class OkSink : public MessageSink {
public:
    OkSink() : m_pPrevious(SetMessageSink(this)) {}
    ~OkSink() override { SetMessageSink(m_pPrevious); }
    int Show(const MessageBoxRequest&) override { return IDOK; }

private:
    MessageSink* m_pPrevious;
};

}  // namespace

class ChartSheetSchemesTest : public QObject {
    Q_OBJECT
    QPalette m_system;

private slots:
    void initTestCase() { m_system = QApplication::palette(); }
    void cleanupTestCase() { CColorSchemeStyle::ApplyToApplication(1, m_system); }

    void everyListIsReadableInEveryScheme_data() {
        QTest::addColumn<int>("scheme");
        for (int s = 0; s < kColorSchemeCount; ++s)
            QTest::newRow(AppColors::SchemeMenuText(s)) << s;
    }

    void everyListIsReadableInEveryScheme() {
        QFETCH(int, scheme);
        CColorSchemeStyle::ApplyToApplication(scheme, m_system);
        OkSink sink;
        CKestDoc doc;
        CChart2dView view(doc);
        view.resize(480, 360);
        view.OnUpdate();
        CChart2dPropSheet sheet(view, 0, 0);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        auto* tabs = sheet.findChild<QTabWidget*>();
        QVERIFY(tabs);
        // The document sets are lists only in multiple-documents mode.
        for (QRadioButton* b : sheet.findChildren<QRadioButton*>())
            if (b->text() == "Use multiple Documents") b->click();
        QStringList faults;
        int nLists = 0;
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            sheet.grab().save(ShotDir() +
                              QString("/chart-sheet-page%1-scheme%2.png").arg(page).arg(scheme));
            for (QComboBox* combo : tabs->widget(page)->findChildren<QComboBox*>()) {
                if (!combo->isVisible() || combo->count() == 0) continue;
                ++nLists;
                // The closed list: its shown entry.
                QStyleOptionComboBox opt;
                opt.initFrom(combo);
                opt.editable = combo->isEditable();
                const QRect field = combo->style()->subControlRect(
                    QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
                const Ink closed = InkOn(combo->grab().toImage(), field);
                if (!combo->isEnabled()) faults << "a list stayed greyed";
                if (closed.ratio < 4.5)
                    faults << QString("page %1 list \"%2\": %3")
                                  .arg(page)
                                  .arg(combo->currentText(), Describe(closed));
                // The pop-up: an entry that is not the highlighted one, or
                // the highlighted one of a single entry, which may be
                // drawn in the selection's colours (3:1 at least).
                combo->showPopup();
                QCoreApplication::processEvents();
                QAbstractItemView* list = combo->view();
                const int row = combo->currentIndex() == 0 && combo->count() > 1 ? 1 : 0;
                const QModelIndex other = combo->model()->index(row, 0);
                list->setCurrentIndex(combo->model()->index(combo->currentIndex(), 0));
                const double need = row == combo->currentIndex() ? 3.0 : 4.5;
                const QImage popup = list->viewport()->grab().toImage();
                if (page == 1 && combo == tabs->widget(page)->findChildren<QComboBox*>()[1])
                    list->window()->grab().save(
                        ShotDir() + QString("/chart-sheet-popup-scheme%1.png").arg(scheme));
                const Ink open = InkOn(popup, list->visualRect(other));
                if (open.ratio < need)
                    faults << QString("page %1 pop-up of \"%2\", entry \"%3\": %4")
                                  .arg(page)
                                  .arg(combo->currentText(), other.data().toString(),
                                       Describe(open));
                combo->hidePopup();
            }
        }
        QVERIFY(nLists >= 5);  // types and ranges of the axes, the zone type
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

}  // namespace kst

QTEST_MAIN(kst::ChartSheetSchemesTest)
#include "ChartSheetSchemesTest.moc"
