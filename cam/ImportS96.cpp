#include "cam/ImportS96.h"

#include <deque>

namespace kst {

namespace {
// Lifts below this are noise on the base circle.
constexpr float kNoiseLift = 0.006f;
}  // namespace

std::uint16_t CImportS96::Parse() {
    // The lifts of the file's last 360 lines that hold a number, in file order.
    std::deque<float> lifts;
    std::size_t nLineStart = 0;
    bool bAny = false;
    while (nLineStart < m_data.size()) {
        std::size_t nLineEnd = m_data.find('\n', nLineStart);
        if (nLineEnd == std::string_view::npos) nLineEnd = m_data.size();
        // The line's first number, read within the line.
        const std::string_view whole = m_data;
        m_data = whole.substr(0, nLineEnd);
        m_nPos = nLineStart;
        float fLift = 0.0f;
        const bool bNumber = ReadNumber(fLift);
        m_data = whole;
        if (bNumber) {
            bAny = true;
            lifts.push_back(fLift < kNoiseLift ? 0.0f : fLift);
            if (lifts.size() > CamLobe::kPoints) lifts.pop_front();
        }
        nLineStart = nLineEnd + 1;
    }
    if (!bAny) return cam_import::kUnreadable;

    // A shorter file leaves the first entries on the base circle.
    std::array<float, CamLobe::kPoints> buffer{};
    const std::size_t nOffset = CamLobe::kPoints - lifts.size();
    for (std::size_t i = 0; i < lifts.size(); ++i) buffer[nOffset + i] = lifts[i];

    // The peak: the last of equal largest lifts in file order.
    int nPeak = CamLobe::kPoints - 1;
    for (int i = CamLobe::kPoints - 1; i >= 0; --i) {
        if (buffer[i] > buffer[nPeak]) nPeak = i;
    }
    CamLobe lobe;
    lobe.name = "Lobe1";
    lobe.description = "S96 Lobe Data.";
    for (int k = 1; k < CamLobe::kPoints; ++k) {
        lobe.lift[k] =
            buffer[((k + nPeak - CamLobe::kPeakIndex) % CamLobe::kPoints + CamLobe::kPoints) %
                   CamLobe::kPoints];
    }
    lobe.maxLobeLift = buffer[nPeak];
    m_lobes.push_back(std::move(lobe));
    return 0;
}

}  // namespace kst
