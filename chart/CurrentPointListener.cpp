/*
 * Keeps one process-wide list of listener pointers and passes each current-point notice to those
 * on it, in joining order; joining ignores null and repeats.
 */
#include "chart/CurrentPointListener.h"

#include <algorithm>
#include <vector>

namespace kst {

namespace {

std::vector<ICurrentPointListener*>& Listeners() {
    static std::vector<ICurrentPointListener*> listeners;  // not owned
    return listeners;
}

}  // namespace

void AddCurrentPointListener(ICurrentPointListener* pListener) {
    auto& list = Listeners();
    if (pListener && std::find(list.begin(), list.end(), pListener) == list.end())
        list.push_back(pListener);
}

void RemoveCurrentPointListener(ICurrentPointListener* pListener) {
    auto& list = Listeners();
    list.erase(std::remove(list.begin(), list.end(), pListener), list.end());
}

void NotifyCurrentPoint(const CKestDoc* pDoc, int nCrankAngle) {
    // A copy: a listener may leave (close its window) while it is told.
    const std::vector<ICurrentPointListener*> snapshot = Listeners();
    for (ICurrentPointListener* pListener : snapshot) {
        // The list is searched again before each call because an earlier listener may have taken
        // this one off; its object may be gone by then, so the copied pointer alone is not enough.
        const auto& live = Listeners();
        if (std::find(live.begin(), live.end(), pListener) != live.end())
            pListener->OnCurrentPoint(pDoc, nCrankAngle);
    }
}

int CurrentPointListenerCount() { return static_cast<int>(Listeners().size()); }

}  // namespace kst
