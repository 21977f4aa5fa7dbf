#pragma once
// What the document's two iterator commands do with the document's pair
// before their dialog opens and after it closes. Qt-free; the dialogs and
// the hooks that open them are in iterator/ui/IteratorTools.h. Both first
// run the document again when its results are another model's (the model
// was switched since its run): the baseline is a run of the variants' model.

namespace kst {

class CKestDoc;

// The Morvane: makes the pair when missing. A plan made for another cam
// set-up (variable timing switched, a timing method changed) resets the
// pair, after warning 201 when it holds accepted results (Cancel: false,
// the dialog does not open). When the baseline changed or nothing was
// accepted, both iterators (reset first when their units differ from the
// document's) take the document as baseline again, re-centred and
// prepared. False when the dialog must not open.
bool PrepareMorvanePair(CKestDoc& doc);

// The Tessick: warning 206 before accepted Morvane results are cleared
// (Cancel: false); then both iterators reset, attached and prepared.
bool PrepareTessickPair(CKestDoc& doc);

// After the dialog's OK: the iterator whose selected results open as new
// documents (phase two when it kept results, else phase one), or -1 when
// nothing is selected.
int IteratorToOpen(const CKestDoc& doc);

}  // namespace kst
