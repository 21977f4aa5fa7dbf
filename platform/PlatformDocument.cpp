/*
 * Carries a document through naming, saving and closing, and keeps the list of views that show it.
 * The save commands end in DoSave, which settles a path, calls the derived OnSaveDocument and only
 * then updates the path, title and modified flag. Closing asks through SaveModified, then
 * OnCloseDocument has the frame host close the windows. Each destroyed view calls RemoveView, and
 * the one that empties the list has the template remove the document.
 */
#include "platform/PlatformDocument.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/PlatformView.h"

namespace kst {
namespace {

// Shared by all documents; while it is empty, SaveModified falls back to AskWithBox.
CPlatformDocument::SavePrompt g_savePrompt;

SaveChoice AskWithBox(const QString& name) {
    const auto answer = QMessageBox::question(
        QApplication::activeWindow(), QApplication::applicationDisplayName(),
        QString("Save changes to %1?").arg(name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) return SaveChoice::Save;
    if (answer == QMessageBox::No) return SaveChoice::Discard;
    // Dismissing the box with Escape also ends here, so the document stays open.
    return SaveChoice::Cancel;
}

}  // namespace

CPlatformDocument::SavePrompt CPlatformDocument::SetSavePrompt(SavePrompt prompt) {
    SavePrompt previous = std::move(g_savePrompt);
    g_savePrompt = std::move(prompt);
    return previous;
}

CPlatformDocument::CPlatformDocument() {
    OnCommand(57602, [this] { OnFileClose(); });            // Close
    OnCommand(57603, [this] { DoFileSave(); });             // Save
    OnCommand(57604, [this] { DoSave(QString(), true); });  // Save As
}

CPlatformDocument::~CPlatformDocument() {
    // A view can outlive its document; the cleared pointer keeps its destructor from calling
    // RemoveView on a destroyed object.
    for (CPlatformView* view : m_views) view->m_pDocument = nullptr;
}

bool CPlatformDocument::OnNewDocument() {
    SetModifiedFlag(false);
    return true;
}

void CPlatformDocument::SetModifiedFlag(bool bModified) {
    // ModifiedChanged goes out only on a real change, so repeated calls with the same value are
    // silent.
    if (m_bModified == bModified) return;
    m_bModified = bModified;
    emit ModifiedChanged(bModified);
}

void CPlatformDocument::SetTitle(const QString& title) {
    if (m_strTitle == title) return;
    m_strTitle = title;
    emit TitleChanged(title);
}

void CPlatformDocument::SetPathName(const QString& path, bool bAddToRecent) {
    const QFileInfo info(path);
    // A relative path is resolved against the current directory now, so a later change of
    // directory does not alter what the document refers to.
    m_strPathName = info.absoluteFilePath();
    SetTitle(info.fileName());
    if (bAddToRecent && m_pTemplate && m_pTemplate->GetDocManager()) {
        m_pTemplate->GetDocManager()->RecentFiles().Add(m_strPathName);
    }
}

bool CPlatformDocument::SaveModified() {
    if (!IsModified()) return true;
    const QString name = m_strPathName.isEmpty() ? m_strTitle : QFileInfo(m_strPathName).fileName();
    const SaveChoice choice = g_savePrompt ? g_savePrompt(name) : AskWithBox(name);
    switch (choice) {
        case SaveChoice::Cancel: return false;
        case SaveChoice::Discard: return true;
        // A failed save or a cancelled file dialog returns false, which stops the close just as
        // Cancel does.
        case SaveChoice::Save: return DoFileSave();
    }
    return false;
}

// A non-empty path is written without asking; an empty one opens the file dialog with a proposed
// name.
bool CPlatformDocument::DoSave(const QString& path, bool bReplace) {
    QString target = path;
    if (target.isEmpty()) {
        CDocManager* manager = m_pTemplate ? m_pTemplate->GetDocManager() : nullptr;
        if (!manager) return false;
        target = m_strPathName;
        if (manager->IsInReadOnlyFolder(target)) {
            // A shipped file is offered by its name in the user's folder, so
            // one Return never writes over it.
            const QString name = QFileInfo(target).fileName();
            target = manager->InitialDirectory().isEmpty()
                         ? name
                         : manager->InitialDirectory() + "/" + name;
        } else if (target.isEmpty()) {
            // The title with the template's extension, where the dialogs open.
            QString name = m_strTitle;
            const QString ext = m_pTemplate->GetDocString(CDocTemplate::filterExt);
            // With the extension ".abc", the title "Part1" is proposed as "Part1.abc", while
            // "Part1.ABC" is left alone.
            if (!ext.isEmpty() && !name.endsWith(ext, Qt::CaseInsensitive)) name += ext;
            target = manager->InitialDirectory().isEmpty()
                         ? name
                         : manager->InitialDirectory() + "/" + name;
        }
        if (!manager->DoPromptFileName(target, bReplace ? "Save As" : "Save a Copy As", false,
                                       m_pTemplate)) {
            return false;
        }
    }
    if (!OnSaveDocument(target)) return false;
    // Reached only after a successful write, so a failed save leaves the document modified under
    // its old name. Saving a copy (bReplace false) keeps the path, title and flag as they were.
    if (bReplace) {
        SetPathName(target);
        SetModifiedFlag(false);
    }
    return true;
}

bool CPlatformDocument::DoFileSave() {
    // A document opened from a read-only folder is saved as a new file.
    CDocManager* manager = m_pTemplate ? m_pTemplate->GetDocManager() : nullptr;
    if (manager && manager->IsInReadOnlyFolder(m_strPathName)) return DoSave(QString(), true);
    return DoSave(m_strPathName.isEmpty() ? QString() : m_strPathName, true);
}

void CPlatformDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

void CPlatformDocument::OnCloseDocument() {
    // A further close request that arrives while the windows are being closed stops here.
    if (m_bClosing) return;
    m_bClosing = true;
    IFrameHost* host = m_pTemplate ? m_pTemplate->GetFrameHost() : nullptr;
    if (host && !m_views.empty()) {
        host->CloseDocumentWindows(*this);  // the last view's going removes the document
    } else if (m_pTemplate) {
        // With no host or no views, no departing view would trigger the removal, so the template
        // is told directly.
        m_pTemplate->RemoveDocument(this);
    }
}

void CPlatformDocument::UpdateAllViews(CPlatformView* pSender, long lHint) {
    // The loop runs over a copy, since a view added during OnUpdate could reallocate m_views and
    // invalidate its iterators.
    const std::vector<CPlatformView*> views = m_views;
    for (CPlatformView* view : views) {
        if (view != pSender) view->OnUpdate(pSender, lHint);
    }
}

void CPlatformDocument::AddView(CPlatformView* view) { m_views.push_back(view); }

void CPlatformDocument::RemoveView(CPlatformView* view) {
    std::erase(m_views, view);
    // The template may delete this document here, so no member may be touched after the call.
    if (m_views.empty() && m_pTemplate) m_pTemplate->RemoveDocument(this);
}

}  // namespace kst
