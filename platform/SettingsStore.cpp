/*
 * Wraps one QSettings object per store behind typed getters and setters. The constructor picks the
 * backing file from g_folder, so UseFolder affects only stores built after it. Getters fall back
 * to the key's default, and setters hand the value to QSettings, which may hold it in memory until
 * Sync.
 */
#include "platform/SettingsStore.h"

namespace kst {
namespace {

// Shared by the whole process; while it is empty, stores use the platform's usual per-user
// location.
QString g_folder;

}  // namespace

void CSettingsStore::UseFolder(const QString& folder) { g_folder = folder; }

CSettingsStore::CSettingsStore() {
    if (g_folder.isEmpty()) {
        m_settings = std::make_unique<QSettings>(kOrganization, kApplication);
    } else {
        m_settings = std::make_unique<QSettings>(
            g_folder + "/" + kOrganization + "/" + kApplication + ".conf", QSettings::IniFormat);
    }
}

CSettingsStore::~CSettingsStore() = default;

int CSettingsStore::Get(const SettingKey<int>& key) const {
    bool ok = false;
    const int value = m_settings->value(key.key).toInt(&ok);
    // toInt reports failure for a missing value as well as for text that is no number, so both
    // give the default.
    return ok ? value : key.defaultValue;
}

bool CSettingsStore::Get(const SettingKey<bool>& key) const {
    const QVariant value = m_settings->value(key.key);
    if (!value.isValid()) return key.defaultValue;
    // An INI file hands a bool back as text. QVariant::toBool would read any other word, such as
    // "yes", as true; here it gives the default.
    const QString text = value.toString().trimmed().toLower();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return key.defaultValue;
}

QString CSettingsStore::Get(const SettingKey<QString>& key) const {
    const QVariant value = m_settings->value(key.key);
    // Only a missing key gives the default; a stored empty string is returned as it is.
    return value.isValid() ? value.toString() : key.defaultValue;
}

QByteArray CSettingsStore::Get(const SettingKey<QByteArray>& key) const {
    const QVariant value = m_settings->value(key.key);
    return value.isValid() ? value.toByteArray() : key.defaultValue;
}

QStringList CSettingsStore::Get(const SettingKey<QStringList>& key) const {
    const QVariant value = m_settings->value(key.key);
    return value.isValid() ? value.toStringList() : key.defaultValue;
}

bool CSettingsStore::Contains(const char* key) const { return m_settings->contains(key); }

void CSettingsStore::Set(const SettingKey<int>& key, int value) {
    m_settings->setValue(key.key, value);
}
void CSettingsStore::Set(const SettingKey<bool>& key, bool value) {
    m_settings->setValue(key.key, value);
}
void CSettingsStore::Set(const SettingKey<QString>& key, const QString& value) {
    m_settings->setValue(key.key, value);
}
void CSettingsStore::Set(const SettingKey<QByteArray>& key, const QByteArray& value) {
    m_settings->setValue(key.key, value);
}
void CSettingsStore::Set(const SettingKey<QStringList>& key, const QStringList& value) {
    m_settings->setValue(key.key, value);
}

void CSettingsStore::Remove(const char* key) { m_settings->remove(key); }

bool CSettingsStore::Sync() {
    m_settings->sync();
    // QSettings reports a failed write through status(), not from sync() itself.
    return m_settings->status() == QSettings::NoError;
}

}  // namespace kst
