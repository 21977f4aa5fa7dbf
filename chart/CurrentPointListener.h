#pragma once
// The current point of an engine document's results (its RPM point and
// crank angle) is picked on a chart and shown by other windows: the
// crank-angle data window and the three-dimensional engine display. They
// join this one listener list; a chart that moves the point calls
// NotifyCurrentPoint once, and every window listening repaints.
//
// User-interface thread only. Listeners are not owned; a listener removes
// itself before it is destroyed. A listener may remove itself (or add
// another) while it is being told; the change counts from the next notice.

namespace kst {

class CKestDoc;

class ICurrentPointListener {
public:
    virtual ~ICurrentPointListener() = default;
    // The document's current crank angle (0 to 719 degrees) or RPM point
    // changed; pDoc is the document whose chart moved the point (null when
    // no document is known). The listener stores the angle and repaints.
    virtual void OnCurrentPoint(const CKestDoc* pDoc, int nCrankAngle) = 0;
};

void AddCurrentPointListener(ICurrentPointListener* pListener);
void RemoveCurrentPointListener(ICurrentPointListener* pListener);
// Tells every listener, in the order they joined.
void NotifyCurrentPoint(const CKestDoc* pDoc, int nCrankAngle);
// Listeners now joined (tests and the windows' "is it open" checks).
int CurrentPointListenerCount();

}  // namespace kst
