/*
 * Decodes a Cam Pro Plus binary into lobe records by fixed offsets. Parse checks the signature and
 * version letter first, because that letter decides where the lobe count lies and how long a
 * descriptor is. Descriptors and lift blocks then run in parallel, entry i of one belonging to
 * entry i of the other. A failed read ends the parse, and lobes already added are left for the
 * base class's Read() to clear.
 */
#include "cam/ImportCPP.h"

#include <cmath>
#include <cstdio>

namespace kst {

namespace {

constexpr std::size_t kMinimumSize = 1862;
constexpr std::string_view kMagic = "C2Data";
constexpr std::size_t kVersionByte = 7;
constexpr std::size_t kDescriptionStart = 8;
constexpr std::size_t kDescriptionLength = 959;
constexpr int kMaxLobes = 96;
constexpr std::size_t kLiftBlockBytes = 2880;  // per lobe
constexpr float kMaxCenterline = 360.0f;
constexpr float kMaxBaseLift = 1.0f;

}  // namespace

std::uint16_t CImportCPP::Parse() {
    constexpr std::uint16_t kFail = cam_import::kInvalidCamProPlus;
    if (m_data.size() < kMinimumSize || m_data.substr(0, kMagic.size()) != kMagic) return kFail;
    const char chVersion = m_data[kVersionByte];
    if (chVersion < 'B' || chVersion > 'Z') return kFail;

    // Where the lobe count sits and how long a descriptor is, by version.
    std::size_t nCountAt = 1858;
    // Each minimum is the count's offset plus the two 16-bit words read there, as in 1906 + 4 =
    // 1910.
    std::size_t nMinimum = kMinimumSize;
    if (chVersion >= 'E') {
        nCountAt = 1906;
        nMinimum = 1910;
    } else if (chVersion >= 'C') {
        nCountAt = 1874;
        nMinimum = 1878;
    }
    const std::size_t nDescriptorSize = chVersion >= 'D' ? 30 : 26;
    if (m_data.size() < nMinimum) return kFail;

    std::int16_t nLobes = 0;
    std::int16_t nSlots = 0;
    if (!ReadInt16(nCountAt, nLobes) || !ReadInt16(nCountAt + 2, nSlots)) return kFail;
    if (nLobes < 1 || nLobes > kMaxLobes) return kFail;
    // Every lobe needs its descriptor slot; fewer slots would put descriptors
    // inside the lift data.
    if (nSlots < nLobes) return kFail;

    const std::string description = ReadText(kDescriptionStart, kDescriptionLength);
    const std::size_t nTable = nCountAt + 4;
    // Unused slots still take up room, so the lifts start after nSlots descriptors, not nLobes.
    // Version 'B' with 3 slots: table at 1862, lifts at 1862 + 3 * 26 = 1940, the second lobe's at
    // 1940 + 2880 = 4820.
    const std::size_t nLiftData = nTable + static_cast<std::size_t>(nSlots) * nDescriptorSize;

    for (int i = 0; i < nLobes; ++i) {
        const std::size_t d = nTable + static_cast<std::size_t>(i) * nDescriptorSize;
        std::int16_t nShaft = 0;
        std::int16_t nKind = 0;
        std::int16_t nOpen = 0;
        std::int16_t nClose = 0;
        float fHalfCenterline = 0.0f;
        float fBaseLift = 0.0f;
        if (!ReadInt16(d, nShaft) || !ReadInt16(d + 2, nKind) ||
            !ReadSingle(d + 4, fHalfCenterline) || !ReadSingle(d + 8, fBaseLift) ||
            !ReadInt16(d + 20, nOpen) || !ReadInt16(d + 22, nClose))
            return kFail;
        // A base lift beyond 1 either way counts as none: the lifts are taken as stored and the
        // file still loads.
        if (!(std::fabs(fBaseLift) <= kMaxBaseLift)) fBaseLift = 0.0f;  // NaN included
        // NaN fails the range test below, so a 26-byte descriptor takes twice the half value
        // instead: 55 gives 110.
        float fCenterline = NAN;
        if (nDescriptorSize == 30 && !ReadSingle(d + 28, fCenterline)) return kFail;
        if (!(std::fabs(fCenterline) <= kMaxCenterline)) {
            if (!(std::fabs(fHalfCenterline) <= kMaxCenterline)) return kFail;
            fCenterline = 2.0f * fHalfCenterline;
        }

        CamLobe lobe;
        char name[160];
        std::snprintf(name, sizeof name, "Shaft: %d , %s , CL: %3.2f, O: %3d, C: %3d", nShaft,
                      nKind >= 1 ? "Intake" : "Exhaust", static_cast<double>(fCenterline), nOpen,
                      nClose);
        lobe.name = name;
        lobe.description = description;
        const std::size_t nLifts = nLiftData + static_cast<std::size_t>(i) * kLiftBlockBytes;
        // Entries 0 and 359 stay zero: the lobe starts and ends on the base circle.
        for (int j = 1; j < CamLobe::kPoints - 1; ++j) {
            float v = 0.0f;
            if (!ReadSingle(nLifts + 4 * static_cast<std::size_t>(j), v) || !std::isfinite(v))
                return kFail;
            // A stored 0.352 over a base of 0.002 becomes 0.350; a stored 0.001 would go negative
            // and is held at 0.
            v = std::fmax(v - fBaseLift, 0.0f);
            if (!std::isfinite(v)) return kFail;
            lobe.lift[j] = v;
        }
        m_lobes.push_back(std::move(lobe));
    }
    return 0;
}

}  // namespace kst
