/*
 * Keeps absolute paths in a list whose order is the recency. Add, Remove by path and Load pass
 * paths through Absolute, so that one file given in two spellings compares equal.
 */
#include "platform/RecentFileList.h"

#include <QFileInfo>

#include "platform/SettingsStore.h"

namespace kst {
namespace {

QString Absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

CRecentFileList::CRecentFileList(int nSize) : m_nSize(nSize > 0 ? nSize : 1) {}

QString CRecentFileList::File(int index) const {
    return index >= 0 && index < Count() ? m_files[index] : QString();
}

void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty()) return;
    const QString full = Absolute(path);
    // Taking the path out first turns a repeat into a move: adding b to a, b, c gives b, a, c.
    m_files.removeAll(full);
    m_files.prepend(full);
    while (Count() > m_nSize) m_files.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < Count()) m_files.removeAt(index);
}

void CRecentFileList::Remove(const QString& path) { m_files.removeAll(Absolute(path)); }

QString CRecentFileList::MenuText(int index) const {
    if (index < 0 || index >= Count()) return {};
    QString name = QFileInfo(m_files[index]).fileName();
    name.replace('&', "&&");  // a file name's own ampersand is no mnemonic
    // The number is filled in first, so a %1 inside a file name is not taken for a placeholder.
    // Entry 0 named a&b.txt gives "&1 a&&b.txt".
    return QString("&%1 %2").arg(index + 1).arg(name);
}

void CRecentFileList::Load(const CSettingsStore& store) {
    m_files.clear();
    for (const QString& path : store.Get(PlatformSettings::kRecentFiles)) {
        if (Count() >= m_nSize) break;
        if (path.isEmpty()) continue;
        const QString full = Absolute(path);
        if (!m_files.contains(full)) m_files.append(full);
    }
}

void CRecentFileList::Save(CSettingsStore& store) const {
    store.Set(PlatformSettings::kRecentFiles, m_files);
}

}  // namespace kst
