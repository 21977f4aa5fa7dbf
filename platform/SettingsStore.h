#pragma once
// The settings store: the per-user settings of organisation "Bramwick",
// application "Kestrune". Each setting is declared once, with its key, type
// and default, as a SettingKey constant; the typed accessors read a missing or
// unreadable value as the default. Tests point the store at a folder of their
// own with UseFolder before the first access.

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace kst {

template <typename T>
struct SettingKey {
    const char* key;  // "Group/Name"
    T defaultValue;
};

class CSettingsStore {
public:
    static constexpr const char* kOrganization = "Bramwick";
    static constexpr const char* kApplication = "Kestrune";

    // Keeps every later store in `folder` (an INI file per application).
    static void UseFolder(const QString& folder);

    CSettingsStore();
    ~CSettingsStore();

    int Get(const SettingKey<int>& key) const;
    bool Get(const SettingKey<bool>& key) const;
    QString Get(const SettingKey<QString>& key) const;
    QByteArray Get(const SettingKey<QByteArray>& key) const;
    QStringList Get(const SettingKey<QStringList>& key) const;
    bool Contains(const char* key) const;

    void Set(const SettingKey<int>& key, int value);
    void Set(const SettingKey<bool>& key, bool value);
    void Set(const SettingKey<QString>& key, const QString& value);
    void Set(const SettingKey<QByteArray>& key, const QByteArray& value);
    void Set(const SettingKey<QStringList>& key, const QStringList& value);
    void Remove(const char* key);

    // Writes to disk; false when the settings file cannot be written.
    bool Sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

// Settings of the platform's own windows.
namespace PlatformSettings {
inline const SettingKey<QByteArray> kFrameGeometry{"MainFrame/Geometry", {}};
inline const SettingKey<QByteArray> kFrameState{"MainFrame/State", {}};
inline const SettingKey<bool> kWorkbookMode{"MainFrame/Workbook", true};
inline const SettingKey<QStringList> kToolbarHidden{"MainFrame/ToolbarHiddenButtons", {}};
inline const SettingKey<QStringList> kToolbarOrder{"MainFrame/ToolbarButtonOrder", {}};
inline const SettingKey<QStringList> kRecentFiles{"Recent File List/Files", {}};
}  // namespace PlatformSettings

}  // namespace kst
