#include "report/ui/ReportCommands.h"

#include <QApplication>

#include "app/KestDoc.h"
#include "app/KestDocReport.h"
#include "report/KestReport.h"
#include "report/ui/ReportViewer.h"
#include "report/ui/SollentDlg.h"

namespace kst {

namespace {

// Builds the report on the stack for one command; the document keeps its
// engine, results and modified state.
bool MakeReport(CKestDoc& doc, bool bPrint) {
    CKestDocReportSource source(doc);
    CKestReport report(&source, &doc.reportSpecs);
    if (report.GenerateReport()) {
        if (bPrint) {
            report.PrintReport();
        } else {
            report.PreviewReport();
        }
    }
    return false;
}

}  // namespace

void InstallReportCommands() {
    static CReportViewer viewer;
    CKestReport::SetHandOff(&viewer);
    CKestDoc::SetToolHook(DocCommand::kReportPrint,
                          [](CKestDoc& doc, unsigned) { return MakeReport(doc, true); });
    CKestDoc::SetToolHook(DocCommand::kReportPreview,
                          [](CKestDoc& doc, unsigned) { return MakeReport(doc, false); });
    CKestDoc::SetToolHook(DocCommand::kReportSetup, [](CKestDoc& doc, unsigned) {
        // OK only marks the document modified: nothing of the engine
        // changed, so nothing is recalculated or run again.
        if (CSollentDlg::Run(QApplication::activeWindow(), doc.GetTitle(), doc.reportSpecs)) {
            doc.SetModifiedFlag();
        }
        return false;
    });
}

}  // namespace kst
