#pragma once
// The best results of an iterator run that the application opens as new
// engine documents, one per timer tick. The iterator side implements it; the
// application holds it weakly, so a run whose document closed in between is
// simply forgotten.

#include <QString>

namespace kst {

class CPlatformDocument;

class IBestResultSet {
public:
    static constexpr int kMaxResults = 10;

    virtual ~IBestResultSet() = default;
    // True while result `index` (0..9) is held and not yet taken.
    virtual bool HasResult(int index) const = 0;
    virtual void SetResultTaken(int index) = 0;
    // The name of the result's engine ("350 SBC.kvr").
    virtual QString EngineName(int index) const = 0;
    // Copies the result's engine into `document` (a new engine document),
    // prepares its cams, clears its results and recalculates; false when the
    // document is not an engine document.
    virtual bool CopyInto(int index, CPlatformDocument& document) = 0;
};

}  // namespace kst
