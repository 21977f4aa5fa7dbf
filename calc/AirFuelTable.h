#pragma once
// The per-RPM air/fuel ratio table as its editor shows it: one ratio for
// each RPM point of the simulation range, listed ten rows at a time beside
// a chart. Point i stands for start + i x step; the list runs one point
// beyond the finish (points 0 to n, n = (finish - start) / step + 1), and
// that last point's ratio also fills the rest of the engine's 100 entries.

#include <array>
#include <cstdint>
#include <string>

#include "sim/FloatPtSpec.h"

namespace kst {

class CAirFuelTable {
public:
    static constexpr int kEntries = 100;  // the engine's table
    static constexpr int kRows = 10;      // rows the editor shows at once
    // The limits of a table ratio, in the editor and in the engine file
    // alike (the file's reader refuses any other ratio but the 0 of an
    // unused entry), so whatever the editor takes can be saved and opened.
    static constexpr float kMinRatio = 1.0f;
    static constexpr float kMaxRatio = 36.0f;
    // A ratio the table's ratio records take (their limits, margin included).
    static bool IsRatioInRange(float fRatio);

    // n of the range, or 0 with the number of the engine check's message
    // when the range makes no table (190, 191, 192: a missing start, finish
    // or step; 191 also for a start at or above the finish). n never
    // exceeds kEntries - 1, so every listed point has its entry.
    static int PointCount(bool bStart, int nStart, bool bFinish, int nFinish, bool bStep, int nStep,
                          std::uint16_t& nCode);
    // The ratio a fuel type burns at (index of "Fuel Type"; any other: 12.5).
    static float DefaultRatio(int nFuelType);

    // The ratios a table starts from: the engine's entries, with an unused
    // entry (0, or not a number) taking the engine's single ratio `fSingle`
    // (when that is not a ratio either, the gasoline default), so a table
    // never opened starts where the engine runs, not at the lowest ratio.
    static std::array<float, kEntries> StartingRatios(const std::array<float, kEntries>& entries,
                                                      float fSingle);

    // A table of points 0..n of the range, ratios from the engine's entries
    // (a ratio outside the limits is taken as the nearest limit).
    CAirFuelTable(int nStart, int nStep, int n, const std::array<float, kEntries>& ratios);

    int LastPoint() const { return m_n; }
    int PointRpm(int nPoint) const { return m_nStart + nPoint * m_nStep; }
    // The chart's x axis: from the start to the last listed point.
    int AxisFirstRpm() const { return m_nStart; }
    int AxisLastRpm() const { return PointRpm(m_n); }
    CFloatPtSpec& Ratio(int nPoint);
    const CFloatPtSpec& Ratio(int nPoint) const;

    // Scrolling: the top row shows point Top(); every point, the last one
    // included, can be brought into view.
    bool CanScroll() const { return MaxTop() > 0; }
    int MaxTop() const;
    int PageStep() const;
    int Top() const { return m_nTop; }
    void SetTop(int nTop);  // limited to 0..MaxTop()

    // Row r (0..9): the point it shows, or -1 past the last point ("NA").
    int RowPoint(int nRow) const;
    std::string RowRpmText(int nRow) const;    // "%d", or "NA"
    std::string RowRatioText(int nRow) const;  // "%2.2f", or empty

    // Every ratio to the fuel type's default.
    void FillDefault(int nFuelType);
    // The engine's entries as OK writes them: entry i < n gets point i's RPM
    // and ratio, entries n..99 their RPM and point n's ratio.
    void WriteEntries(std::array<float, kEntries>& rpm, std::array<float, kEntries>& ratio) const;

private:
    int m_nStart;
    int m_nStep;
    int m_n;
    int m_nTop = 0;
    std::array<CFloatPtSpec, kEntries> m_ratios;
};

}  // namespace kst
