#pragma once
// S96 text files: one lobe, the first number of each line its lift; the last 360 lines are the
// lobe.

#include "cam/ImportCam.h"

namespace kst {

class CImportS96 : public CImportCam {
public:
    using CImportCam::CImportCam;

protected:
    std::uint16_t Parse() override;
    // The reader puts the last of equal peaks at index 180 itself.
    bool RotatesToPeak() const override { return false; }
};

}  // namespace kst
