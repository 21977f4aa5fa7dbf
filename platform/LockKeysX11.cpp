// The lock keys' state from X11's keyboard extension (XKB): its named
// indicators "Caps Lock", "Num Lock" and "Scroll Lock". Kept apart because
// the X11 headers define names (Bool, None, KeyPress ...) that clash with Qt's.

#include <QGuiApplication>

#include "platform/LockKeyPanes.h"

// After Qt's headers: Xlib defines Bool, Status and others as macros.
// clang-format off
#include <X11/XKBlib.h>
// clang-format on

namespace kst {

std::optional<LockKeyState> ReadPlatformLockKeys() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return std::nullopt;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return std::nullopt;  // Wayland, offscreen: no state

    int nOpcode = 0, nEvent = 0, nError = 0;
    int nMajor = XkbMajorVersion, nMinor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &nOpcode, &nEvent, &nError, &nMajor, &nMinor))
        return std::nullopt;
    // Each indicator by its name; the server's keymap decides which index
    // holds it. Caps Lock and Num Lock must be there; a keymap without a
    // Scroll Lock indicator shows that pane off.
    const auto named = [display](const char* name) -> std::optional<bool> {
        const Atom atom = XInternAtom(display, name, True);
        Bool bState = False;
        if (atom == 0 || !XkbGetNamedIndicator(display, atom, nullptr, &bState, nullptr, nullptr))
            return std::nullopt;
        return bState != False;
    };
    const std::optional<bool> caps = named("Caps Lock");
    const std::optional<bool> num = named("Num Lock");
    if (!caps || !num) return std::nullopt;
    LockKeyState state;
    state.bCaps = *caps;
    state.bNum = *num;
    state.bScroll = named("Scroll Lock").value_or(false);
    return state;
}

}  // namespace kst
