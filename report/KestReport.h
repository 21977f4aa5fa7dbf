#pragma once
// One report run of an engine document: the report language's 816 macro
// names, the run without nitrous that the nitrous macros compare against,
// the two expansion passes from the template to the report file, and the
// hand-off of the finished report to a printer or a viewer.
//
// Every expansion of a record or settings text is HTML-escaped, with its
// underscores written as "&#95;", so that text a user typed (notes, titles,
// file names such as "SBC_HP3.kfw") stays text and the second pass cannot
// take part of it for a macro name. Only the three include files go in raw:
// they are report HTML by design.
//
// A report object lives for one command: build it on the stack, run
// GenerateReport and, when it succeeded, PrintReport or PreviewReport.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportMacroProcessor.h"
#include "report/ReportSource.h"

namespace kst {

class CReportSpecs;

// How a finished report reaches paper or the desktop's viewer. The Qt layer
// installs one; without one, printing and previewing fail with message 130.
class CReportHandOff {
public:
    enum class Result { Done, Cancelled, Failed };
    virtual ~CReportHandOff() = default;
    // Prints the report; resources (pictures) come only from `folders`.
    virtual Result Print(const std::filesystem::path& report,
                         const std::vector<std::filesystem::path>& folders) = 0;
    // Opens the report in the viewer the desktop associates with it.
    virtual Result Open(const std::filesystem::path& report) = 0;
};

class CKestReport : public CReportMacroProcessor {
public:
    static constexpr int kMacroCount = 816;
    static constexpr int kResultPointsInMacros = 28;  // _RPM1 .. _RPM28

    // Neither may be null (programming error); neither is owned.
    CKestReport(CReportSource* pDocument, CReportSpecs* pSettings);

    // The run up to the finished report file: settings recalled when the
    // document has none yet, the run without nitrous, the chart pictures,
    // then template -> intermediate file -> report file. True only when
    // this run wrote the whole report; after a failure its message has been
    // shown and nothing should be printed.
    bool GenerateReport();
    // The same run writing the report to `output` through `intermediate`,
    // with the logo copied beside it; without the chart pictures when
    // bPictures is false (a report made outside the program's windows).
    bool GenerateReportAt(const std::filesystem::path& output,
                          const std::filesystem::path& intermediate, bool bPictures);
    // Hand the report this object made to the printer or the viewer. False
    // when there is none (no successful GenerateReport) or the hand-off
    // failed (message 130 shown); a cancelled print dialog is not a failure.
    bool PrintReport();
    bool PreviewReport();

    // The expansion of one macro name, as ResolveMacro gives it.
    bool Expand(const std::string& name, std::string& text) { return ResolveMacro(name, text); }

    // The 816 names in table order.
    static const std::vector<std::string>& MacroNames();
    // Text made safe for HTML: & < > " ' escaped, '_' as "&#95;", line
    // breaks as <br>.
    static std::string EscapeHtml(std::string_view text);
    // The report's hand-off (not owned); returns the one installed before.
    static CReportHandOff* SetHandOff(CReportHandOff* pHandOff);
    // Fixes the clock _DATE and _TIME read (tests); nothing gives the real clock.
    void SetClock(std::optional<std::time_t> when) { m_when = when; }

    bool nitrousBaseline = false;  // the baseline curves hold a run without nitrous
    ReportBaseline baseline;

protected:
    bool ResolveMacro(const std::string& name, std::string& text) override;

private:
    struct Entry;
    static const std::vector<Entry>& Table();

    // Expansion pieces the table uses.
    std::string RecordText(std::string_view label, bool bUnit) const;
    std::string FlowText(std::string_view label, int nPoint, bool bUnit) const;
    std::string CamText(bool bHighSpeed, int nMember, bool bUnit) const;
    std::string EventText(bool bHighSpeed, int nForm, int nEvent) const;
    std::string ResultText(int nFamily, int nPoint) const;
    std::string IncludeText(bool bIncluded, const std::string& name, int nOpenError,
                            int nCloseError) const;
    std::string DateTimeText(bool bTime) const;
    int ForcedKind() const;
    int ExhaustStyle() const;
    // Settings recalled (else the defaults) when the document has none yet.
    void SetUpSettings();
    bool RunBaseline();
    void CopyLogoBesideReport(const std::filesystem::path& folder) const;

    CReportSource* m_pDoc;      // not owned
    CReportSpecs* m_pSettings;  // not owned
    std::optional<std::time_t> m_when;
    bool m_bGenerated = false;           // this object wrote the report file
    bool m_bPictures = true;             // the chart pictures were saved for this report
    std::filesystem::path m_reportPath;  // the report this object wrote
};

}  // namespace kst
