#include "app/RunDriver.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/KestDoc.h"
#include "app/KestDocReport.h"
#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "base/StrFormat.h"
#include "cam/CamImportPrint.h"
#include "report/KestReport.h"
#include "sim/SimInterface.h"

namespace kst {

namespace {
// Catalog command ids of the demonstration engine, in the order a user
// would pick them on the engine form.
constexpr unsigned kDemoEngine[] = {
    34104,  // short block "Chevy 350": 4.000 x 3.484 in, 8 cylinders, rod ratio 1.636
    32798,  // cylinder heads: 2-valve wedge, high performance, stock ports and valves
    33043,  // intake valve 2.00 in
    33059,  // exhaust valve 1.60 in
    33560,  // compression 11.0
    35220,  // induction 750 cfm at 1.5 inHg
    34780,  // manifold "Single-Plane Max-Flow"
    35003,  // intake runner 8.0 in
    35023,  // runner beginning area 3.0 sq in
    35032,  // runner minimum port area 2.0 sq in
    32862,  // exhaust system (read by the filling-and-emptying model)
    35239,  // exhaust minimum port area 1.5 sq in
    35048,  // header pipes 30 in
    35060,  // header inlet 1.75 in
    35068,  // header exit 1.75 in
    35078,  // collector 10 in
    35096,  // collector inlet 3.5 in
    35102,  // collector exit 3.5 in
    34879,  // cam "2-Valve Stock Street/Economy"
};

// Messages go to the error stream, one line each with their number, as
// every unattended run writes them; every question is answered OK.
class CStreamSink : public MessageSink {
public:
    explicit CStreamSink(std::ostream& err) : m_err(err) {}
    int Show(const MessageBoxRequest& request) override {
        m_err << OneLineMessage(request) << "\n";
        return IDOK;
    }

private:
    std::ostream& m_err;
};

class CSinkScope {
public:
    explicit CSinkScope(MessageSink* sink) : m_previous(SetMessageSink(sink)) {}
    ~CSinkScope() { SetMessageSink(m_previous); }
    CSinkScope(const CSinkScope&) = delete;
    CSinkScope& operator=(const CSinkScope&) = delete;

private:
    MessageSink* m_previous;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

void BuildDemoEngine(CKestDoc& doc) {
    const bool bAutoRun = doc.bAutoRun;
    doc.bAutoRun = false;
    for (unsigned id : kDemoEngine) doc.SelectComponent(id);
    doc.headerPipes.SetValue(1);
    doc.bAutoRun = bAutoRun;
    doc.RecalculateEngine();
}

std::string ResultsCsv(const CKestDoc& doc) {
    std::string csv = "rpm,power_hp,torque_lbft,vol_eff_pct,bmep_psi,imep_psi,airflow_cfm\n";
    const CSimResults& r = doc.GetSimResults();
    for (int i = 0; i < r.Count(); ++i) {
        csv +=
            StrFormat("%.0f,%.2f,%.2f,%.2f,%.2f,%.2f,%.1f\n", r.Curve(1)[i], r.Curve(2)[i],
                      r.Curve(3)[i], r.Curve(6)[i], r.Curve(8)[i], r.Curve(7)[i], r.Curve(14)[i]);
    }
    return csv;
}

namespace {
constexpr const char* kUsage =
    "usage: kstrun [--model N] [--time] [--save out.kvr] [--report out.html] [engine.kvr]\n"
    "       kstrun --import-cam FILE\n"
    "       kstrun --help\n"
    "\n"
    "Runs the engine file (without one, the demonstration engine: a 350 cubic-inch\n"
    "small block) and prints its results per RPM point as CSV on standard output:\n"
    "rpm, power (hp), torque (lb ft), volumetric efficiency (%), BMEP (psi),\n"
    "IMEP (psi), airflow (cfm).\n"
    "\n"
    "  --model N          run on simulation model N instead of the file's own:\n"
    "                       1  wave-action model (the form's Wave-Action Model)\n"
    "                       2  filling/emptying model (the form's Filling/Emptying\n"
    "                          Model: fixed RPM points every 500 rpm, 1000 to 14500)\n"
    "                       3  HybridSim model (both models blended per RPM point)\n"
    "                       4  the wave-action model of 1 under its second selector\n"
    "                       5  the older wave-action model (boost as a pressure)\n"
    "                     Models 1, 3 and 4 take no forced induction: an engine with\n"
    "                     a blower runs on model 2, and a message says so.\n"
    "  --time             write the open and run times (ms) to standard error\n"
    "  --save out.kvr     write the engine with the results of the run to out.kvr\n"
    "                     (named before the engine file)\n"
    "  --report out.html  write the enhanced report of the run to out.html, with\n"
    "                     its logo beside it\n"
    "  --import-cam FILE  print the lobes of a foreign cam file (Cam Doctor .c01 ...,\n"
    "                     Cam Pro .p*, Cam Pro Plus .cpp, S96 .s96): one CSV line a\n"
    "                     lobe, its name, maximum lobe lift and 360 lifts (in), the\n"
    "                     peak at 180\n"
    "  --help             print this text\n"
    "\n"
    "Messages go to standard error, one line each with their number. Exit status:\n"
    "0 success, 1 when the file cannot be read or the run fails, 2 for a bad\n"
    "command line (this text then goes to standard error).\n";

// The report the shipped template gives for the engine, written to `path`
// with the logo beside it (no chart pictures: there are no chart windows).
bool WriteReport(CKestDoc& doc, const std::filesystem::path& path) {
    CKestDocReportSource source(doc);
    CKestReport report(&source, &doc.reportSpecs);
    std::filesystem::path intermediate = path;
    intermediate += ".part";
    const bool bOk = report.GenerateReportAt(path, intermediate, false);
    // Removed only when it is the file this run wrote: whatever else stands
    // at that name stays.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(intermediate, ec)))
        std::filesystem::remove(intermediate, ec);
    return bOk;
}
}  // namespace

int RunDriverMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    if (!args.empty() && args[0] == "--import-cam") {
        if (args.size() != 2 || args[1].empty()) {
            err << kUsage;
            return 2;
        }
        CStreamSink sink(err);
        CSinkScope scope(&sink);
        return PrintCamImport(args[1], out);
    }
    int nModel = 0;
    bool bTime = false;
    std::string file;
    std::string saveAs;
    std::string reportTo;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--model" && i + 1 < args.size()) {
            long long n = 0;
            if (!ParseIntToken(args[++i], n) || n < 1 || n > 5) {
                err << "kstrun: the model selector is 1 to 5\n";
                return 2;
            }
            nModel = static_cast<int>(n);
        } else if (args[i] == "--time") {
            bTime = true;
        } else if (args[i] == "--save" && i + 1 < args.size() && !args[i + 1].empty() &&
                   args[i + 1][0] != '-') {
            saveAs = args[++i];
        } else if (args[i] == "--report" && i + 1 < args.size() && !args[i + 1].empty() &&
                   args[i + 1][0] != '-') {
            reportTo = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            err << kUsage;
            return 2;
        } else {
            file = args[i];
        }
    }
    // "--save engine.kvr" alone names no output: the name given is an engine
    // file the user has, and saving the demonstration engine there would
    // replace it. The output is named before the engine file to run.
    if (!saveAs.empty() && file.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(saveAs, ec)) {
            err << "kstrun: --save needs the name of the file to write before the engine file\n"
                << kUsage;
            return 2;
        }
    }

    CStreamSink sink(err);
    CSinkScope scope(&sink);
    CKestDoc doc;
    doc.bAutoRun = false;
    const auto openStart = std::chrono::steady_clock::now();
    if (file.empty()) {
        BuildDemoEngine(doc);
    } else {
        std::uint16_t nMessage = 0;
        if (!doc.ReadEngineFile(file, nMessage)) {
            ShowFileErrorMessage(CFileException(nMessage), file, false);
            return 1;
        }
        // The file's own Auto Run setting would run the engine here already.
        doc.bAutoRun = false;
        doc.RecalculateEngine();
    }
    const double fOpenSeconds = SecondsSince(openStart);
    if (nModel != 0) {
        if (CSimInterface* sim = CSimInterface::ForModel(nModel); sim == nullptr) {
            err << "kstrun: no simulation model with selector " << nModel << "\n";
            return 2;
        }
        doc.SetSimulationModel(nModel);
        // The model's own rules hold as on the form: a model that takes no
        // forced induction gives way to the filling/emptying model.
        doc.UpdateDerivedSpecs();
    }
    const auto runStart = std::chrono::steady_clock::now();
    const bool bOk = doc.RunSimulation(true, true);
    const double fRunSeconds = SecondsSince(runStart);
    if (bTime) {
        err << StrFormat("open %.2f ms, run %.2f ms (model %d)\n", fOpenSeconds * 1000.0,
                         fRunSeconds * 1000.0, doc.GetSimulationModel());
    }
    if (!bOk) return 1;
    if (!saveAs.empty()) {
        std::uint16_t nMessage = 0;
        if (!doc.WriteEngineFile(saveAs, false, nMessage)) {
            ShowFileErrorMessage(CFileException(nMessage), saveAs, true);
            return 1;
        }
    }
    if (!reportTo.empty()) {
        if (doc.GetTitle().empty())
            doc.SetTitle(file.empty() ? std::string("Demonstration Engine")
                                      : std::filesystem::path(file).stem().string());
        if (!WriteReport(doc, reportTo)) return 1;
    }
    out << ResultsCsv(doc);
    return 0;
}

}  // namespace kst
