/*
 * Sets, checks, saves and restores the axes of a chart view. A change of type goes through
 * SetAxis, which takes the name, unit and result array from the type table so that they match the
 * type. CanChart holds the rules for which type fits which axis; Read applies them to loaded axes,
 * then calls RepairForMultiDocument if the flag is set. Write and Read must agree on the line
 * order: flag, three axes, zones.
 */
#include "chart/ChartViewSettings.h"

#include <string_view>
#include <vector>

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "chart/GraphDataType.h"

namespace kst {

void AxisSetting::SetAxis(int nNewType, int nMode, float fNewMin, float fNewMax) {
    KST_ASSERT(nMode >= kAutoRange && nMode <= kCustomRange);
    const GraphDataTypeInfo& info = GraphDataType(nNewType);
    nType = nNewType;
    nResultArray = info.nResultArray;
    pszName = info.pszName;
    pszUnit = info.pszUnit;
    nRangeMode = static_cast<short>(nMode);
    // Presets sit at mode minus 1, so mode 2 reads afPreset[1]. Auto mode matches neither branch
    // and leaves the old bounds, which Read relies on.
    if (nMode >= kLowRange && nMode <= kHiRange) {
        fMin = info.afPreset[nMode - 1][0];
        fMax = info.afPreset[nMode - 1][1];
    } else if (nMode == kCustomRange) {
        fMin = fNewMin;
        fMax = fNewMax;
    }
}

void CChartViewSettings::SetConstructionDefaults() {
    m_nSlot = -1;
    m_nViewKind = 0;
    m_bMultiDocument = false;
    m_aAxes[kX].SetAxis(1, kMidRange);
    m_aAxes[kLeftY].SetAxis(2, kMidRange);
    m_aAxes[kRightY].SetAxis(3, kMidRange);
}

void CChartViewSettings::SetSlotDefaults(int nSlot) {
    struct Slot {
        int x, xMode, left, leftMode, right, rightMode, kind;
    };
    static constexpr Slot kSlots[kChartSlots] = {
        {1, kMidRange, 5, kAutoRange, 6, kAutoRange, 0},
        {1, kMidRange, 2, kMidRange, 3, kMidRange, 0},
        {29, kHiRange, 31, kLowRange, 30, kLowRange, 1},
        {29, kHiRange, 35, kLowRange, 34, kLowRange, 1},
    };
    KST_ASSERT(nSlot >= 0 && nSlot < kChartSlots);
    const Slot& s = kSlots[nSlot];
    m_aAxes[kX].SetAxis(s.x, s.xMode);
    // For slot 0 both Y axes are automatic, so these calls change their types but keep the bounds
    // they had.
    m_aAxes[kLeftY].SetAxis(s.left, s.leftMode);
    m_aAxes[kRightY].SetAxis(s.right, s.rightMode);
    m_nViewKind = s.kind;
    m_nSlot = nSlot;
    m_bMultiDocument = false;
}

bool CChartViewSettings::CanChart(int nViewKind, int nAxis, int nType, bool bMultiDocument) {
    if (!IsGraphDataType(nType)) return false;
    const GraphDataTypeInfo& info = GraphDataType(nType);
    const GraphKind kind = nViewKind == 0 ? GraphKind::Rpm : GraphKind::CrankAngle;
    // Must come before the next test, which refuses type 0: (None) is allowed on the right axis
    // for both view kinds and nowhere else.
    if (nAxis == kRightY && nType == 0) return true;
    if (nType == 0 || info.kind != kind) return false;
    const bool bCombination = info.nCurves > 1;
    if (bCombination && (bMultiDocument || nAxis == kX)) return false;
    if (kind == GraphKind::CrankAngle) {
        if (nAxis == kX) return nType == 29 || nType == 36;
        if (nType == 29) return false;
        if (nAxis == kRightY && nType == 39) return false;
    }
    return true;
}

bool CChartViewSettings::RepairForMultiDocument() {
    bool bChanged = false;
    AxisSetting& left = m_aAxes[kLeftY];
    if (GraphDataType(left.nType).nCurves > 1) {
        left.SetAxis(m_nViewKind == 0 ? 2 : 30, kAutoRange);
        bChanged = true;
    }
    AxisSetting& right = m_aAxes[kRightY];
    if (GraphDataType(right.nType).nCurves > 1) {
        // Keeps the mode. In modes 1 to 3 the bounds become the presets of type 0, and in mode 4
        // the omitted arguments make them 0 to 0.
        right.SetAxis(0, right.nRangeMode);
        bChanged = true;
    }
    return bChanged;
}

void CChartViewSettings::ResetSettings(int nSlot) {
    if (nSlot >= 0) SetSlotDefaults(nSlot);
    m_zones.Reset();
}

// Slot and view kind are not written, so the object that reads the lines back must already have
// them. The name, unit and result array are left out too, as Read gets them from the type number.
void CChartViewSettings::Write(CTextWriter& file) const {
    file.WriteLine(StrFormat("%d", m_bMultiDocument ? 1 : 0));
    for (const AxisSetting& axis : m_aAxes)
        file.WriteLine(StrFormat("%d %d %f %f", axis.nType, axis.nRangeMode, axis.fMin, axis.fMax));
    m_zones.Write(file);
}

namespace {

// The pieces point into line, so that string must outlive them. Runs of blanks and a trailing
// blank make no empty pieces.
std::vector<std::string_view> Split(const std::string& line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.emplace_back(line.data() + i, j - i);
        i = j;
    }
    return out;
}

}  // namespace

void CChartViewSettings::Read(CTextReader& file) {
    // Loading works on a copy, so an exception from a step below leaves this object as it was. The
    // copy also carries over the slot and view kind, which the file does not give.
    CChartViewSettings read = *this;
    long long flag = 0;
    if (!ParseIntToken(file.ReadLineOrThrow(), flag)) throw CFileException(FileError::Read);
    read.m_bMultiDocument = flag != 0;
    for (AxisSetting& axis : read.m_aAxes) {
        const std::string line = file.ReadLineOrThrow();
        const auto t = Split(line);
        long long type = 0, mode = 0;
        double lo = 0, hi = 0;
        if (t.size() < 4 || !ParseIntToken(t[0], type) || !ParseIntToken(t[1], mode) ||
            !ParseDoubleToken(t[2], lo) || !ParseDoubleToken(t[3], hi))
            throw CFileException(FileError::Read);
        // The negated comparisons also refuse NaN, and the limit lies just under the largest
        // float, so the casts below stay in range.
        if (type < 0 || type >= kGraphDataTypes || mode < kAutoRange || mode > kCustomRange ||
            !(lo > -3.4e38 && lo < 3.4e38) || !(hi > -3.4e38 && hi < 3.4e38))
            throw CFileException(FileError::InvalidValue);
        // The stored range counts for the custom mode; the auto mode keeps the
        // range the file gives (the chart recomputes it), presets come from the table.
        axis.fMin = static_cast<float>(lo);
        axis.fMax = static_cast<float>(hi);
        axis.SetAxis(static_cast<int>(type), static_cast<int>(mode), static_cast<float>(lo),
                     static_cast<float>(hi));
    }
    read.m_zones.Read(file);
    // A type the view cannot chart would index past its result arrays: the
    // axis takes its slot's default instead (the file stays readable).
    CChartViewSettings defaults;  // construction defaults: an RPM view in no slot
    if (m_nSlot >= 0) defaults.SetSlotDefaults(m_nSlot);
    for (int a = kX; a <= kRightY; ++a) {
        AxisSetting& axis = read.m_aAxes[static_cast<size_t>(a)];
        // Passing false lets a combination through even when the multi-document flag is set; the
        // repair below then gives it the multi-document replacement rather than the slot default.
        if (!CanChart(read.m_nViewKind, a, axis.nType, false))
            axis = defaults.m_aAxes[static_cast<size_t>(a)];
    }
    if (read.m_bMultiDocument) read.RepairForMultiDocument();
    *this = read;
}

}  // namespace kst
