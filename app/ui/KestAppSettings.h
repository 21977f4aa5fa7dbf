#pragma once
// The application's preferences in the settings store (group "Preferences").

#include "platform/SettingsStore.h"

namespace kst::KestPrefs {

inline const SettingKey<int> kSuppressLowColorInfo{"Preferences/SuppressLowClrInfoMsg", 0};
inline const SettingKey<int> kHighColorModeLastUsed{"Preferences/HighColorModeLastUsed", 0};
inline const SettingKey<int> kColorSchemeLastUsed{"Preferences/ColorSchemeNumLastUsed", 1};

}  // namespace kst::KestPrefs
