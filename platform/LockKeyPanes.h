#pragma once
// The status bar's lock-key panes: "CAP", "NUM" and "SCRL" while Caps Lock,
// Num Lock and Scroll Lock are on, blank while off. The state comes from a
// source: on X11 the keyboard extension's indicators; a platform that gives
// no state (Wayland, the offscreen platform) has none, and the panes are then
// left out of the bar.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;

namespace kst {

struct LockKeyState {
    bool bCaps = false;
    bool bNum = false;
    bool bScroll = false;
};

// The lock keys' state now, or nothing where the platform gives none.
using LockKeySource = std::function<std::optional<LockKeyState>()>;

// X11's keyboard extension when the application runs on X11; elsewhere a
// source that gives nothing.
std::optional<LockKeyState> ReadPlatformLockKeys();

class CLockKeyPanes : public QWidget {
    Q_OBJECT
public:
    enum Pane { kCaps, kNum, kScroll, kPanes };
    static constexpr int kRefreshMs = 250;

    // The default source: ReadPlatformLockKeys unless replaced.
    explicit CLockKeyPanes(QWidget* parent = nullptr);
    CLockKeyPanes(LockKeySource source, QWidget* parent);

    // Replaces the source new panes take (tests inject a state); an empty
    // source restores the platform's. Returns the source installed before.
    static LockKeySource SetDefaultSource(LockKeySource source);

    // Reads the source and shows its state; false (and the panes hidden)
    // when it gives none.
    bool Refresh();
    bool HasState() const { return m_bHasState; }
    QLabel* PaneLabel(Pane pane) const { return m_apPanes[static_cast<std::size_t>(pane)]; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    LockKeySource m_source;
    std::array<QLabel*, kPanes> m_apPanes{};
    bool m_bHasState = false;
    int m_nTimer = 0;
};

}  // namespace kst
