#pragma once
// The engine document as a report run sees it (CReportSource): records by
// label, the cams by member number, the flow data, the results, the run
// without nitrous and the chart pictures.

#include <array>
#include <filesystem>

#include "report/ReportSource.h"

namespace kst {

class CCam;
class CKestDoc;

class CKestDocReportSource : public CReportSource {
public:
    explicit CKestDocReportSource(CKestDoc& doc) : m_doc(doc) {}

    std::string ReportTitle() const override;
    CReportSpecs& ReportSettings() override;
    const CSimSpec* FindRecord(std::string_view label) const override;
    const CSimSpec* FindFlowRecord(std::string_view label, int nPoint) const override;
    std::string FlowNotes(int nWhich) const override;
    const CSimSpec* CamRecord(bool bHighSpeed, int nMember) const override;
    bool CamHasProfile(bool bHighSpeed, bool bIntake) const override;
    bool VariableValveTiming() const override;
    int SimulationModel() const override;
    int ForcedInductionKind() const override;
    bool HasCompressionData() const override;
    int CompressionRatioMethod() const override;
    float RecomputedInductionFlowCoefficient() override;
    const float* ResultCurve(int nKind) const override;
    int ResultPointCount() const override;
    bool RunNitrousBaseline(int nFuelType, ReportBaseline& baseline) override;
    bool SaveChartPictures(const std::array<std::filesystem::path, 4>& paths) override;

private:
    const CCam& Cam(bool bHighSpeed) const;

    CKestDoc& m_doc;  // not owned
};

}  // namespace kst
