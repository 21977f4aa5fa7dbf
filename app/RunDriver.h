#pragma once
// The command-line run of an engine: open an engine file (or build the
// demonstration engine from the part catalog), run it with a chosen model
// selector and print the per-RPM results as CSV. bench/kstrun.cpp is its
// thin main; tests call it directly.
//
//   kstrun [--model N] [--time] [--save out.kvr] [--report out.html] [engine.kvr]
//   kstrun --import-cam FILE
//   kstrun --help
//
// --save writes the engine, with the results of the run, to an engine file.
// --report writes the enhanced report of the run, as the shipped template
// gives it with its includes (without the chart pictures), and the logo
// beside it.
// --time writes the open and run times (ms) to the error stream.
// --import-cam prints the lobes of a foreign cam file instead of a run.
// --help prints the whole usage (models, options, output) and exits 0.
// Columns: rpm, power (hp), torque (lb ft), volumetric efficiency (%),
// BMEP (psi), IMEP (psi), airflow (cfm). Messages go to the error stream,
// one numbered line each. Exit status 0 on success, 1 when the file cannot
// be read or the run fails, 2 for a bad command line (the usage then goes
// to the error stream).

#include <iosfwd>
#include <string>
#include <vector>

namespace kst {

class CKestDoc;

// A new document completed through catalog choices into a runnable engine:
// a 350 cubic-inch small block with high-performance wedge heads, 2.00/1.60
// valves, 11:1, a 750 cfm carburettor on a single-plane manifold, a mild
// hydraulic street cam and 1-3/4 in headers into 3-1/2 in collectors. The
// remaining values are the new-document defaults (2500 to 8500 rpm in
// 500 rpm steps, 8 cycles, coarse accuracy, gasoline at 12.5:1).
void BuildDemoEngine(CKestDoc& doc);

// The results of the document as CSV lines, with a header line.
std::string ResultsCsv(const CKestDoc& doc);

int RunDriverMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kst
