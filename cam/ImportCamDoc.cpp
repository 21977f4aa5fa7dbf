#include "cam/ImportCamDoc.h"

namespace kst {

namespace {
constexpr int kHeaderLinesBeforeUnit = 7;
constexpr int kHeaderLinesAfterUnit = 8;
// A header unit number above this says the lifts are in millimetres.
constexpr float kMillimetreUnitThreshold = 2.0f;
constexpr float kInchesPerMillimetre = 0.03937008f;
}  // namespace

std::uint16_t CImportCamDoc::Parse() {
    static const char* const kNames[2] = {"Intake", "Exhaust"};
    for (int nColumn = 0; nColumn < 2; ++nColumn) {
        // Each lobe is its own pass over the data from the start.
        m_nPos = 0;
        float fScale = 1.0f;
        const char first = m_data.empty() ? '\0' : m_data[0];
        if (first >= '0' && first <= '9') {
            float fUnused = 0.0f;
            float fUnit = 0.0f;
            if (!ReadNumber(fUnused)) return cam_import::kUnreadable;
            for (int i = 0; i < kHeaderLinesBeforeUnit; ++i) {
                if (!SkipLine()) return cam_import::kUnreadable;
            }
            if (!ReadNumber(fUnit)) return cam_import::kUnreadable;
            for (int i = 0; i < kHeaderLinesAfterUnit; ++i) {
                if (!SkipLine()) return cam_import::kUnreadable;
            }
            if (fUnit > kMillimetreUnitThreshold) fScale = kInchesPerMillimetre;
        }
        if (!SkipLine()) return cam_import::kUnreadable;  // the title line

        CamLobe lobe;
        lobe.name = kNames[nColumn];
        for (int nRow = 0; nRow < CamLobe::kPoints; ++nRow) {
            float fIntake = 0.0f;
            float fExhaust = 0.0f;
            if (!ReadNumber(fIntake) || !ReadNumber(fExhaust)) return cam_import::kUnreadable;
            lobe.lift[nRow] = (nColumn == 0 ? fIntake : fExhaust) * fScale;
            // The last row may end the file without a line end.
            if (!SkipLine() && nRow + 1 < CamLobe::kPoints) return cam_import::kUnreadable;
        }
        m_lobes.push_back(std::move(lobe));
    }
    return 0;
}

}  // namespace kst
