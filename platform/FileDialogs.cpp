/*
 * Asks for a file name to open or save, through Qt's own dialog or through an installed hook that
 * answers instead. Both ways give a saved name its default extension, so callers see the same
 * result. The hook is one process-wide value, swapped by SetFileDialogHook.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListView>
#include <QRegularExpression>
#include <QStyle>
#include <QUrl>
#include <algorithm>

#include "platform/PlaceNameDelegate.h"

namespace kst {
namespace {

FileDialogHook g_hook;

// As a plain wildcard "*.*" would demand a dot and miss a name such as "README".
bool IsMatchAll(const QString& pattern) { return pattern == "*" || pattern == "*.*"; }

// Adds the places to the side bar under their own names, the side bar wide
// enough for every name to show whole.
void ShowPlaces(QFileDialog& dialog, const std::vector<FilePlace>& places) {
    QList<QUrl> sidebar = dialog.sidebarUrls();
    std::vector<CPlaceNameDelegate::Place> named;
    for (const FilePlace& place : places) {
        const QUrl url = QUrl::fromLocalFile(place.path);
        // A place whose folder does not exist is left out rather than shown as a dead entry.
        if (!QFileInfo(place.path).isDir()) continue;
        if (!sidebar.contains(url)) sidebar.append(url);
        named.push_back({url, place.name});
    }
    dialog.setSidebarUrls(sidebar);
    // This is the name Qt gives the list inside its own dialog; without that list the places stay,
    // under their folders' names.
    auto* view = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!view) return;
    auto* delegate = new CPlaceNameDelegate(std::move(named), view);
    view->setItemDelegate(delegate);
    const QFontMetrics fm(view->font());
    int nWidest = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        nWidest =
            std::max(nWidest, fm.horizontalAdvance(delegate->NameOf(view->model()->index(row, 0))));
    // Beside the name: the folder's icon, the item's margins, the frame and
    // room for a scroll bar.
    const int nIcon = view->iconSize().width() > 0 ? view->iconSize().width() : 16;
    const int nScroll = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // For a widest name of 120, an icon of 16, a frame of 1 and a scroll bar of 16 the minimum is
    // 120 + 16 + 24 + 2 + 16 = 178.
    view->setMinimumWidth(nWidest + nIcon + 24 + 2 * view->frameWidth() + nScroll);
}

}  // namespace

// The expression is anchored, so "*.kvr" does not accept "engine.kvr.bak". An empty pattern list
// matches nothing.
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

// With ".kvr", "engine" becomes "engine.kvr", while "engine.v2" already has a suffix and stays.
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
    // Qt reads the patterns from the parentheses in each name; the patterns field plays no part
    // here.
    dialog.setNameFilters(names);
    // The dialog adds the extension itself, so its overwrite question asks about the real name.
    if (!request.bOpen && request.defaultExtension.size() > 1) {
        // Drops the dot: ".kvr" is passed as "kvr".
        dialog.setDefaultSuffix(request.defaultExtension.mid(1));
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (!request.places.empty()) ShowPlaces(dialog, request.places);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    return chosen;
}

// Handing back the old hook lets a caller restore it afterwards.
FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    FileDialogHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

}  // namespace kst
