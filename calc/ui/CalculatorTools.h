#pragma once
// The side calculators as tools of the engine document: each runs its
// dialog modally on the document and reports whether the engine changed
// (the document then marks itself modified, recalculates and tells its
// views). InstallCalculatorTools hands them to the document once, at start.

#include <cstdint>

class QWidget;

namespace kst {

class CKestDoc;

// The commands they serve (app/CommandIds.h): Cmd::kCustomPortFlow,
// kAirflowConverter, kCompressionMath, kInductionCalculator (the Tools
// menu's "&Induction Airflow Calculator..." and the form's "Flow Calc") and
// kAirFuelTable (the form's air/fuel "Table...").

void InstallCalculatorTools();

// The tools one by one; the dialogs' parent is `parent` (null: the active window).
bool RunCustomPortFlow(CKestDoc& doc, QWidget* parent = nullptr);
bool RunAirflowConverter(CKestDoc& doc, QWidget* parent = nullptr);
bool RunCompressionCalculator(CKestDoc& doc, QWidget* parent = nullptr);
bool RunInductionCalculator(CKestDoc& doc, QWidget* parent = nullptr);
bool RunAirFuelTable(CKestDoc& doc, QWidget* parent = nullptr);
// The cylinder-head pop-up's "Airflow File" commands: an airflow file into
// the engine's flow data (the head becomes the custom type named after its
// description), or the flow data saved to one; the engine keeps the name.
bool RunAirflowFileOpen(CKestDoc& doc, QWidget* parent = nullptr);
bool RunAirflowFileSave(CKestDoc& doc, QWidget* parent = nullptr);

}  // namespace kst
