#include "app/ui/KestDocument.h"

#include "app/KestDoc.h"
#include "app/PartCat.h"
#include "app/ui/Commands.h"

namespace kst {

CKestDocument::CKestDocument() : m_pDoc(std::make_unique<CKestDoc>()) {
    m_pDoc->AddObserver(this);
    OnCommand(Cmd::kClearComponents, [this] {
        m_pDoc->ClearComponents();
        m_pDoc->SetModifiedFlag(true);
        m_pDoc->UpdateAllViews(DocHint::kAll);
        SyncFromDoc();
    });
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
        case Cmd::kReportPrint:
        case Cmd::kReportPreview:
        case Cmd::kReportSetup:
            return true;
        default:
            return id > 0 && CKestDoc::FindCatalogIndex(static_cast<unsigned>(id)).has_value();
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
    const bool handled = m_pDoc->OnCommand(static_cast<unsigned>(id));
    SyncFromDoc();
    return handled;
}

bool CKestDocument::OnUpdateCmdUI(CCmdUI& ui) {
    if (CPlatformDocument::OnUpdateCmdUI(ui)) return true;
    if (!IsEngineCommand(ui.GetID())) return false;
    const auto id = static_cast<unsigned>(ui.GetID());
    ui.Enable(m_pDoc->IsCommandEnabled(id));
    if (ui.GetID() == Cmd::kAutoRun || ui.GetID() == Cmd::kDomesticUnits || ui.GetID() == Cmd::kMetricUnits) {
        ui.SetCheck(m_pDoc->IsCommandChecked(id));
    }
    return true;
}

void CKestDocument::OnDocumentUpdate(CKestDoc&, unsigned nHint) {
    SyncFromDoc();
    if (nHint != DocHint::kClosing) UpdateAllViews(nullptr, static_cast<long>(nHint));
}

}  // namespace kst
