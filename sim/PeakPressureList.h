#pragma once
// The diagnostic peak-pressure list of the fixed-grid model ("pmaxlist.txt"):
// a line "PassNumber = n" and one line per grid point computed,
// "PMAX i @ rpm is value" with the value of the model's peak table, the
// peak intake ram pressure (the tuning amplitude, psi) the point ran with,
// as its amplitude fit reached it.

#include <filesystem>
#include <string>

namespace kst {

class CPeakPressureList {
public:
    // The text of the list for `nPoints` values, point i at (i + 1) * nStepRpm.
    static std::string Format(int nPass, const float* pfPeak, int nPoints, int nStepRpm);
    // Writes the list to `path` (replacing it whole). False when it cannot be
    // written; a diagnostic list never fails the run that makes it.
    static bool Write(const std::filesystem::path& path, int nPass, const float* pfPeak,
                      int nPoints, int nStepRpm);
};

}  // namespace kst
