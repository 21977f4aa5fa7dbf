/*
 * Shows the lock keys' state in three labels by polling a source. The constructor builds the
 * labels and reads once; only if that read gives a state does a timer start, and each tick repeats
 * Refresh.
 */
#include "platform/LockKeyPanes.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimerEvent>

namespace kst {

namespace {

constexpr const char* kTexts[CLockKeyPanes::kPanes] = {"CAP", "NUM", "SCRL"};

// Created on first use and empty until replaced; empty stands for the platform's reader.
LockKeySource& DefaultSource() {
    static LockKeySource source;
    return source;
}

}  // namespace

CLockKeyPanes::CLockKeyPanes(QWidget* parent)
    : CLockKeyPanes(DefaultSource() ? DefaultSource() : LockKeySource(&ReadPlatformLockKeys),
                    parent) {}

CLockKeyPanes::CLockKeyPanes(LockKeySource source, QWidget* parent)
    : QWidget(parent), m_source(std::move(source)) {
    setObjectName("LockKeyPanes");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const char* const names[kPanes] = {"CapsLockPane", "NumLockPane", "ScrollLockPane"};
    for (int i = 0; i < kPanes; ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(names[i]);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // As wide as its text, whether the key is on or off.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(kTexts[i]) + 8);
        row->addWidget(pane);
        m_apPanes[static_cast<std::size_t>(i)] = pane;
    }
    // A platform without a state never gets one: no panes and no polling.
    if (Refresh()) m_nTimer = startTimer(kRefreshMs);
}

// Panes that exist already keep the source they were built with.
LockKeySource CLockKeyPanes::SetDefaultSource(LockKeySource source) {
    LockKeySource previous = std::move(DefaultSource());
    DefaultSource() = std::move(source);
    return previous;
}

// An empty source counts as no state. If a running pane loses its state it hides but keeps its
// timer, so it returns when the state does.
bool CLockKeyPanes::Refresh() {
    const std::optional<LockKeyState> state = m_source ? m_source() : std::nullopt;
    m_bHasState = state.has_value();
    setVisible(m_bHasState);
    if (!m_bHasState) return false;
    const bool on[kPanes] = {state->bCaps, state->bNum, state->bScroll};
    for (int i = 0; i < kPanes; ++i) {
        QLabel* pane = m_apPanes[static_cast<std::size_t>(i)];
        const QString text = on[i] ? QString(kTexts[i]) : QString();
        // Most ticks change nothing, and an unchanged label need not be laid out again.
        if (pane->text() != text) pane->setText(text);
    }
    return true;
}

void CLockKeyPanes::timerEvent(QTimerEvent* event) {
    // Timers other than the polling one belong to the base class.
    if (event->timerId() != m_nTimer) {
        QWidget::timerEvent(event);
        return;
    }
    Refresh();
}

}  // namespace kst
