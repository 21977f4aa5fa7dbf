#pragma once
// File dialogs of open and save. Extension filters match whatever the case
// of the name ("ENGINE.KVR" is an engine file), since files come from systems
// that do not keep case. Tests install a hook that answers in place of the
// dialog.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kst {

struct FileFilter {
    QString name;          // shown, "Kestrune Engine Files (*.kvr)"
    QStringList patterns;  // "*.kvr"; "*" or "*.*" match every name
};

// A folder of the side bar and the name it goes by there ("My Engine
// Files"), which tells it from the other places whatever the folder's own
// name.
struct FilePlace {
    QString path;
    QString name;
};

struct FileDialogRequest {
    bool bOpen = true;
    QString title;
    QString directory;  // where the dialog opens (may be empty)
    QString fileName;   // the proposed name
    std::vector<FileFilter> filters;
    QString defaultExtension;       // ".kvr": given to a saved name without an extension
    std::vector<FilePlace> places;  // folders offered in the dialog's side bar
};

// True when `fileName` (its folder left out) matches one of `patterns`,
// ignoring case.
bool MatchesFilter(const QString& fileName, const QStringList& patterns);
// The name a save writes: `path` with the default extension added when it has
// no extension of its own (as the dialog does).
QString NormalizeSaveName(const QString& path, const FileDialogRequest& request);

// Shows the dialog; the chosen path, or nothing when the user cancelled.
std::optional<QString> PromptFileName(QWidget* parent, const FileDialogRequest& request);

using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest&)>;
// Answers every later PromptFileName (nullptr: the dialog again); returns the
// hook installed before.
FileDialogHook SetFileDialogHook(FileDialogHook hook);

}  // namespace kst
