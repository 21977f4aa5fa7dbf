/*
 * Builds the whole list in memory, then saves it, turning file and standard exceptions into a
 * false return.
 */
#include "sim/PeakPressureList.h"

#include <system_error>

#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"

namespace kst {

std::string CPeakPressureList::Format(int nPass, const float* pfPeak, int nPoints, int nStepRpm) {
    std::string text = StrFormat("PassNumber = %1d\n", nPass);
    // Labels count from 0 but speeds start one step up: with a step of 250, point 0 is at 250 and
    // point 3 at 1000.
    for (int i = 0; i < nPoints; ++i)
        text += StrFormat("PMAX %2d @ %5d is %2.5f\n", i, (i + 1) * nStepRpm, pfPeak[i]);
    return text;
}

bool CPeakPressureList::Write(const std::filesystem::path& path, int nPass, const float* pfPeak,
                              int nPoints, int nStepRpm) {
    try {
        std::error_code ec;
        // The error code is not looked at; an unusable folder shows when the save is tried.
        std::filesystem::create_directories(path.parent_path(), ec);
        CTextWriter writer;
        writer.Write(Format(nPass, pfPeak, nPoints, nStepRpm));
        writer.SaveToFile(path);
        return true;
    } catch (const CFileException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace kst
