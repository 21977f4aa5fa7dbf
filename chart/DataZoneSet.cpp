/*
 * Keeps the coloured bands of a chart: a fixed table supplies a quantity's preset limits, and the
 * set fits them to an axis, converts them and stores them as text. The working order is
 * SetZoneType, then MatchAxis, which records the axis type, then ConvertZones, which acts on that
 * recorded type. A zone holds its limits twice, in its own unit and in the axis quantity, and
 * conversion rewrites only the second. Read and Write share a layout of one head line and six zone
 * lines; bad input throws CFileException.
 */
#include "chart/DataZoneSet.h"

#include <string_view>
#include <vector>

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "chart/GraphDataType.h"
#include "sim/FloatPtSpec.h"

namespace kst {
namespace {

struct ZoneType {
    const char* pszName;
    const char* pszUnit;
    bool bCrankAngle;
    // Rows of afPresets in use; those after them are zero-filled.
    int nPresets;
    float afPresets[kMaxZones][2];
    bool bConversion;
    // Graph data type numbers, as GraphDataType takes them. Unused places hold 0, which
    // ZoneTypeCompatible skips.
    int anCompatible[5];
};

// A row's position is its zone type number, which Write stores, so moving a row changes what saved
// settings mean. kPistonSpeedRow has to follow its row as well.
constexpr ZoneType kZoneTable[kZoneTypes] = {
    {"(None)", " ", false, 0, {}, true, {}},
    {"Engine Speed (RPM)", "RPM", false, 1, {{0, 1000}}, false, {1}},
    {"Power (HP)", "HP", false, 1, {{0, 100}}, false, {2, 7}},
    {"Torque (lb-ft)", "lb-ft", false, 1, {{0, 100}}, false, {3, 7}},
    {"Manifold Pressure (psi)", "psi", false, 1, {{0, 10}}, false, {4, 16, 15, 17, 20}},
    {"Volumetric Eff.(%)", "%", false, 1, {{0, 50}}, false, {6}},
    {"IMEP (psi)", "psi", false, 1, {{0, 50}}, false, {4, 16, 15, 17, 20}},
    {"BMEP (psi)", "psi", false, 1, {{0, 50}}, false, {4, 16, 15, 17, 20}},
    {"FMEP (psi)", "psi", false, 1, {{0, 50}}, false, {4, 16, 15, 17, 20}},
    {"Piston Speed (fpm)",
     "fpm",
     false,
     6,
     {{0, 1000}, {1000, 2000}, {2000, 3000}, {3000, 4000}, {4000, 5000}, {5000, 10000}},
     true,
     {1}},
    {"Crank Angle (degrees)",
     "degrees",
     true,
     4,
     {{0, 180}, {180, 360}, {360, 540}, {540, 720}},
     false,
     {29}},
    {"Intake Pressure (bar)", "bar", true, 1, {{0, 2}}, false, {30, 31, 32}},
    {"Exhaust Pressure (bar)", "bar", true, 1, {{0, 2}}, false, {31, 30, 32}},
    {"Cylinder Pressure (bar)", "bar", true, 1, {{0, 200}}, false, {32, 31, 30}},
    {"Cylinder Trapped Mass (lb)", "lbs", true, 1, {{0, 1}}, false, {33}},
    {"Intake Velocity (Mach)", "Mach", true, 1, {{0, 1}}, false, {34, 35}},
    {"Exhaust Velocity (Mach)", "Mach", true, 1, {{0, 1}}, false, {35, 34}},
    {"Cylinder Volume (ci)", "ci", true, 1, {{0, 100}}, false, {36}},
    {"Intake Lift (in)", "in", true, 1, {{0, 5}}, false, {37}},
    {"Exhaust Lift (in)", "in", true, 1, {{0, 5}}, false, {38}},
    {"Port Pressure (bar)", "bar", true, 1, {{0, 2}}, false, {39}},
};

constexpr int kPistonSpeedRow = 9;
constexpr int kEngineSpeedType = 1;

const ZoneType& Row(int nRow) {
    KST_ASSERT(nRow >= 0 && nRow < kZoneTypes);
    return kZoneTable[nRow];
}

// Splits a line into exactly `count` blank-separated tokens, else 45.
std::vector<std::string_view> Tokens(const std::string& line, size_t count) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // The tokens are views into the line, so the caller's string must outlive them; Read keeps
        // its lines in named variables for this.
        out.emplace_back(line.data() + i, j - i);
        i = j;
    }
    if (out.size() < count) throw CFileException(FileError::Read);
    return out;
}

long long Int(std::string_view token) {
    long long v = 0;
    if (!ParseIntToken(token, v)) throw CFileException(FileError::Read);
    return v;
}

float Float(std::string_view token) {
    double v = 0;
    if (!ParseDoubleToken(token, v)) throw CFileException(FileError::Read);
    // Written as a negated test so that NaN, which fails both comparisons, is refused together
    // with the infinities and values too large for a float.
    if (!(v > -3.4e38 && v < 3.4e38)) throw CFileException(FileError::InvalidValue);
    return static_cast<float>(v);
}

long long InRange(long long v, long long lo, long long hi) {
    if (v < lo || v > hi) throw CFileException(FileError::InvalidValue);
    return v;
}

}  // namespace

const char* ZoneTypeName(int nRow) { return Row(nRow).pszName; }
const char* ZoneTypeUnit(int nRow) { return Row(nRow).pszUnit; }
bool ZoneTypeIsCrankAngle(int nRow) { return Row(nRow).bCrankAngle; }
int ZonePresetCount(int nRow) { return Row(nRow).nPresets; }

float ZonePresetLower(int nRow, int nPreset) {
    // A row without presets, such as row 0, has no valid nPreset.
    KST_ASSERT(nPreset >= 0 && nPreset < Row(nRow).nPresets);
    return Row(nRow).afPresets[nPreset][0];
}

float ZonePresetUpper(int nRow, int nPreset) {
    KST_ASSERT(nPreset >= 0 && nPreset < Row(nRow).nPresets);
    return Row(nRow).afPresets[nPreset][1];
}

// *pbConversion is written only on a match, so the caller sets it beforehand. Row 0 lists no types
// and therefore matches nothing.
bool ZoneTypeCompatible(int nRow, int nType, bool* pbConversion) {
    const ZoneType& row = Row(nRow);
    for (int compatible : row.anCompatible) {
        if (compatible != 0 && compatible == nType) {
            if (pbConversion) *pbConversion = row.bConversion;
            return true;
        }
    }
    return false;
}

// The on-axis value starts equal to the limit and stays so unless ConvertZones replaces it.
// Assigning fLower directly would leave that value and the text stale.
void DataZone::SetLower(float f) {
    fLower = fLowerOnAxis = f;
    strLower = StrFormat("%g", f);
}

void DataZone::SetUpper(float f) {
    fUpper = fUpperOnAxis = f;
    strUpper = StrFormat("%g", f);
}

// Replaces all six zones: colours are kept, the shown and label flags return to true, and zones
// past the preset count get zero limits. Row 9 gives six zones from 0 to 10000, row 1 a single one
// from 0 to 1000. The matched axis and type are left alone, so MatchAxis has to run again.
void DataZoneSet::SetZoneType(int nRow) {
    const ZoneType& row = Row(nRow);
    m_nZoneType = nRow;
    m_nZoneCount = row.nPresets;
    m_bConversionPending = true;
    for (int i = 0; i < kMaxZones; ++i) {
        DataZone zone;
        zone.nColor = m_aZones[static_cast<size_t>(i)].nColor;
        if (i < row.nPresets) {
            zone.SetLower(row.afPresets[i][0]);
            zone.SetUpper(row.afPresets[i][1]);
        }
        m_aZones[static_cast<size_t>(i)] = zone;
    }
}

int DataZoneSet::Validate() const {
    for (int i = 0; i < m_nZoneCount && i < kMaxZones; ++i) {
        const DataZone& zone = m_aZones[static_cast<size_t>(i)];
        if (zone.fLower >= zone.fUpper) return 100;
        // Gaps and touching limits pass: after a zone of 0 to 100, a start at 100 is accepted and
        // a start at 90 returns 101.
        if (i > 0 && zone.fLower < m_aZones[static_cast<size_t>(i - 1)].fUpper) return 101;
    }
    return 0;
}

// A failed match also clears the axis and the type, so a later ConvertZones finds nothing to
// convert.
bool DataZoneSet::MatchAxis(int nAxis, int nType) {
    bool bConversion = false;
    m_nAxis = nAxis;
    m_nMatchedType = nType;
    if (ZoneTypeCompatible(m_nZoneType, nType, &bConversion)) {
        m_bCompatible = true;
        m_bConversionPending = bConversion;
        return true;
    }
    m_nAxis = 0;
    m_nMatchedType = 0;
    m_bCompatible = false;
    m_bConversionPending = false;
    return false;
}

// Computes from fLower and fUpper, not from the on-axis values, so repeated calls do not compound.
// With a 3 inch stroke, 3000 ft/min becomes 3000 * 6 / 3 = 6000 rpm each time.
void DataZoneSet::ConvertZones(const CFloatPtSpec& stroke) {
    m_bStrokeMissing = false;
    if (m_nZoneType == kPistonSpeedRow && m_nMatchedType == kEngineSpeedType) {
        // Read the stroke in inches without touching the caller's record.
        CFloatPtSpec inches = stroke;
        inches.ConvertToDomestic();
        // The view converts at every update: a zone or label the user hid
        // stays hidden, and zones without a stroke are left undrawn rather
        // than hidden, so they come back with the stroke.
        if (!inches.IsValid() || !(inches.GetValue() > 0.0f)) {
            // The on-axis values keep what they held before; IsPlaced reports that they are not to
            // be used.
            m_bStrokeMissing = true;
        } else {
            for (int i = 0; i < m_nZoneCount && i < kMaxZones; ++i) {
                DataZone& zone = m_aZones[static_cast<size_t>(i)];
                // Mean piston speed (ft/min) = 2 * stroke (in) / 12 * rpm.
                zone.fLowerOnAxis = zone.fLower * 6.0f / inches.GetValue();
                zone.fUpperOnAxis = zone.fUpper * 6.0f / inches.GetValue();
            }
        }
    }
    // Cleared on every path, also when the type needed no conversion or the stroke was missing.
    m_bConversionPending = false;
}

void DataZoneSet::Write(CTextWriter& file) const {
    file.WriteLine(StrFormat("%d %d %d %d %d %d %d", m_nAxis, m_nMatchedType, m_nZoneType,
                             m_nZoneCount, m_bEnabled ? 1 : 0, m_bCompatible ? 1 : 0,
                             m_bConversionPending ? 1 : 0));
    // All six zones are written whatever m_nZoneCount says, because Read expects that fixed number
    // of lines.
    for (const DataZone& zone : m_aZones) {
        file.WriteLine(StrFormat("%d %d %f %f %d %f %f %d", zone.nColor, zone.bShown ? 1 : 0,
                                 zone.fLower, zone.fLowerOnAxis, zone.bShowLowerLabel ? 1 : 0,
                                 zone.fUpper, zone.fUpperOnAxis, zone.bShowUpperLabel ? 1 : 0));
    }
}

// Fills a local set and assigns it last, so an exception at any line leaves this set as it was.
// The limits go through SetLower and SetUpper, which also rebuild the texts that Write leaves out.
void DataZoneSet::Read(CTextReader& file) {
    DataZoneSet read;
    const std::string headLine = file.ReadLineOrThrow();
    const auto head = Tokens(headLine, 7);
    read.m_nAxis = static_cast<int>(InRange(Int(head[0]), 0, 2));
    read.m_nMatchedType = static_cast<int>(InRange(Int(head[1]), 0, kGraphDataTypes - 1));
    read.m_nZoneType = static_cast<int>(InRange(Int(head[2]), 0, kZoneTypes - 1));
    read.m_nZoneCount = static_cast<int>(InRange(Int(head[3]), 0, kMaxZones));
    read.m_bEnabled = Int(head[4]) != 0;
    read.m_bCompatible = Int(head[5]) != 0;
    read.m_bConversionPending = Int(head[6]) != 0;
    for (DataZone& zone : read.m_aZones) {
        const std::string line = file.ReadLineOrThrow();
        const auto t = Tokens(line, 8);
        zone.nColor = static_cast<std::uint32_t>(InRange(Int(t[0]), 0, 0xFFFFFF));
        zone.bShown = Int(t[1]) != 0;
        zone.SetLower(Float(t[2]));
        (void)Float(t[3]);  // the on-axis value is rebuilt from the limit
        zone.bShowLowerLabel = Int(t[4]) != 0;
        zone.SetUpper(Float(t[5]));
        (void)Float(t[6]);
        zone.bShowUpperLabel = Int(t[7]) != 0;
    }
    *this = read;
}

}  // namespace kst
