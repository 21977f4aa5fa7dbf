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
    // An axis whose type the view cannot chart (a per-RPM type on a
    // crank-angle view, type 0 or a combination on X, a combination on the
    // right of a crank-angle view) takes the slot's default; a
    // multi-document flag with a combination axis is repaired as the
    // property sheet's confirmation does (RepairForMultiDocument).
    void Read(CTextReader& file);

    // Whether an axis of this view kind can show a graph data type, in
    // single-document mode or with several documents.
    static bool CanChart(int nViewKind, int nAxis, int nType, bool bMultiDocument);
    // Several documents chart one array per axis: a combination left axis
    // becomes Power (HP) in Auto-Range (Intake Pressure on a crank-angle
    // view, which cannot chart a per-RPM type), a combination right axis
    // none. True when an axis changed.
    bool RepairForMultiDocument();

    bool operator==(const CChartViewSettings&) const = default;

    int m_nSlot = -1;  // the slot whose defaults apply, -1 none
    int m_nViewKind = 0;
    bool m_bMultiDocument = false;
    std::array<AxisSetting, 3> m_aAxes{};
    DataZoneSet m_zones;
};

}  // namespace kst
