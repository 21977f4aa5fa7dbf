#pragma once
// The document of the document/view framework: a modified flag, a title, a
// path and the views that show it. A derived document loads and stores its
// contents in OnNewDocument, OnOpenDocument and OnSaveDocument; each reports
// its own failure to the user (a numbered message) and returns false, and a
// failed open leaves the document as it was.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "platform/CommandTarget.h"

namespace kst {

class CDocTemplate;
class CPlatformView;

// The answer to "Save changes to ...?".
enum class SaveChoice { Save, Discard, Cancel };

class CPlatformDocument : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    // Asks whether to save a modified document before it closes, with the
    // name it is known by. Tests install a scripted one; nullptr restores the
    // message box. Returns the one installed before.
    using SavePrompt = std::function<SaveChoice(const QString& name)>;
    static SavePrompt SetSavePrompt(SavePrompt prompt);

    CPlatformDocument();
    ~CPlatformDocument() override;

    // Fills a new, untitled document; false if it cannot be made.
    virtual bool OnNewDocument();
    // Reads the file at `path`; false (message shown, document unchanged) on failure.
    virtual bool OnOpenDocument(const QString& path) = 0;
    // Writes the document to `path`; false (message shown) on failure.
    virtual bool OnSaveDocument(const QString& path) = 0;

    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool bModified = true);
    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    // Sets the path and the title from its file name; adds the path to the
    // recent files when asked.
    virtual void SetPathName(const QString& path, bool bAddToRecent = true);

    CDocTemplate* GetDocTemplate() const { return m_pTemplate; }  // not owned

    // Asks to save when modified: true when the document may close (saved,
    // or the user chose not to save), false when the user cancelled or the
    // save failed.
    virtual bool SaveModified();
    // Save (with a file dialog when the document has no path yet or
    // `bReplace` asks for a new one: "Save As").
    bool DoSave(const QString& path, bool bReplace = true);
    bool DoFileSave();
    // The "Close" command: asks to save, then closes every window of the document.
    void OnFileClose();
    // Closes every window without asking; the document is deleted after.
    void OnCloseDocument();

    bool IsClosing() const { return m_bClosing; }
    const std::vector<CPlatformView*>& Views() const { return m_views; }
    void UpdateAllViews(CPlatformView* pSender, long lHint = 0);

signals:
    void ModifiedChanged(bool bModified);
    void TitleChanged(const QString& title);

private:
    friend class CDocTemplate;
    friend class CPlatformView;
    void AddView(CPlatformView* view);
    void RemoveView(CPlatformView* view);

    CDocTemplate* m_pTemplate = nullptr;  // set by the template that made the document
    std::vector<CPlatformView*> m_views;  // not owned: each belongs to its child frame
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    bool m_bClosing = false;
};

}  // namespace kst
