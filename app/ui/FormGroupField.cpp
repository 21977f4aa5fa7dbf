#include "app/ui/FormGroupField.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <string>

#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/DialogControls.h"
#include "controls/ui/EditFloatPt.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/SimSpec.h"

namespace kst {

namespace {

bool IsNumber(const CSimSpec* spec) {
    return dynamic_cast<const CFloatPtSpec*>(spec) != nullptr ||
           dynamic_cast<const CIntegerSpec*>(spec) != nullptr;
}

}  // namespace

CFormGroupField::CFormGroupField(int nId, Resolver resolver, std::uint16_t nRefusalMessage,
                                 bool bUnits, QWidget* parent)
    : CPopUpStatic(parent),
      m_nId(nId),
      m_resolver(std::move(resolver)),
      m_nRefusalMessage(nRefusalMessage),
      m_bUnits(bUnits),
      m_pEdit(nullptr),
      m_pUnits(new QLabel(this)),
      m_pButton(new QToolButton(this)) {
    setObjectName(QStringLiteral("field%1").arg(nId));
    if (IsNumber(Record())) {
        m_pNumber = new CEditFloatPt(this);
        m_pEdit = m_pNumber;
        connect(m_pNumber, &CEditFloatPt::ValueCommitted, this, &CFormGroupField::ReportEdited);
        connect(m_pNumber, &CEditFloatPt::PromptShown, this, &CFormGroupField::PromptChanged);
    } else {
        m_pEdit = new QLineEdit(this);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_pEdit, 1);
    layout->addWidget(m_pUnits);
    layout->addWidget(m_pButton);
    m_pEdit->setObjectName(QStringLiteral("edit%1").arg(nId));
    m_pEdit->installEventFilter(this);
    m_pUnits->setObjectName(QStringLiteral("units%1").arg(nId));
    m_pUnits->setMinimumWidth(m_pUnits->fontMetrics().horizontalAdvance(QStringLiteral("inHg")));
    m_pButton->setText(QStringLiteral("\u25BE"));
    m_pButton->setPopupMode(QToolButton::InstantPopup);
    m_pButton->setFocusPolicy(Qt::NoFocus);
    m_pButton->setVisible(false);
    // The edit takes the focus for the field; the field itself is no stop
    // of the Tab order.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_pEdit);
    m_pEdit->setAutoFillBackground(false);
    SetColors(kColors);
    ApplyMode();
    Refresh();
}

QSize CFormGroupField::sizeHint() const { return QWidget::sizeHint(); }
QSize CFormGroupField::minimumSizeHint() const { return QWidget::minimumSizeHint(); }

bool CFormGroupField::MayTakeHoverFocus() const {
    if (m_bDetached || !CPopUpStatic::MayTakeHoverFocus()) return false;
    // Taking the focus would end another field's unfinished entry.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
        if (const auto* field = qobject_cast<const CFormGroupField*>(w))
            return !field->IsBeingTyped();
    return true;
}

void CFormGroupField::ColorsChanged() {
    // The edit paints no background: the field's colour is behind it. Its
    // text takes the field's text colour.
    QPalette pal = m_pEdit->palette();
    pal.setBrush(QPalette::Base, Qt::transparent);
    const QColor text = CColorSchemeStyle::Color(CurrentTextNumber());
    pal.setColor(QPalette::Active, QPalette::Text, text);
    pal.setColor(QPalette::Inactive, QPalette::Text, text);
    pal.setColor(QPalette::Disabled, QPalette::Text,
                 CColorSchemeStyle::Color(GetColorNumber(DisabledText)));
    m_pEdit->setPalette(pal);
}

void CFormGroupField::changeEvent(QEvent* event) {
    CPopUpStatic::changeEvent(event);
    // Another scheme: the same numbers, other colours.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        ColorsChanged();
}

CFormGroupField::~CFormGroupField() { Detach(); }

void CFormGroupField::Detach() {
    if (m_bDetached) return;
    m_bDetached = true;
    m_pEdit->removeEventFilter(this);
    if (m_pNumber) {
        m_pNumber->disconnect(this);
        m_pNumber->Bind(nullptr);
    }
    // Only the field's own signals: a bare disconnect() would also cut the
    // destroyed() link the style-sheet machinery keeps to every widget it
    // polished, and the next application-wide sheet would read a dead field.
    disconnect(this, &CFormGroupField::ValueEdited, nullptr, nullptr);
    disconnect(this, &CFormGroupField::PromptChanged, nullptr, nullptr);
    disconnect(this, &CFormGroupField::CommandChosen, nullptr, nullptr);
}

void CFormGroupField::SetMode(int nMode) {
    if (nMode == m_nMode) return;
    m_nMode = nMode;
    ApplyMode();
}

void CFormGroupField::ApplyMode() {
    const bool bTyped = m_nMode == FieldMode::kTypeOrPick;
    m_pEdit->setReadOnly(!bTyped);
    m_pEdit->setFocusPolicy(m_nMode == FieldMode::kDisplay ? Qt::NoFocus : Qt::StrongFocus);
    m_pButton->setVisible(m_pMenu != nullptr && m_nMode != FieldMode::kDisplay);
}

void CFormGroupField::SetPopup(QMenu* pMenu) {
    delete m_pMenu;
    m_pMenu = pMenu;
    if (m_pMenu) {
        m_pMenu->setParent(this, m_pMenu->windowFlags());
        m_pButton->setMenu(m_pMenu);
        connect(m_pMenu, &QMenu::triggered, this, [this](QAction* action) {
            const int nId = action->data().toInt();
            if (nId > 0 && !m_bDetached) emit CommandChosen(nId);
        });
    }
    ApplyMode();
}

QString CFormGroupField::UnitText() const {
    if (!m_bUnits) return {};
    const CSimSpec* spec = Record();
    if (const auto* f = dynamic_cast<const CFloatPtSpec*>(spec))
        return QString::fromUtf8(f->GetUnitsText());
    // Other kinds carry their unit, if any, in their text with units.
    std::string plain, withUnits;
    spec->GetString(plain);
    spec->GetStringWithUnits(withUnits);
    if (withUnits.size() > plain.size() && withUnits.compare(0, plain.size(), plain) == 0)
        return QString::fromStdString(withUnits.substr(plain.size())).trimmed();
    return {};
}

bool CFormGroupField::IsBeingTyped() const { return m_pEdit->hasFocus() && m_pEdit->isModified(); }

void CFormGroupField::Refresh(const QString& override) {
    if (m_bDetached) return;
    CSimSpec* spec = Record();
    if (!override.isEmpty()) {
        m_pEdit->setText(override);
        m_pUnits->clear();
    } else if (m_pNumber) {
        // The camshaft values follow the displayed lobe: rebind on a change.
        if (m_pNumber->BoundSpec() != spec) m_pNumber->Bind(spec, m_nRefusalMessage);
        else m_pNumber->ShowSpecValue();
        m_pUnits->setText(UnitText());
    } else {
        SetControlTextFromSpec(*m_pEdit, *spec);
        m_pUnits->setText(UnitText());
    }
    m_pEdit->setModified(false);
    m_pEdit->setCursorPosition(0);
}

QString CFormGroupField::DisplayText() const {
    const QString value = m_pEdit->text();
    const QString unit = m_pUnits->text();
    return value.isEmpty() || unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

void CFormGroupField::CommitName() {
    if (m_nMode != FieldMode::kTypeOrPick || !m_pEdit->isModified()) return;
    CSimSpec* spec = Record();
    const std::string text = m_pEdit->text().trimmed().toStdString();
    // An emptied name is no entry: the record's own name comes back.
    if (text.empty() || !spec->SetFromString(text.c_str(), true) || (m_guard && !m_guard(*spec))) {
        Refresh();
        return;
    }
    spec->SetFromString(text.c_str(), false);
    Refresh();
    ReportEdited();
}

void CFormGroupField::ReportEdited() {
    // The form's rules may show messages and rebuild fields: let the focus
    // move that committed the value finish first.
    QPointer<CFormGroupField> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->m_bDetached) emit self->ValueEdited(self->m_nId);
    });
}

void CFormGroupField::OpenPopupFromKeyboard() {
    // The first item is made current so the arrow keys start from it, as
    // in a list opened from the keyboard.
    QPointer<QMenu> menu(m_pMenu);
    QTimer::singleShot(0, m_pMenu, [menu] {
        if (!menu || !menu->isVisible() || menu->activeAction()) return;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
                menu->setActiveAction(action);
                break;
            }
        }
    });
    m_pButton->showMenu();  // modal until an item is chosen or the menu closes
}

bool CFormGroupField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pEdit || m_bDetached) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            FocusGained();
            if (!m_pNumber) {
                std::string prompt;
                Record()->GetPrompt(prompt);
                emit PromptChanged(QString::fromStdString(prompt));
                QPointer<QLineEdit> edit(m_pEdit);
                QTimer::singleShot(0, m_pEdit, [edit] {
                    if (edit && edit->hasFocus()) edit->selectAll();
                });
            }
            break;
        case QEvent::FocusOut: {
            FocusLost();
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
            if (!m_pNumber) {
                CommitName();
            } else if (m_pEdit->isModified() && m_guard) {
                // A value the record takes may still need the user's leave
                // (it drops the compression calculator's figures); without
                // it the record's value comes back and nothing is stored.
                std::string text;
                CSimSpec* spec = Record();
                if (GetControlText(*m_pEdit, text) && spec->SetFromString(text.c_str(), true) &&
                    !m_guard(*spec))
                    Refresh();
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Alt+Down and F4 open the value's pop-up, as they open a combo
            // box's list; the menu is then walked with the arrow keys.
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            const bool bOpenKey = (key->key() == Qt::Key_Down && (modifiers & Qt::AltModifier)) ||
                                  (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
            if (bOpenKey && m_pMenu && m_pButton->isVisible() && m_pButton->isEnabled()) {
                OpenPopupFromKeyboard();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                Refresh();
                m_pEdit->selectAll();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                m_nMode == FieldMode::kTypeOrPick) {
                // Return ends the entry as Tab does: leaving the edit stores
                // or refuses the value, and the next field takes the focus.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(m_pEdit, &tab);
                return true;
            }
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kst
