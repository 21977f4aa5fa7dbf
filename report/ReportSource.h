#pragma once
// What a report run reads of an engine document, and the little it asks the
// document to do (a run without nitrous, the chart pictures). The engine
// document implements it; tests implement it with a few records.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace kst {

class CReportSpecs;
class CSimSpec;

// The curves of a run without nitrous: RPM, power and torque of each of the
// 68 result points.
struct ReportBaseline {
    static constexpr int kPoints = 68;
    std::array<float, kPoints> rpm{};
    std::array<float, kPoints> power{};
    std::array<float, kPoints> torque{};
};

class CReportSource {
public:
    static constexpr int kResultPoints = 68;

    virtual ~CReportSource() = default;

    virtual std::string ReportTitle() const = 0;
    virtual CReportSpecs& ReportSettings() = 0;

    // An engine record by its label: the document's own records, the fuel
    // group's ("Nitrous Flow Rate", "Air Fuel Ratio") and the camshaft's
    // "High Speed Activation RPM". Null for a label it does not hold.
    virtual const CSimSpec* FindRecord(std::string_view label) const = 0;
    // A record of the cylinder-head flow data by its label; nPoint (0 to 9)
    // picks the point of the lift and airflow records. Null when unknown.
    virtual const CSimSpec* FindFlowRecord(std::string_view label, int nPoint) const = 0;
    // The flow data's first (intake) and second (exhaust) note texts.
    virtual std::string FlowNotes(int nWhich) const = 0;

    // A record of the low-speed or high-speed cam by its member number in
    // the cam's declaration order (5 lobe centre angle … 32 ramp rate).
    // Null for a number that is not a record.
    virtual const CSimSpec* CamRecord(bool bHighSpeed, int nMember) const = 0;
    // The cam holds a measured intake (or exhaust) profile.
    virtual bool CamHasProfile(bool bHighSpeed, bool bIntake) const = 0;
    virtual bool VariableValveTiming() const = 0;

    // Model selector 1 to 5.
    virtual int SimulationModel() const = 0;
    // 0 none, 1 turbocharger, 2 to 4 belt-driven blowers.
    virtual int ForcedInductionKind() const = 0;
    // The compression-ratio calculator's volumes were entered, and how
    // (1 measured volumes, 2 known volumes).
    virtual bool HasCompressionData() const = 0;
    virtual int CompressionRatioMethod() const = 0;
    // The induction flow coefficient, recomputed from the records first.
    virtual float RecomputedInductionFlowCoefficient() = 0;

    // The 68 values of per-RPM result curve nKind (1 RPM, 2 power, 3 torque,
    // 4 manifold pressure … 17 PMEP, the numbering of the results).
    virtual const float* ResultCurve(int nKind) const = 0;
    // The number of result points the last run computed (0 without a run);
    // the curves hold zeros past it.
    virtual int ResultPointCount() const = 0;

    // Runs the engine as it stands with fuel type nFuelType and no nitrous,
    // and gives the run's RPM, power and torque. The engine the user
    // described, its results and its modified state are left as they were.
    // False after a failure whose message has been shown.
    virtual bool RunNitrousBaseline(int nFuelType, ReportBaseline& baseline) = 0;

    // Saves the pictures of the four result charts (left, right top, right
    // middle, right bottom). False when a picture could not be made; the
    // report then goes without it.
    virtual bool SaveChartPictures(const std::array<std::filesystem::path, 4>& paths) = 0;
};

}  // namespace kst
