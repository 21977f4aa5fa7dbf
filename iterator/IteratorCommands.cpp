/*
 * Readies the document's iterator pair for a dialog, then picks the iterator whose results open
 * afterwards. Either preparation can return false partway, and resets already made then stay.
 * doc.bBaselineChanged carries the need for a new baseline between openings until both iterators
 * are attached and prepared.
 */
#include "iterator/IteratorCommands.h"

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "iterator/Iterator.h"

namespace kst {

bool PrepareMorvanePair(CKestDoc& doc) {
    if (!doc.RunIfResultsOfAnotherModel()) return false;
    // Read before EnsureIterators fills slot 0.
    const bool bNew = doc.GetIterator(0) == nullptr;
    CIterator& one = doc.EnsureIterators(0);
    CIterator& two = doc.EnsureIterators(1);
    if (bNew || !one.HasBaseline()) doc.bBaselineChanged = true;
    if (one.PlanDiffersInCams(doc) || two.PlanDiffersInCams(doc)) {
        // Its ranges were cut to the other cam's records and limits.
        if (one.HasResults() && ShowWarningMessage(201) != IDOK) return false;
        one.Reset();
        two.Reset();
        doc.bBaselineChanged = true;
    }
    if (doc.bBaselineChanged || !one.HasResults()) {
        for (CIterator* it : {&one, &two}) {
            if (it->WorkingUnits() != doc.IsForeignUnits()) it->Reset();
        }
        for (CIterator* it : {&one, &two}) {
            if (!it->AttachBaseline(doc)) return false;
            it->SyncCentres();
            it->Prepare();
        }
        // Cleared last: when AttachBaseline fails, a set flag stays set and the next opening
        // attaches again.
        doc.bBaselineChanged = false;
    }
    return true;
}

bool PrepareTessickPair(CKestDoc& doc) {
    if (!doc.RunIfResultsOfAnotherModel()) return false;
    CIterator& one = doc.EnsureIterators(0);
    CIterator& two = doc.EnsureIterators(1);
    if (one.HasResults() && ShowWarningMessage(206) != IDOK) return false;
    for (CIterator* it : {&one, &two}) {
        it->Reset();
        if (!it->AttachBaseline(doc)) return false;
        it->Prepare();
    }
    doc.bBaselineChanged = false;
    return true;
}

int IteratorToOpen(const CKestDoc& doc) {
    const CIterator* one = doc.GetIterator(0);
    const CIterator* two = doc.GetIterator(1);
    if (!one || !two) return -1;
    const int n = two->KeptCount() > 0 ? 1 : 0;
    // With 3 results kept in phase two but none selected, this gives -1 even if phase one has a
    // selection.
    return (n == 1 ? two : one)->SelectedCount() > 0 ? n : -1;
}

}  // namespace kst
