#pragma once
// Data zones: coloured bands that mark value ranges of one quantity on a
// result chart (piston-speed bands across the RPM axis, pressure bands across
// a Y axis). The set belongs to a chart view and is saved with its settings.

#include <array>
#include <cstdint>
#include <string>

namespace kst {

class CFloatPtSpec;
class CTextReader;
class CTextWriter;

inline constexpr int kZoneTypes = 21;
inline constexpr int kMaxZones = 6;

// Zone type table lookups (row 0 to 20; preset index below the row's count).
const char* ZoneTypeName(int nRow);
const char* ZoneTypeUnit(int nRow);
bool ZoneTypeIsCrankAngle(int nRow);
int ZonePresetCount(int nRow);
float ZonePresetLower(int nRow, int nPreset);
float ZonePresetUpper(int nRow, int nPreset);
// True, with the row's conversion flag, when the zones can be drawn on an
// axis of graph data type nType.
bool ZoneTypeCompatible(int nRow, int nType, bool* pbConversion = nullptr);

struct DataZone {
    std::uint32_t nColor = 0;  // 0x00BBGGRR, below 0x1000000
    bool bShown = true;
    float fLower = 0.0f;        // in the zone type's unit
    float fLowerOnAxis = 0.0f;  // in the axis quantity
    std::string strLower;       // "%g" of fLower
    bool bShowLowerLabel = true;
    float fUpper = 0.0f;
    float fUpperOnAxis = 0.0f;
    std::string strUpper;
    bool bShowUpperLabel = true;

    void SetLower(float f);
    void SetUpper(float f);
    bool operator==(const DataZone&) const = default;
};

class DataZoneSet {
public:
    DataZoneSet() = default;

    void Reset() { *this = DataZoneSet(); }
    // Fills the zones from the presets of a zone type.
    void SetZoneType(int nRow);

    // 0 when valid; 100 for a zone whose lower limit is not below its upper
    // limit, 101 for a zone starting below the end of the one before.
    int Validate() const;
    bool MatchAxis(int nAxis, int nType);
    // Piston-speed zones on an RPM axis become engine speeds for the stroke
    // (inches); with no stroke value the zones are not drawn. The zones'
    // shown and label flags are the user's and stay as they are.
    void ConvertZones(const CFloatPtSpec& stroke);
    // False while piston-speed zones wait for a stroke to be placed by.
    bool IsPlaced() const { return !m_bStrokeMissing; }

    void Write(CTextWriter& file) const;
    // Throws CFileException 45 (no value, end of file) or 47 (out of range);
    // the set is unchanged on failure.
    void Read(CTextReader& file);

    bool operator==(const DataZoneSet&) const = default;

    int m_nAxis = 0;         // 0 X (vertical bands), 1 left Y, 2 right Y
    int m_nMatchedType = 0;  // graph data type 0 to 39
    int m_nZoneType = 0;     // zone table row 0 to 20
    int m_nZoneCount = 0;    // zones in use, 0 to 6
    bool m_bEnabled = false;
    bool m_bCompatible = false;
    bool m_bConversionPending = true;
    std::array<DataZone, kMaxZones> m_aZones{};
    // Not saved: the last conversion found no stroke.
    bool m_bStrokeMissing = false;
};

}  // namespace kst
