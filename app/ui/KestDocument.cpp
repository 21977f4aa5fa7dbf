#include "app/ui/KestDocument.h"

#include "app/DosImport.h"
#include "app/KestDoc.h"
#include "app/VardelImport.h"
#include "app/ui/Commands.h"
#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "catalog/PartCat.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialogs.h"

namespace kst {
namespace {

// The file dialog of each import: its title and its format's filter. The
// extensions match whatever their case: these files come from systems that
// do not keep it.
struct ImportFormat {
    int nCommand;
    const char* title;
    FileFilter filter;
};

const ImportFormat* FindImportFormat(int nCommand) {
    static const ImportFormat formats[] = {
        {Cmd::kImportDosEngine,
         "Import DOS Kestrune Engine File",
         {"Kestrune DOS Files (*.kvr)", {"*.kvr"}}},
        {Cmd::kImportSvdEngine,
         "Import Sport-Compact Vardel Engine File",
         {"Sport-Compact Vardel Files (*.svd)", {"*.svd"}}},
        {Cmd::kImportVrdEngine, "Import Vardel Engine File", {"Vardel Files (*.vrd)", {"*.vrd"}}},
    };
    for (const ImportFormat& format : formats) {
        if (format.nCommand == nCommand) return &format;
    }
    return nullptr;
}

// Clear Components empties the whole engine and cannot be undone: the
// user's leave first.
bool ConfirmClearComponents() {
    return AskQuestion("Clear Components",
                       "Clear Components removes every component of this engine and\n"
                       "its results. This cannot be undone.\n\n"
                       "Press OK to clear the engine or choose Cancel to keep it.") == IDOK;
}

}  // namespace

CKestDocument::CKestDocument() : m_pDoc(std::make_unique<CKestDoc>()) {
    m_pDoc->AddObserver(this);
    OnCommand(Cmd::kClearComponents, [this] {
        if (m_pDoc->HasEngineValues() && !ConfirmClearComponents()) return;
        m_pDoc->ClearComponents();
        m_pDoc->SetModifiedFlag(true);
        m_pDoc->UpdateAllViews(DocHint::kAll);
        SyncFromDoc();
    });
    for (int id : {Cmd::kImportDosEngine, Cmd::kImportSvdEngine, Cmd::kImportVrdEngine}) {
        OnCommand(id, [this, id] { OnImportEngineFile(id); });
    }
}

void CKestDocument::OnImportEngineFile(int nCommand) {
    const ImportFormat* format = FindImportFormat(nCommand);
    if (!format) return;
    CDocManager* manager = GetDocTemplate() ? GetDocTemplate()->GetDocManager() : nullptr;
    FileDialogRequest request;
    request.bOpen = true;
    request.title = format->title;
    request.directory = manager ? manager->InitialDirectory() : QString();
    request.filters = {format->filter, {"All Files (*.*)", {"*"}}};
    const std::optional<QString> chosen =
        PromptFileName(manager ? manager->DialogParent() : nullptr, request);
    if (!chosen || chosen->isEmpty()) return;

    // The imports read into a fresh document and hand the engine over only
    // when the whole file was taken; they show their own messages (the
    // refusal, or 129 and 128 after an import) and update the views.
    const std::filesystem::path path(chosen->toStdString());
    if (nCommand == Cmd::kImportDosEngine) {
        ImportDosEngineFile(path, *m_pDoc);
    } else {
        ImportVardelEngineFile(path,
                               nCommand == Cmd::kImportSvdEngine ? VardelFileKind::SportCompact
                                                                 : VardelFileKind::Vardel,
                               *m_pDoc);
    }
    SyncFromDoc();
}

CKestDocument::~CKestDocument() { m_pDoc->RemoveObserver(this); }

bool CKestDocument::IsEngineCommand(int id) {
    switch (id) {
        case Cmd::kRun:
        case Cmd::kAutoRun:
        case Cmd::kDomesticUnits:
        case Cmd::kMetricUnits:
        case Cmd::kTessickTesting:
        case Cmd::kMorvaneTesting:
        case Cmd::kCamMath:
        case Cmd::kCompressionMath:
        case Cmd::kAirflowConverter:
        case Cmd::kCamManager:
        case Cmd::kCustomPortFlow:
        case Cmd::kInductionCalculator:
        case Cmd::kReportPrint:
        case Cmd::kReportPreview:
        case Cmd::kReportSetup: return true;
        default: return id > 0 && CKestDoc::FindCatalogIndex(static_cast<unsigned>(id)).has_value();
    }
}

bool CKestDocument::OnNewDocument() {
    m_pDoc->ClearComponents();
    m_pDoc->SetTitle(GetTitle().toStdString());
    return CPlatformDocument::OnNewDocument();
}

bool CKestDocument::OnOpenDocument(const QString& path) {
    // The engine document reads into a fresh copy and shows its own message.
    if (!m_pDoc->OnOpenDocument(std::filesystem::path(path.toStdString()))) return false;
    SyncFromDoc();
    return true;
}

bool CKestDocument::OnSaveDocument(const QString& path) {
    return m_pDoc->OnSaveDocument(std::filesystem::path(path.toStdString()));
}

void CKestDocument::SetModifiedFlag(bool bModified) {
    m_pDoc->SetModifiedFlag(bModified);
    CPlatformDocument::SetModifiedFlag(bModified);
}

void CKestDocument::SetTitle(const QString& title) {
    m_pDoc->SetTitle(title.toStdString());
    CPlatformDocument::SetTitle(title);
}

bool CKestDocument::SaveModified() {
    SyncFromDoc();
    return CPlatformDocument::SaveModified();
}

void CKestDocument::SyncFromDoc() { CPlatformDocument::SetModifiedFlag(m_pDoc->IsModified()); }

bool CKestDocument::OnCmdMsg(int id) {
    if (CPlatformDocument::OnCmdMsg(id)) return true;
    if (!IsEngineCommand(id)) return false;
    // The engine document tells the views itself (Auto Run is also the
    // engine form's check box).
    const bool handled = m_pDoc->OnCommand(static_cast<unsigned>(id));
    SyncFromDoc();
    return handled;
}

bool CKestDocument::OnUpdateCmdUI(CCmdUI& ui) {
    if (CPlatformDocument::OnUpdateCmdUI(ui)) return true;
    if (!IsEngineCommand(ui.GetID())) return false;
    const auto id = static_cast<unsigned>(ui.GetID());
    ui.Enable(m_pDoc->IsCommandEnabled(id));
    if (ui.GetID() == Cmd::kAutoRun || ui.GetID() == Cmd::kDomesticUnits ||
        ui.GetID() == Cmd::kMetricUnits) {
        ui.SetCheck(m_pDoc->IsCommandChecked(id));
    }
    return true;
}

QString CKestDocument::NoResultsReason(const CKestDoc& doc) {
    if (doc.GetSimResults().Count() > 0) return QString();
    std::uint16_t nCode = 0;
    if (!doc.ValidateEngine(nCode)) {
        const MessageBoxRequest message = BuildErrorMessage(ErrorMsg::FromNumber(nCode));
        QString text = QString::fromStdString(message.text).simplified();
        if (text.endsWith('.')) text.chop(1);
        return QString("No results: the engine is not complete. %1.").arg(text);
    }
    // With Auto Run on, a complete engine was run at its last change: that
    // run stopped (its message was shown).
    if (doc.bAutoRun) return "No results: the last run of this engine could not complete.";
    return "No results yet: Simulation > Run! runs the engine.";
}

void CKestDocument::OnDocumentUpdate(CKestDoc&, unsigned nHint) {
    SyncFromDoc();
    if (nHint == DocHint::kClosing) return;
    UpdateAllViews(nullptr, static_cast<long>(nHint));
    // An automatic run that stopped at the engine check says why, instead of
    // leaving the tables empty without a word.
    if ((nHint & DocHint::kResults) != 0 && m_pDoc->bAutoRun) {
        const QString reason = NoResultsReason(*m_pDoc);
        IFrameHost* host = GetDocTemplate() ? GetDocTemplate()->GetFrameHost() : nullptr;
        if (host && !reason.isEmpty()) host->ShowStatusMessage(*this, reason);
    }
}

}  // namespace kst
