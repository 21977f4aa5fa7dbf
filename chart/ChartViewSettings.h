#pragma once
// The saved settings of one result chart view: the multi-document flag, the
// X, left Y and right Y axes and the data zones. The engine document holds
// four of them, one per chart slot, and writes them in slot order.

#include <array>

#include "chart/AxisSetting.h"
#include "chart/DataZoneSet.h"

namespace kst {

class CTextReader;
class CTextWriter;

inline constexpr int kChartSlots = 4;

class CChartViewSettings {
public:
    enum Axis { kX = 0, kLeftY = 1, kRightY = 2 };

    CChartViewSettings() { SetConstructionDefaults(); }

    // X Engine Speed Mid, left Power Mid, right Torque Mid, RPM kind.
    void SetConstructionDefaults();
    // The defaults of chart slot 0 to 3 (slots 2 and 3 chart crank angle).
    void SetSlotDefaults(int nSlot);
    // Slot defaults again and a fresh zone set; -1 (no slot) resets the zones only.
    void ResetSettings(int nSlot);

    int ViewKind() const { return m_nViewKind; }  // 0 RPM chart, 1 crank-angle chart
    int PointCount() const { return m_nViewKind == 0 ? 68 : 720; }

    void Write(CTextWriter& file) const;
    // Throws CFileException 45 or 47; the settings are unchanged on failure.
    void Read(CTextReader& file);

    bool operator==(const CChartViewSettings&) const = default;

    int m_nViewKind = 0;
    bool m_bMultiDocument = false;
    std::array<AxisSetting, 3> m_aAxes{};
    DataZoneSet m_zones;
};

}  // namespace kst
