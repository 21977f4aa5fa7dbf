#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace kst {
namespace {

FileDialogHook g_hook;

bool IsMatchAll(const QString& pattern) { return pattern == "*" || pattern == "*.*"; }

}  // namespace

bool MatchesFilter(const QString& fileName, const QStringList& patterns) {
    const QString name = QFileInfo(fileName).fileName();
    for (const QString& pattern : patterns) {
        if (IsMatchAll(pattern)) return true;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch()) return true;
    }
    return false;
}

QString NormalizeSaveName(const QString& path, const FileDialogRequest& request) {
    if (path.isEmpty() || request.defaultExtension.isEmpty()) return path;
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    return path + request.defaultExtension;
}

std::optional<QString> PromptFileName(QWidget* parent, const FileDialogRequest& request) {
    if (g_hook) {
        std::optional<QString> answer = g_hook(request);
        if (answer && !request.bOpen) answer = NormalizeSaveName(*answer, request);
        return answer;
    }
    QFileDialog dialog(parent, request.title, request.directory);
    // Qt's own dialog: its name filters ignore case, a platform dialog's may not.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList names;
    for (const FileFilter& filter : request.filters) names.append(filter.name);
    dialog.setNameFilters(names);
    // The dialog adds the extension itself, so its overwrite question asks about the real name.
    if (!request.bOpen && request.defaultExtension.size() > 1) {
        dialog.setDefaultSuffix(request.defaultExtension.mid(1));
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (!request.places.isEmpty()) {
        QList<QUrl> sidebar = dialog.sidebarUrls();
        for (const QString& place : request.places) {
            const QUrl url = QUrl::fromLocalFile(place);
            if (QFileInfo(place).isDir() && !sidebar.contains(url)) sidebar.append(url);
        }
        dialog.setSidebarUrls(sidebar);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    return chosen;
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    FileDialogHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

}  // namespace kst
