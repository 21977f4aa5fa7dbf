/*
 * Makes, shows and disposes of the documents of one kind. OpenDocumentFile runs the factory, fills
 * the document, takes ownership and asks the frame host for a window; RemoveDocument ends that
 * ownership. The host is optional: without one, documents open with no window.
 */
#include "platform/DocTemplate.h"

#include <QStringList>
#include <algorithm>

#include "base/Assert.h"
#include "platform/PlatformDocument.h"
#include "platform/PlatformView.h"

namespace kst {

CDocTemplate::CDocTemplate(const QString& docString, DocumentFactory makeDocument,
                           ViewFactory makeView)
    : m_strDocString(docString),
      m_makeDocument(std::move(makeDocument)),
      m_makeView(std::move(makeView)) {
    // Both factories are called later without another check.
    KST_ASSERT(m_makeDocument && m_makeView);
}

CDocTemplate::~CDocTemplate() {
    // Documents outlive no template; their views are gone with the frame by now.
    for (auto& document : m_documents) document->m_pTemplate = nullptr;
}

// The enum values are field positions, so their order must follow the string's; a missing field
// gives an empty string.
QString CDocTemplate::GetDocString(DocStringIndex index) const {
    return m_strDocString.section('\n', index, index);
}

// With a count of 1 this gives "Kestrune2". The count itself moves only after OnNewDocument
// succeeds, so a failed attempt leaves its number free.
QString CDocTemplate::NextUntitledTitle() const {
    return GetDocString(docName) + QString::number(m_nUntitledCount + 1);
}

CPlatformDocument* CDocTemplate::OpenDocumentFile(const QString& path) {
    std::unique_ptr<CPlatformDocument> document = m_makeDocument();
    if (!document) return nullptr;
    document->m_pTemplate = this;
    // Read first, show after: a file that cannot be read leaves no window behind.
    if (path.isEmpty()) {
        document->SetTitle(NextUntitledTitle());
        if (!document->OnNewDocument()) return nullptr;
        ++m_nUntitledCount;
    } else {
        if (!document->OnOpenDocument(path)) return nullptr;
        document->SetPathName(path);
        // Filling the document is not an edit by the user.
        document->SetModifiedFlag(false);
    }
    CPlatformDocument* raw = document.get();
    m_documents.push_back(std::move(document));
    if (m_pHost) {
        if (!CreateNewWindow(*raw)) {
            RemoveDocument(raw);
            return nullptr;
        }
    }
    return raw;
}

CPlatformView* CDocTemplate::CreateNewWindow(CPlatformDocument& document) {
    if (!m_pHost) return nullptr;
    CPlatformView* view = m_makeView(document);
    if (!view) return nullptr;
    // The view gets its window before its first update.
    m_pHost->AddDocumentWindow(document, view);
    view->OnInitialUpdate();
    return view;
}

std::vector<CPlatformDocument*> CDocTemplate::Documents() const {
    std::vector<CPlatformDocument*> documents;
    for (const auto& document : m_documents) documents.push_back(document.get());
    return documents;
}

void CDocTemplate::RemoveDocument(CPlatformDocument* document) {
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [document](const auto& owned) { return owned.get() == document; });
    if (it == m_documents.end()) return;
    // Ownership moves out first, or the erase would delete the document at once.
    std::unique_ptr<CPlatformDocument> owned = std::move(*it);
    m_documents.erase(it);
    owned->m_pTemplate = nullptr;
    // The document may be deep in its own call stack (its Close command): let it
    // return first.
    owned.release()->deleteLater();
}

}  // namespace kst
