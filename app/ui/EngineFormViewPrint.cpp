#include "app/ui/EngineFormViewPrint.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "app/KestDoc.h"
#include "app/ui/CompressorLamp.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/FormGroup.h"
#include "app/ui/FormGroupField.h"
#include "app/ui/ResultsTableView.h"
#include "base/ErrCode.h"
#include "calc/ui/CylHeadFlowPrint.h"
#include "chart/ChartSlots.h"
#include "chart/ui/Chart2dView.h"

namespace kst {

namespace {

// 64 logical units per printed inch: two thirds of a 96-dpi screen's pixels.
constexpr qreal kUnitsPerInch = 64.0;
constexpr qreal kHeaderHeight = 24.0;  // logical units above the page's content
// Groups 0..5 (Simulation to Fuel) on the first page, 6..8 on the second.
constexpr int kFirstLowerGroup = 6;

QFont PrintFont() {
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(9);  // 10 points in units of 1/64 inch
    return font;
}

QFont PrintCaptionFont() {
    QFont font = PrintFont();
    font.setPixelSize(10);
    font.setWeight(QFont::Black);
    return font;
}

void WrappedText(QPainter& painter, const QRectF& rect, const QString& text) {
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

}  // namespace

QString CEngineFormPrint::DocumentName() const {
    return QString::fromStdString(m_view.Doc().GetTitle());
}

int CEngineFormPrint::PageCount(const QPrinter&) { return kPageCount; }

QString CEngineFormPrint::CentreText() {
    return QStringLiteral("Kestrune") + QStringLiteral("  Version ") +
           QString::fromUtf8(kProgramVersion.data(), static_cast<int>(kProgramVersion.size()));
}

QString CEngineFormPrint::PageText(int page) {
    return QString::asprintf(" Page %d of %d", page + 1, kPageCount);
}

void CEngineFormPrint::PaintHeader(QPainter& painter, int page, const QRectF& area) const {
    painter.setFont(PrintFont());
    painter.setPen(Qt::black);
    const QRectF line(area.left(), area.top(), area.width(), kHeaderHeight);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, DocumentName());
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, CentreText());
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop, PageText(page));
}

void CEngineFormPrint::EnsureLaidOut() const {
    // The pages print the form as it is laid out on screen. A form never
    // shown (printing from the command line) has no layout yet: render it
    // once off screen, which lays out every group at the form's own size.
    QWidget* form = m_view.FormWidget();
    if (form->isVisible()) return;
    form->adjustSize();
    (void)form->grab(QRect(0, 0, 1, 1));
}

bool CEngineFormPrint::PaintPage(QPainter& painter, int page, const QRectF& pageRect) {
    if (page <= 1) EnsureLaidOut();
    const qreal dpi = painter.device()->logicalDpiX();
    qreal scale = dpi / kUnitsPerInch;
    const QPointF origin = HalfInchOrigin(painter);
    const QSizeF room(pageRect.width() - origin.x(), pageRect.height() - origin.y());
    const QWidget* form = m_view.FormWidget();
    const qreal formWidth = form->width() > 0 ? form->width() : 600.0;
    // Narrow the mapping when the form is wider than the page.
    if (page <= 1 && formWidth * scale > room.width()) scale = room.width() / formWidth;
    painter.translate(origin);
    painter.scale(scale, scale);
    const QRectF area(0, 0, room.width() / scale, room.height() / scale);
    PaintHeader(painter, page, area);
    painter.translate(0, kHeaderHeight);
    const QRectF body(0, 0, area.width(), area.height() - kHeaderHeight);

    const int nGroups = static_cast<int>(m_view.Groups().size());
    switch (page) {
        case 0: PaintFormGroups(painter, 0, kFirstLowerGroup - 1, body); return true;
        case 1: PaintFormGroups(painter, kFirstLowerGroup, nGroups - 1, body); return true;
        case 2:
            painter.setFont(PrintFont());
            PrintCylHeadFlowPage(painter, m_view.Doc().headFlow);
            return true;
        case 3:
            CResultsTablePrint(m_view.Doc(), ResultsTableKind::Basic)
                .PaintMapped(painter, body.size());
            return true;
        case 4: {
            painter.scale(0.75, 0.75);
            CResultsTablePrint(m_view.Doc(), ResultsTableKind::Extended)
                .PaintMapped(painter, body.size() / 0.75);
            return true;
        }
        default: break;
    }
    if (page >= kFirstChartPage && page < kPageCount) {
        // The chart is a square: the page less its unprintable margins and an
        // inch each side, the shorter side; the header and origin stay.
        auto* view =
            dynamic_cast<CChart2dView*>(ChartSlotView(m_view.Doc(), page - kFirstChartPage));
        if (!view) return true;  // a document without its charts prints the header only
        const auto* printer = dynamic_cast<const QPrinter*>(painter.device());
        double side = printer ? CChart2dView::PrintSide(*printer, kUnitsPerInch)
                              : std::min(body.width(), body.height());
        side = std::min({side, body.width(), body.height()});
        painter.setFont(PrintFont());
        view->PrintChart(painter, side);
        return true;
    }
    return false;
}

void CEngineFormPrint::PaintFormGroups(QPainter& painter, int nFirst, int nLast,
                                       const QRectF& area) const {
    const std::vector<CFormGroup*>& groups = m_view.Groups();
    if (nFirst > nLast || nFirst >= static_cast<int>(groups.size())) return;
    const QWidget* form = m_view.FormWidget();
    // The page starts at its first group: the lower groups move up.
    const qreal top = groups[nFirst]->geometry().top();
    // Shrink the page's groups to its height when the form is taller.
    const qreal bottom = groups[nLast]->geometry().bottom() - top;
    painter.save();
    if (bottom > area.height() && bottom > 0) {
        const qreal fit = area.height() / bottom;
        painter.scale(fit, fit);
    }
    painter.translate(0, -top);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    for (int i = nFirst; i <= nLast; ++i) {
        const CFormGroup* group = groups[i];
        const QRectF box = group->geometry();
        // Group box: caption above its rectangle.
        painter.setPen(pen);
        painter.drawRect(box.adjusted(0, CFormGroup::CaptionHeight() / 2.0, 0, 0));
        painter.setFont(PrintCaptionFont());
        painter.fillRect(QRectF(box.left() + 10, box.top(), 8 * group->Caption().size() + 10, 14),
                         Qt::white);
        painter.drawText(QRectF(box.left() + 14, box.top(), box.width(), 16),
                         Qt::AlignLeft | Qt::AlignTop, group->Caption());
        painter.setFont(PrintFont());
        for (const QWidget* child : group->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(form)) continue;
            // A field prints as one text: its own parts (edit, unit) are not printed apart.
            if (qobject_cast<const CFormGroupField*>(child->parentWidget())) continue;
            // A compressor indicator prints as its caption and state words.
            if (qobject_cast<const CCompressorLamp*>(child->parentWidget())) continue;
            const QRectF r(child->mapTo(form, QPoint(0, 0)), QSizeF(child->size()));
            if (const auto* lamp = qobject_cast<const CCompressorLamp*>(child)) {
                WrappedText(painter, r, lamp->PrintText());
            } else if (qobject_cast<const CFormSeparator*>(child)) {
                painter.setPen(pen);
                painter.drawLine(QPointF(r.left(), r.center().y()),
                                 QPointF(r.right(), r.center().y()));
            } else if (const auto* label = qobject_cast<const QLabel*>(child)) {
                WrappedText(painter, r, label->text().trimmed());
            } else if (const auto* field = qobject_cast<const CFormGroupField*>(child)) {
                WrappedText(painter, r.adjusted(2, 2, 0, 0), field->DisplayText());
            } else if (const auto* notes = qobject_cast<const QPlainTextEdit*>(child)) {
                WrappedText(painter, r.adjusted(2, 2, 0, 0), notes->toPlainText());
            } else if (qobject_cast<const QRadioButton*>(child) ||
                       qobject_cast<const QCheckBox*>(child)) {
                const auto* button = static_cast<const QAbstractButton*>(child);
                WrappedText(painter, r,
                            (button->isChecked() ? QStringLiteral("X ") : QStringLiteral("_ ")) +
                                button->text());
            }
            // Push buttons are not printed.
        }
    }
    painter.restore();
}

}  // namespace kst
