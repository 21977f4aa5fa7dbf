#pragma once
// How windows follow an engine document without the document knowing them:
// a view registers an observer and is told of every change with hint flags;
// a run reports its progress through a progress sink. The Qt layer adapts
// both to its widgets.

namespace kst {

class CKestDoc;

// Hint flags of CKestDoc::UpdateAllViews (0 means "everything"). A change
// is told once, with the flags of what it changed; a view repaints only
// when a flag it shows is set (or for kAll). A run's results go out with
// the update of the change that ran it (a typed value under Auto Run).
namespace DocHint {
inline constexpr unsigned kAll = 0;
inline constexpr unsigned kCompression = 1u << 0;  // the compression calculator changed values
inline constexpr unsigned kRecords = 1u << 1;      // specification records or engine flags changed
inline constexpr unsigned kResults = 1u << 2;    // the results store changed (a run, or none left)
inline constexpr unsigned kUnits = 1u << 3;      // the unit system changed
inline constexpr unsigned kRpmIndex = 1u << 4;   // the current RPM point changed
inline constexpr unsigned kEditPopup = 1u << 5;  // an open record-edit pop-up must refresh
inline constexpr unsigned kClosing = 1u << 6;    // the document is being destroyed
}  // namespace DocHint

class CDocObserver {
public:
    virtual ~CDocObserver() = default;
    virtual void OnDocumentUpdate(CKestDoc& doc, unsigned nHint) = 0;
};

// The progress display of a run: created with a title and a range of 100,
// moved once per RPM point, destroyed at the end of the run.
class CRunProgress {
public:
    virtual ~CRunProgress() = default;
    virtual void Begin(const char* pszTitle, int nRange) = 0;
    virtual void SetPosition(int nPercent) = 0;
    virtual void End() = 0;
};

}  // namespace kst
