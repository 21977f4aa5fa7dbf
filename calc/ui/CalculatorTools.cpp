/*
 * Connects document commands to modal dialogs. The calculator runners return true only when exec
 * reports Accepted, while the two airflow file commands return false on every path, as any marking
 * is done inside them. The compression dialog writes to the document in its own accept, whereas
 * the converter's rating is copied here once its dialog has closed. InstallCalculatorTools adapts
 * the runners to the signature of the document's hooks.
 */
#include "calc/ui/CalculatorTools.h"

#include <QApplication>
#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandIds.h"
#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "calc/AirflowFileDialogs.h"
#include "calc/CylHeadFlow.h"
#include "calc/ui/AFRatioDlg.h"
#include "calc/ui/AirFlowDlg.h"
#include "calc/ui/AirFlowMathDlg.h"
#include "calc/ui/CalcDialogSupport.h"
#include "calc/ui/CompRatioDlg.h"
#include "calc/ui/FlowCalcDlg.h"

namespace kst {

namespace {
// The result can still be null when no window of the application is active; the dialog then opens
// without a parent.
QWidget* ParentOr(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }
}  // namespace

bool RunCustomPortFlow(CKestDoc& doc, QWidget* parent) {
    CAirFlowDlg dlg(doc.headFlow, doc.airflowFile, ParentOr(parent));
    if (dlg.exec() != QDialog::Accepted) return false;
    doc.TakeCustomPortFlow();
    return true;
}

bool RunAirflowConverter(CKestDoc& doc, QWidget* parent) {
    // Any nonzero units setting is reduced to 1, the metric value the dialog's constructor takes.
    CAirFlowMathDlg dlg(doc.IsForeignUnits() != 0 ? 1 : 0, ParentOr(parent));
    if (dlg.exec() != QDialog::Accepted) return false;
    float fAirflow = 0.0f, fPressure = 0.0f;
    dlg.GetRating(fAirflow, fPressure);
    // Domestic values, kept in the unit each record shows.
    CCylHeadFlow::SetDomestic(doc.inductionFlow, fAirflow);
    CCylHeadFlow::SetDomestic(doc.pressureDrop, fPressure);
    return true;
}

bool RunCompressionCalculator(CKestDoc& doc, QWidget* parent) {
    CCompRatioDlg dlg(doc, ParentOr(parent));
    if (dlg.exec() != QDialog::Accepted) return false;
    // The dialog's accept has stored the records by now, so the flag is set only for values that
    // were really applied.
    doc.bCompressionFromCalc = true;
    return true;
}

bool RunInductionCalculator(CKestDoc& doc, QWidget* parent) {
    CFlowCalcDlg dlg(doc, ParentOr(parent));
    return dlg.exec() == QDialog::Accepted;
}

bool RunAirFuelTable(CKestDoc& doc, QWidget* parent) {
    std::uint16_t nCode = 0;
    // The count is needed before the dialog exists, since its constructor takes it. A count below
    // 1 leaves nothing to lay out, and nCode then holds the message number.
    const int n = CAFRatioDlg::PointCount(doc, nCode);
    if (n < 1) {
        // The range the table is laid out on cannot run: the engine check's message.
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return false;
    }
    CAFRatioDlg dlg(doc, n, ParentOr(parent));
    return dlg.exec() == QDialog::Accepted;
}

bool RunAirflowFileOpen(CKestDoc& doc, QWidget* parent) {
    // A declined confirmation ends the command before a file dialog opens.
    if (!doc.ConfirmSpecChange(doc.headType)) return false;
    const std::optional<std::filesystem::path> path =
        RunAirflowFileDialog(ParentOr(parent), AirflowOpenDialog(), "Open Airflow File");
    if (!path) return false;
    // The document reads into a scratch copy, shows a refusal itself, and
    // marks, recalculates and updates itself on success.
    doc.OpenAirflowFile(*path);
    // False even after a successful read: true would make the document mark itself and recalculate
    // a second time.
    return false;
}

bool RunAirflowFileSave(CKestDoc& doc, QWidget* parent) {
    // Copied before the save, because the comparison at the end needs the name the document had
    // until then.
    const std::string current = doc.airflowFile.IsValid() ? doc.airflowFile.GetText() : "";
    FileDialogSettings settings;
    // Only the last path component is proposed, so "flows/head1" is offered as "head1".
    if (!PrepareAirflowSaveDialog(doc.headFlow, std::filesystem::path(current).filename().string(),
                                  settings))
        return false;  // incomplete flow data: the first fault was shown
    const std::optional<std::filesystem::path> path =
        RunAirflowFileDialog(ParentOr(parent), settings, "Save Airflow File");
    if (!path || !doc.SaveAirflowFile(*path)) return false;
    // The engine file keeps the airflow file's name: a new name is a change.
    if (doc.airflowFile.GetText() != current) doc.SetModifiedFlag();
    return false;  // the engine's values are unchanged
}

void InstallCalculatorTools() {
    // The returned lambda holds the function pointer by value and so stays valid after hook
    // returns. It drops the command's unsigned argument and passes a null parent.
    const auto hook = [](bool (*run)(CKestDoc&, QWidget*)) {
        return [run](CKestDoc& doc, unsigned) { return run(doc, nullptr); };
    };
    CKestDoc::SetToolHook(DocCommand::kCustomPortFlow, hook(&RunCustomPortFlow));
    CKestDoc::SetToolHook(DocCommand::kAirflowFileOpen, hook(&RunAirflowFileOpen));
    CKestDoc::SetToolHook(DocCommand::kAirflowFileSave, hook(&RunAirflowFileSave));
    CKestDoc::SetToolHook(DocCommand::kAirflowConverter, hook(&RunAirflowConverter));
    CKestDoc::SetToolHook(DocCommand::kCompressionMath, hook(&RunCompressionCalculator));
    CKestDoc::SetToolHook(DocCommand::kInductionCalculator, hook(&RunInductionCalculator));
    CKestDoc::SetToolHook(DocCommand::kAirFuelTable, hook(&RunAirFuelTable));
}

}  // namespace kst
