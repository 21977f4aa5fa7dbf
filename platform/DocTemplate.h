#pragma once
// A document template: how one kind of document is made, named and shown.
// Its document string has the framework's seven "\n"-separated fields:
// window title, document name (the base of "Kestrune1", "Kestrune2" …), new-file
// name, filter name, filter extension, file type id and file type name.
// It owns the open documents of its kind.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kst {

class CDocManager;
class CPlatformDocument;
class CPlatformView;

// Where the windows of documents live (the main frame).
class IFrameHost {
public:
    virtual ~IFrameHost() = default;
    // Puts `view` (owned by the new child window from now on) in a child window.
    virtual void AddDocumentWindow(CPlatformDocument& document, CPlatformView* view) = 0;
    // Brings the first window of `document` to the front.
    virtual void ActivateDocument(CPlatformDocument& document) = 0;
    // Closes every window of `document` without asking.
    virtual void CloseDocumentWindows(CPlatformDocument& document) = 0;
    // Shows `text` in the status bar while `document` is the active one.
    virtual void ShowStatusMessage(CPlatformDocument& document, const QString& text) {
        (void)document;
        (void)text;
    }
};

class CDocTemplate {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    using DocumentFactory = std::function<std::unique_ptr<CPlatformDocument>()>;
    using ViewFactory = std::function<CPlatformView*(CPlatformDocument&)>;

    CDocTemplate(const QString& docString, DocumentFactory makeDocument, ViewFactory makeView);
    ~CDocTemplate();

    QString GetDocString(DocStringIndex index) const;

    // A new document (empty path) or the document of a file, in a new child
    // window; null when it could not be made or read (nothing is left open).
    CPlatformDocument* OpenDocumentFile(const QString& path);
    // One more view of `document` in its own child window.
    CPlatformView* CreateNewWindow(CPlatformDocument& document);

    std::vector<CPlatformDocument*> Documents() const;
    // Deletes a document whose last window closed.
    void RemoveDocument(CPlatformDocument* document);

    void SetFrameHost(IFrameHost* host) { m_pHost = host; }  // not owned
    IFrameHost* GetFrameHost() const { return m_pHost; }
    CDocManager* GetDocManager() const { return m_pManager; }

private:
    friend class CDocManager;
    QString NextUntitledTitle() const;

    QString m_strDocString;
    DocumentFactory m_makeDocument;
    ViewFactory m_makeView;
    std::vector<std::unique_ptr<CPlatformDocument>> m_documents;
    int m_nUntitledCount = 0;
    IFrameHost* m_pHost = nullptr;      // not owned
    CDocManager* m_pManager = nullptr;  // not owned: the manager that owns this template
};

}  // namespace kst
