#pragma once
// The document manager: the templates, the file commands that make and open
// documents, the file dialog of open and save, the recent files and the
// closing of all documents.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/FileDialogs.h"
#include "platform/RecentFileList.h"

class QWidget;

namespace kst {

class CDocTemplate;
class CPlatformDocument;

class CDocManager {
public:
    CDocManager();
    virtual ~CDocManager();

    void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    CDocTemplate* FirstTemplate() const;

    // The folder the file dialogs open in (may be empty).
    void SetInitialDirectory(const QString& dir) { m_strInitialDir = dir; }
    const QString& InitialDirectory() const { return m_strInitialDir; }
    // Folders the file dialogs offer beside it (their side bar).
    void SetPlaces(std::vector<FilePlace> places) { m_places = std::move(places); }
    const std::vector<FilePlace>& Places() const { return m_places; }
    // Folders of files that are not the user's to write over (the shipped
    // examples): saving a document opened from one asks for a name, and
    // the dialog starts in the initial directory.
    void SetReadOnlyFolders(const QStringList& folders) { m_readOnlyFolders = folders; }
    bool IsInReadOnlyFolder(const QString& path) const;
    // The window dialogs belong to.
    void SetDialogParent(QWidget* parent) { m_pDialogParent = parent; }
    QWidget* DialogParent() const { return m_pDialogParent; }

    // The file dialog: the template's filter (or all templates'), then
    // "All Files (*.*)". `fileName` holds the proposed name and gets the
    // chosen path; false when the user cancelled.
    virtual bool DoPromptFileName(QString& fileName, const QString& title, bool bOpen,
                                  CDocTemplate* docTemplate);

    CPlatformDocument* OnFileNew();
    void OnFileOpen();
    // Opens a file, or brings its document to the front when it is open
    // already; a file that cannot be read leaves the recent files without it.
    CPlatformDocument* OpenDocumentFile(const QString& path);

    // Asks to save each modified document: false as soon as one is cancelled.
    bool SaveAllModified();
    void CloseAllDocuments();
    std::vector<CPlatformDocument*> Documents() const;
    int GetOpenDocumentCount() const;

    CRecentFileList& RecentFiles() { return m_recent; }
    const CRecentFileList& RecentFiles() const { return m_recent; }

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    CRecentFileList m_recent;
    QString m_strInitialDir;
    std::vector<FilePlace> m_places;
    QStringList m_readOnlyFolders;
    QWidget* m_pDialogParent = nullptr;  // not owned
};

}  // namespace kst
