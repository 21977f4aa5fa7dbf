#pragma once
// Cam Pro binary files: an optional marker, a 960-byte description, a version number and two lift
// blocks whose layout the version fixes; two lobes, "Intake" and "Exhaust", with the version's base
// lift taken off.

#include "cam/ImportCam.h"

namespace kst {

class CImportCP : public CImportCam {
public:
    using CImportCam::CImportCam;

protected:
    std::uint16_t Parse() override;
};

}  // namespace kst
