#pragma once
// Cam Pro Plus binary files ("C2Data"): a description, up to 96 lobe descriptors and a lift block
// per lobe; the lobes are named by shaft, side, centreline and events.

#include "cam/ImportCam.h"

namespace kst {

class CImportCPP : public CImportCam {
public:
    using CImportCam::CImportCam;
    std::uint16_t FailureCode() const override { return cam_import::kInvalidCamProPlus; }

protected:
    std::uint16_t Parse() override;
};

}  // namespace kst
