#pragma once
// The document's two iterator commands as tools: "&Morvane(TM) Testing..."
// (33545) and "&Tessick(TM) Testing..." (33546). The document has checked
// the model (117), the engine and its horsepower points (62) and made the
// pair; these prepare the pair, run the dialog modally with the document's
// runs quiet, and on OK hand the selected results to the application,
// which opens them one per tick.

#include <QWidget>

namespace kst {

class CKestDoc;

void InstallIteratorTools();

// The commands one by one; false: the engine itself did not change.
bool RunMorvaneIterator(CKestDoc& doc, QWidget* parent = nullptr);
bool RunTessickIterator(CKestDoc& doc, QWidget* parent = nullptr);

}  // namespace kst
