#pragma once
// The engine document as the framework sees it: a platform document that
// owns one CKestDoc, keeps the framework's title, path and modified flag in
// step with it, turns its observer calls into view updates and routes the
// document's own menu commands (run, auto run, units, the tools, the
// component selections) to it.

#include <memory>

#include "app/DocObserver.h"
#include "platform/PlatformDocument.h"

namespace kst {

class CKestDoc;

class CKestDocument : public CPlatformDocument, public CDocObserver {
    Q_OBJECT
public:
    CKestDocument();
    ~CKestDocument() override;

    CKestDoc& Doc() { return *m_pDoc; }
    const CKestDoc& Doc() const { return *m_pDoc; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    void SetModifiedFlag(bool bModified = true) override;
    void SetTitle(const QString& title) override;
    bool SaveModified() override;

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;

    // CDocObserver: the engine changed.
    void OnDocumentUpdate(CKestDoc& doc, unsigned nHint) override;

    // Why the results tables are empty, for them and the status bar: the
    // engine check's message while the engine is incomplete (an automatic
    // run stops there), else how to run it. Empty while there are results.
    static QString NoResultsReason(const CKestDoc& doc);

    // The commands the engine document answers itself.
    static bool IsEngineCommand(int id);

    // "Import Other Simulation Engine File": the file dialog of the command's
    // format, then the import into this document. A refused file (its
    // message shown) leaves the document as it was; Cancel does nothing.
    void OnImportEngineFile(int nCommand);

private:
    void SyncFromDoc();

    std::unique_ptr<CKestDoc> m_pDoc;
};

}  // namespace kst
