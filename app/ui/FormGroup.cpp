/*
 * Lays out, paints and steers the focus of one framed group of the form. Fields and wide widgets
 * are appended row by row through a shared row and column cursor, so the order of the Add calls is
 * the order on screen. The highlight flag drives the look: the mouse entering or leaving sets it,
 * and text, fields, lamp, separators and panel then take their colours from it. Tab requests from
 * the fields are caught here so that the focus cycles inside the group.
 */
#include "app/ui/FormGroup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/FormGroupField.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/LightBar.h"

namespace kst {

namespace {

// Colours of the scheme table used by the form's groups.
constexpr int kCaptionTextHighlighted = 2;
constexpr int kCaptionText = 3;
constexpr int kFillHighlighted = 4;
constexpr int kFill = 5;
constexpr int kOutline = 6;
constexpr int kLightWidth = 8;

// Both the height measurement and the painting use this font, so the tab always fits the text
// drawn in it.
QFont CaptionFont() {
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(11);
    font.setWeight(QFont::Black);
    return font;
}

QColor SchemeColor(int n, const QColor& fallback) {
    const QColor c = CColorSchemeStyle::Color(n);
    return c.isValid() ? c : fallback;
}

}  // namespace

CFormSeparator::CFormSeparator(QWidget* parent) : QWidget(parent) {
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CFormSeparator::paintEvent(QPaintEvent*) {
    // The highlight is read from the direct parent; inside any other widget the line keeps its
    // unlit colours.
    const auto* group = qobject_cast<const CFormGroup*>(parentWidget());
    const bool bLit = group != nullptr && group->IsHighlighted();
    QPainter painter(this);
    // With the fixed height of 4 this gives y = 1, so the two lines fall on pixel rows 1 and 2.
    const int y = height() / 2 - 1;
    painter.setPen(SchemeColor(bLit ? 21 : 22, Qt::darkGray));
    painter.drawLine(0, y, width() - 1, y);
    painter.setPen(SchemeColor(bLit ? 19 : 20, Qt::white));
    painter.drawLine(0, y + 1, width() - 1, y + 1);
}

// Static because the printout uses it too, to start a group's frame half this height below its
// top.
int CFormGroup::CaptionHeight() { return QFontMetrics(CaptionFont()).height() + 4; }

CFormGroup::CFormGroup(int nId, const QString& caption, bool bLight, QWidget* parent)
    : QWidget(parent),
      m_nId(nId),
      m_strCaption(caption),
      m_pLight(bLight ? new CLightBar(this) : nullptr),
      m_pGrid(new QGridLayout(this)) {
    setObjectName(QStringLiteral("group%1").arg(nId));
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::ClickFocus);  // the group box takes the focus, Tab passes it by
    // The lamp covers x = 2 to 10 and is not in the grid, so the left margin of 8 + 8 = 16 keeps
    // the labels clear of it. The top margin does the same for the caption tab.
    m_pGrid->setContentsMargins(kLightWidth + 8, CaptionHeight() + 4, 8, 8);
    m_pGrid->setHorizontalSpacing(6);
    m_pGrid->setVerticalSpacing(3);
    // Grid columns 0 and 2 hold labels, 1 and 3 fields; the fields share the spare width.
    m_pGrid->setColumnStretch(1, 1);
    m_pGrid->setColumnStretch(3, 1);
    ApplyTextColors();
}

void CFormGroup::AddField(const QString& label, CFormGroupField* field) {
    auto* pLabel = new QLabel(label, this);
    pLabel->setObjectName(QStringLiteral("label%1").arg(field->Id()));
    pLabel->setWordWrap(true);
    pLabel->setBuddy(field->Edit());
    field->setParent(this);
    // Each value column spans two grid columns: the second field of a row has m_nColumn 1, so its
    // label goes to column 2 and the field to column 3. The third field starts the next row.
    m_pGrid->addWidget(pLabel, m_nRow, m_nColumn * 2);
    m_pGrid->addWidget(field, m_nRow, m_nColumn * 2 + 1);
    m_fields.push_back(field);
    m_labels.push_back(pLabel);
    if (++m_nColumn == 2) {
        m_nColumn = 0;
        ++m_nRow;
    }
}

void CFormGroup::AddWide(QWidget* widget) {
    // A row with one field is closed first, leaving its right half empty, so the widget never
    // overlaps it.
    if (m_nColumn != 0) {
        m_nColumn = 0;
        ++m_nRow;
    }
    widget->setParent(this);
    m_pGrid->addWidget(widget, m_nRow++, 0, 1, 4);
}

void CFormGroup::AddSeparator() {
    auto* line = new CFormSeparator(this);
    // The row is read before AddWide may step past a half-filled one, so the name can be one row
    // behind the line's place. Names still differ, because each wide widget advances the row.
    line->setObjectName(QStringLiteral("separator%1_%2").arg(m_nId).arg(m_nRow));
    AddWide(line);
}

QLabel* CFormGroup::LabelOf(const CFormGroupField* field) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i] == field) return m_labels[i];
    return nullptr;
}

// Call this after AddField and at most once per field: it moves the label out of the grid, where a
// second call would look for it.
QLabel* CFormGroup::AddNote(CFormGroupField* field) {
    // The note follows the field's label on the same line.
    QLabel* label = LabelOf(field);
    auto* note = new QLabel(QStringLiteral(" "), this);
    note->setObjectName(QStringLiteral("note%1").arg(field->Id()));
    if (label) {
        const int index = m_pGrid->indexOf(label);
        int row = 0, col = 0, rs = 0, cs = 0;
        m_pGrid->getItemPosition(index, &row, &col, &rs, &cs);
        auto* box = new QWidget(this);
        auto* lay = new QHBoxLayout(box);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(2);
        // The cell's position must be read before this removal; the box then takes the same cell.
        // LabelOf still finds the label, as it searches m_labels and not the grid.
        m_pGrid->removeWidget(label);
        label->setParent(box);
        note->setParent(box);
        lay->addWidget(label, 1);
        lay->addWidget(note);
        m_pGrid->addWidget(box, row, col);
    }
    return note;
}

void CFormGroup::SetComplete(bool bComplete) {
    // Stored before the lamp check so that IsComplete also answers for a group without a lamp.
    m_bComplete = bComplete;
    if (m_pLight == nullptr) return;
    if (bComplete) m_pLight->SetOn();  // the lamp repaints only on a change
    else m_pLight->SetOff();
}

void CFormGroup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The lamp runs down the group's left edge, below the caption tab.
    const int ch = CaptionHeight();
    // The maximum keeps the height positive while the group is shorter than its caption.
    if (m_pLight) m_pLight->setGeometry(2, ch + 2, kLightWidth, std::max(1, height() - ch - 4));
}

void CFormGroup::SetHighlighted(bool bOn) {
    if (bOn == m_bHighlighted) return;
    // Set before the recolouring below, which picks its colours by this flag, as do the separators
    // when they repaint.
    m_bHighlighted = bOn;
    ApplyTextColors();
    // The fields take the highlighted group's colours.
    for (CFormGroupField* field : m_fields) field->SetAlternate(bOn);
    if (m_pLight) {
        if (bOn) m_pLight->SetHighlighted();
        else m_pLight->ClearHighlighted();
    }
    for (CFormSeparator* line : findChildren<CFormSeparator*>(Qt::FindDirectChildrenOnly))
        line->update();
    update();
}

void CFormGroup::MarkWaveAction(QWidget* widget) {
    // The pointer is kept and used at each highlight change, so the widget must live as long as
    // the group.
    m_waveAction.push_back(widget);
    ApplyTextColors();
}

void CFormGroup::ApplyTextColors() {
    // Labels and buttons: colour 8 (7 highlighted), the wave-action ones 24
    // (23); the fields' edits keep their own colours.
    const QColor fallback = QApplication::palette().color(QPalette::WindowText);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, SchemeColor(m_bHighlighted ? 7 : 8, fallback));
    // Children without a text colour of their own inherit this one; the wave-action widgets get
    // theirs set explicitly afterwards, which overrides it.
    setPalette(pal);
    for (QWidget* widget : m_waveAction) {
        QPalette own = widget->palette();
        own.setColor(QPalette::WindowText, SchemeColor(m_bHighlighted ? 23 : 24, fallback));
        widget->setPalette(own);
    }
}

void CFormGroup::enterEvent(QEnterEvent*) {
    SetHighlighted(true);
    // The focus follows the mouse to the group box, unless it is in a field
    // whose entry is not finished (leaving would store or refuse it).
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == this || isAncestorOf(focus) || !isActiveWindow())) return;
    // The focus usually sits in a field's inner edit, so the search climbs the parents to reach
    // the field itself.
    for (QWidget* w = focus; w != nullptr; w = w->parentWidget())
        if (const auto* field = qobject_cast<const CFormGroupField*>(w);
            field && field->IsBeingTyped())
            return;
    setFocus(Qt::MouseFocusReason);
}

// Moving onto a child sends the group no leave event, so it stays lit while the mouse is over its
// fields. The focus is not given back.
void CFormGroup::leaveEvent(QEvent*) { SetHighlighted(false); }

void CFormGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont font = CaptionFont();
    const QFontMetrics fm(font);
    const int ch = CaptionHeight();
    const int cw = fm.horizontalAdvance(m_strCaption) + 2 * kLightWidth + 20;
    // Width of the tab's slanted end: a caption height of 24 gives 42 pixels.
    const qreal slope = ch * 1.75;
    // The half-pixel offset centres the one-pixel side lines on whole pixels, which keeps them
    // sharp under antialiasing.
    const QRectF body(0.5, ch, width() - 1.0, height() - ch - 1.0);

    // Tab-shaped panel: the body with a caption tab at the top left whose
    // right end slopes down to the body.
    QPainterPath path;
    path.moveTo(body.left(), body.bottom());
    path.lineTo(body.left(), 0.5);
    path.lineTo(cw, 0.5);
    path.lineTo(cw + slope, body.top());
    path.lineTo(body.right(), body.top());
    path.lineTo(body.right(), body.bottom());
    path.closeSubpath();
    const QColor base = QApplication::palette().color(QPalette::Base);
    painter.fillPath(path, SchemeColor(m_bHighlighted ? kFillHighlighted : kFill, base));
    painter.setPen(QPen(SchemeColor(kOutline, Qt::darkGray), 1.0));
    painter.drawPath(path);

    painter.setFont(font);
    painter.setPen(SchemeColor(m_bHighlighted ? kCaptionTextHighlighted : kCaptionText, Qt::black));
    painter.drawText(QRect(15, 2, cw, ch), Qt::AlignLeft | Qt::AlignVCenter, m_strCaption);
}

// Display-only fields have an edit with Qt::NoFocus and are skipped, as are disabled and hidden
// ones.
CFormGroupField* CFormGroup::FirstFocusable() const {
    for (CFormGroupField* f : m_fields)
        if (f->isEnabled() && f->isVisible() && f->Edit()->focusPolicy() != Qt::NoFocus) return f;
    return nullptr;
}

CFormGroupField* CFormGroup::LastFocusable() const {
    // 0 stands for no fixed end, whether the resolver is missing or returns it.
    const int nLast = m_lastId ? m_lastId() : 0;
    CFormGroupField* last = nullptr;
    for (CFormGroupField* f : m_fields) {
        if (f->isEnabled() && f->isVisible() && f->Edit()->focusPolicy() != Qt::NoFocus) last = f;
        // If the named field cannot take the focus, the nearest one before it serves: with fields
        // 1 to 4, end 3 and field 3 disabled, field 2 is returned. With none before it, the search
        // runs on to the last focusable field.
        if (nLast != 0 && f->Id() == nLast && last != nullptr) return last;
    }
    return last;
}

// Qt passes a Tab request from the focused edit up through its parents, so the group can answer
// before the window's own order applies. Just the two ends of the cycle are handled here; other
// moves go to the default.
bool CFormGroup::focusNextPrevChild(bool bNext) {
    QWidget* focus = QApplication::focusWidget();
    CFormGroupField* first = FirstFocusable();
    CFormGroupField* last = LastFocusable();
    if (first && last && focus) {
        CFormGroupField* target = nullptr;
        if (bNext && focus == last->Edit()) target = first;
        if (!bNext && focus == first->Edit()) target = last;
        if (target != nullptr) {
            const Qt::FocusReason reason = bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason;
            // A group of one field wraps onto itself: leaving the edit is
            // what stores or refuses its entry, so leave it and come back.
            if (target->Edit() == focus) focus->clearFocus();
            target->Edit()->setFocus(reason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(bNext);
}

}  // namespace kst
