#pragma once
// The results of an engine document's last simulation run: up to 68 RPM
// points, one curve of 68 values per result type 1 to 18 and 23, and ten
// crank-angle traces of 720 samples per RPM point (types 24 to 33) with the
// number of valid samples of each point.
//
// Result types (SimResult's numbers; units as the models give them):
//   1 RPM, 2 brake power, 3 torque, 4 minimum intake-port pressure,
//   5 boost, 6 volumetric efficiency, 7 IMEP, 8 BMEP, 9 friction MEP,
//   10 indicated power, 11 friction power, 12 pumping (loss) power,
//   13 mechanical efficiency, 14 induction airflow, 15 IMEP force on the
//   piston, 16 mean piston speed, 17 pumping (loss) MEP, 18 wheel power
//   (brake x 0.85), 23 wheel torque (torque x 0.85); 19 to 22 have no curve.
//   24 to 33 the crank-angle traces in the model's order, 24 the crank angle.
//
// The compressor indicators of the run go with the results; like them they
// are not part of the engine file.

#include <array>
#include <vector>

#include "sim/CompressorState.h"
#include "sim/SimInterface.h"

namespace kst {

class CSimResults {
public:
    static constexpr int kMaxPoints = 68;
    static constexpr int kSamples = 720;
    static constexpr int kTraceCount = 10;
    static constexpr int kFirstTrace = kFirstSimTrace;  // SimTrace's numbers
    static constexpr int kLastTrace = kLastSimTrace;

    CSimResults();

    // Count 0, every array zero, current point 0.
    void Reset();

    static bool IsCurveType(int nType) { return (nType >= 1 && nType <= 18) || nType == 23; }
    static bool IsTraceType(int nType) { return nType >= kFirstTrace && nType <= kLastTrace; }

    int Count() const { return m_nCount; }
    // 0 .. kMaxPoints (a larger count is an internal fault).
    void SetCount(int nCount);

    // The 68 values of a curve type (an unknown type is an internal fault).
    // The types are SimResult's numbers, the one numbering of the models,
    // the interfaces, this store and the tables.
    float* Curve(int nType);
    const float* Curve(int nType) const;
    float* Curve(SimResult what) { return Curve(static_cast<int>(what)); }
    const float* Curve(SimResult what) const { return Curve(static_cast<int>(what)); }
    // The 720 samples of a trace type at an RPM point 0..67.
    float* Trace(int nType, int nPoint);
    const float* Trace(int nType, int nPoint) const;
    float* Trace(SimTrace what, int nPoint) { return Trace(static_cast<int>(what), nPoint); }
    const float* Trace(SimTrace what, int nPoint) const {
        return Trace(static_cast<int>(what), nPoint);
    }
    int CrankCount(int nPoint) const;
    void SetCrankCount(int nPoint, int nCount);  // 0..720
    int* CrankCounts() { return m_anCrankCounts.data(); }

    // The first sample index i of the point's crank-angle trace with
    // angle[i] <= x < angle[i + 1] among the samples recorded; the last
    // recorded sample when there is none (the cycle wraps), 719 for a
    // point without a count.
    int FindCrankAngleRow(int nPoint, float fAngle) const;

    float fFirstRpm = 0.0f;
    float fLastRpm = 0.0f;
    std::array<float, 3> afSummary{};  // the model's three run-summary values
    CompressorState compressor;        // the run's compressor indicators
    int nModel = 0;                    // model selector of the run that made them, 0 none
    int nCurrentIndex = 0;             // RPM point the crank-angle views show, 0..67

private:
    static int CurveSlot(int nType);

    int m_nCount = 0;
    std::vector<float> m_afCurves;  // 19 x kMaxPoints
    std::vector<float> m_afTraces;  // kTraceCount x kMaxPoints x kSamples
    std::array<int, kMaxPoints> m_anCrankCounts{};
};

}  // namespace kst
