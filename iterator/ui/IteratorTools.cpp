/*
 * Connects the two document commands to their modal dialogs. Each hook calls a run function that
 * prepares the document's iterator pair, shows the dialog under a quiet-run guard and, when it is
 * accepted, passes the chosen results on. Both functions return false even after OK, because the
 * result speaks of the engine, not of the dialog.
 */
#include "iterator/ui/IteratorTools.h"

#include <QApplication>

#include "app/CommandIds.h"
#include "app/KestDoc.h"
#include "app/ui/KestApp.h"
#include "iterator/Iterator.h"
#include "iterator/IteratorCommands.h"
#include "iterator/ui/ItrMorvaneDlg.h"
#include "iterator/ui/ItrTessickDlg.h"

namespace kst {

namespace {
QWidget* ParentOr(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

// While an iterator dialog is open the document's runs show no progress.
class CQuietRuns {
public:
    // Remembers the earlier flag instead of clearing it on exit, so a nested guard leaves the
    // outer one in force.
    CQuietRuns() : m_bWas(g_bQuietRun) { g_bQuietRun = true; }
    ~CQuietRuns() { g_bQuietRun = m_bWas; }
    CQuietRuns(const CQuietRuns&) = delete;
    CQuietRuns& operator=(const CQuietRuns&) = delete;

private:
    bool m_bWas;
};

void OpenSelectedResults(const CKestDoc& doc) {
    const int n = IteratorToOpen(doc);
    if (n < 0) return;
    if (CKestApp* app = CKestApp::Instance()) app->SetIteratorResults(doc, n);
}
}  // namespace

bool RunMorvaneIterator(CKestDoc& doc, QWidget* parent) {
    if (!PrepareMorvanePair(doc)) return false;
    int nResult = QDialog::Rejected;
    {
        // The block ends before any results are opened, so the flag is restored by then. The
        // dialog, declared last, is destroyed first, while runs are still quiet.
        CQuietRuns quiet;
        CItrMorvaneDlg dlg(*doc.GetIterator(0), *doc.GetIterator(1), ParentOr(parent));
        nResult = dlg.exec();
    }
    if (nResult == QDialog::Accepted) OpenSelectedResults(doc);
    return false;
}

bool RunTessickIterator(CKestDoc& doc, QWidget* parent) {
    if (!PrepareTessickPair(doc)) return false;
    int nResult = QDialog::Rejected;
    {
        CQuietRuns quiet;
        CItrTessickDlg dlg(*doc.GetIterator(0), *doc.GetIterator(1), ParentOr(parent));
        nResult = dlg.exec();
    }
    if (nResult == QDialog::Accepted) OpenSelectedResults(doc);
    return false;
}

void InstallIteratorTools() {
    CKestDoc::SetToolHook(DocCommand::kMorvaneTesting,
                          [](CKestDoc& doc, unsigned) { return RunMorvaneIterator(doc, nullptr); });
    CKestDoc::SetToolHook(DocCommand::kTessickTesting,
                          [](CKestDoc& doc, unsigned) { return RunTessickIterator(doc, nullptr); });
}

}  // namespace kst
