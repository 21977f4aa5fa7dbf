#pragma once
// The recent-file list of the File menu: the most recent first, each path at
// most once, at most Size() entries, kept in the settings store.

#include <QString>
#include <QStringList>

namespace kst {

class CSettingsStore;

class CRecentFileList {
public:
    explicit CRecentFileList(int nSize = 4);

    int Size() const { return m_nSize; }
    int Count() const { return static_cast<int>(m_files.size()); }
    const QStringList& Files() const { return m_files; }
    QString File(int index) const;  // empty outside the list

    // Puts `path` (made absolute) first.
    void Add(const QString& path);
    void Remove(int index);
    void Remove(const QString& path);

    // The menu text of an entry: "&1 name" (the file name, its folder left out).
    QString MenuText(int index) const;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

private:
    int m_nSize;
    QStringList m_files;
};

}  // namespace kst
