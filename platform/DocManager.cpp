/*
 * Owns the document templates and opens documents through them. It keeps no document list of its
 * own: Documents() gathers one from the templates at each call, and finding, saving, closing and
 * counting all work on that. At least one template must be added before a document can be made or
 * opened.
 */
#include "platform/DocManager.h"

#include <QDir>
#include <QFileInfo>

#include "base/Assert.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/PlatformDocument.h"

namespace kst {

CDocManager::CDocManager() = default;

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate) {
    KST_ASSERT(docTemplate != nullptr);
    // The template gets a plain pointer back to its owner, which holds it from the next line on.
    docTemplate->m_pManager = this;
    m_templates.push_back(std::move(docTemplate));
}

CDocTemplate* CDocManager::FirstTemplate() const {
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

// fileName goes in as the proposed name and is overwritten only when the user picks one; on cancel
// it is unchanged and the result is false. A null docTemplate offers the filters of every template
// that has an extension.
bool CDocManager::DoPromptFileName(QString& fileName, const QString& title, bool bOpen,
                                   CDocTemplate* docTemplate) {
    FileDialogRequest request;
    request.bOpen = bOpen;
    request.title = title;
    request.directory = m_strInitialDir;
    request.places = m_places;
    request.fileName = fileName;
    auto addFilter = [&request](const CDocTemplate& t) {
        const QString ext = t.GetDocString(CDocTemplate::filterExt);
        if (ext.isEmpty()) return;
        request.filters.push_back({t.GetDocString(CDocTemplate::filterName), {"*" + ext}});
        // The first template with an extension supplies the default one.
        if (request.defaultExtension.isEmpty()) request.defaultExtension = ext;
    };
    if (docTemplate) {
        addFilter(*docTemplate);
    } else {
        for (const auto& t : m_templates) addFilter(*t);
    }
    request.filters.push_back({"All Files (*.*)", {"*"}});
    const std::optional<QString> chosen = PromptFileName(m_pDialogParent, request);
    if (!chosen || chosen->isEmpty()) return false;
    fileName = *chosen;
    return true;
}

bool CDocManager::IsInReadOnlyFolder(const QString& path) const {
    if (path.isEmpty()) return false;
    // Links and "..": the folder as it lies on disk, where it exists.
    auto real = [](const QString& p) {
        const QFileInfo info(p);
        // canonicalFilePath is empty for a path that does not exist, hence the fallback to the
        // absolute path.
        const QString canonical = info.canonicalFilePath();
        return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    };
    const QString file = real(path);
    for (const QString& folder : m_readOnlyFolders) {
        if (folder.isEmpty()) continue;
        const QString root = real(folder);
        // The added slash makes the match end at a folder name: "/data/manual2/a.kvr" is not
        // inside "/data/manual".
        if (file.startsWith(root + "/")) return true;
    }
    return false;
}

// An empty path asks the template for a new document; the result is null when no template was
// added.
CPlatformDocument* CDocManager::OnFileNew() {
    CDocTemplate* docTemplate = FirstTemplate();
    return docTemplate ? docTemplate->OpenDocumentFile(QString()) : nullptr;
}

void CDocManager::OnFileOpen() {
    QString fileName;
    if (!DoPromptFileName(fileName, "Open", true, nullptr)) return;
    OpenDocumentFile(fileName);
}

CPlatformDocument* CDocManager::OpenDocumentFile(const QString& path) {
    if (path.isEmpty()) return nullptr;
    const QString full = QFileInfo(path).absoluteFilePath();
    // A file that is already open is brought forward and returned, not loaded a second time.
    // Documents without a path are skipped, as they have no file to compare.
    for (CPlatformDocument* document : Documents()) {
        if (!document->GetPathName().isEmpty() &&
            QFileInfo(document->GetPathName()) == QFileInfo(full)) {
            if (CDocTemplate* t = document->GetDocTemplate(); t && t->GetFrameHost()) {
                t->GetFrameHost()->ActivateDocument(*document);
            }
            return document;
        }
    }
    // The template whose extension the name has, whatever its case; else the first.
    CDocTemplate* chosen = FirstTemplate();
    for (const auto& t : m_templates) {
        const QString ext = t->GetDocString(CDocTemplate::filterExt);
        if (!ext.isEmpty() && MatchesFilter(full, {"*" + ext})) {
            chosen = t.get();
            break;
        }
    }
    if (!chosen) return nullptr;
    CPlatformDocument* document = chosen->OpenDocumentFile(full);
    // A file that failed to open is dropped from the recent list.
    if (!document) m_recent.Remove(full);
    return document;
}

// Stops at the first document whose SaveModified returns false; the ones after it are not asked.
bool CDocManager::SaveAllModified() {
    for (CPlatformDocument* document : Documents()) {
        if (!document->SaveModified()) return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments() {
    // Documents() returns its own vector, so the loop does not depend on the templates' lists
    // staying the same while documents close.
    for (CPlatformDocument* document : Documents()) document->OnCloseDocument();
}

std::vector<CPlatformDocument*> CDocManager::Documents() const {
    std::vector<CPlatformDocument*> documents;
    for (const auto& t : m_templates) {
        for (CPlatformDocument* document : t->Documents()) documents.push_back(document);
    }
    return documents;
}

int CDocManager::GetOpenDocumentCount() const { return static_cast<int>(Documents().size()); }

}  // namespace kst
