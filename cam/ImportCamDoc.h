#pragma once
// Cam Doctor text files: an optional header that names the unit, a title line, then 360 rows of
// intake and exhaust lift, one per cam degree; two lobes, "Intake" and "Exhaust".

#include "cam/ImportCam.h"

namespace kst {

class CImportCamDoc : public CImportCam {
public:
    using CImportCam::CImportCam;

protected:
    std::uint16_t Parse() override;
};

}  // namespace kst
