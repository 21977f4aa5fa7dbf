#include "cam/ImportCP.h"

#include <cmath>

namespace kst {

namespace {

constexpr std::size_t kMarkerLength = 4;
constexpr std::size_t kDescriptionLength = 960;
constexpr std::size_t kBaseWithMarker = 1444;
constexpr std::size_t kBaseWithoutMarker = 960;
constexpr std::size_t kBlockSpacing = 1464;  // from the base to the second block, plus 4 per point
constexpr std::size_t kFixedExhaustBlock = 2900;  // from the base, for versions above 1.02
constexpr std::size_t kFixedLiftSkip = 1440;
constexpr std::size_t kLiftsAfterBlockStart = 16;
// Point counts larger than this cannot describe a lobe; the files hold a
// few hundred at most.
constexpr float kMaxPointCount = 100000.0f;
constexpr float kMaxStartAngle = 360.0f;

// The versions the format has had, as the single-precision values the file holds.
enum class Version { V101, V102, V120, V121, V122, V123, V1001, V10022, V10023 };

bool VersionOf(float f, Version& v) {
    static const struct {
        float value;
        Version version;
    } kVersions[] = {
        {1.01f, Version::V101},   {1.02f, Version::V102},     {1.20f, Version::V120},
        {1.21f, Version::V121},   {1.22f, Version::V122},     {1.23f, Version::V123},
        {100.1f, Version::V1001}, {100.22f, Version::V10022}, {100.23f, Version::V10023},
    };
    for (const auto& k : kVersions) {
        if (f == k.value) {
            v = k.version;
            return true;
        }
    }
    return false;
}

// The marker's third byte is "A" or "B"; the bytes around it are not text
// in the files seen, but a dump prints them as dots, so a file written from
// a dump holds literal dots there. Which the bytes are does not matter: the
// letter and a known version at the marked layout's base settle it, so a
// description that merely starts with such a letter is not taken for one.
bool IsMarker(std::string_view data, float fVersionAtMarkedBase) {
    if (data.size() < kMarkerLength || (data[2] != 'A' && data[2] != 'B')) return false;
    Version version{};
    return VersionOf(fVersionAtMarkedBase, version);
}

}  // namespace

std::uint16_t CImportCP::Parse() {
    float fMarkedVersion = 0.0f;
    const bool bMarker =
        ReadSingle(kBaseWithMarker, fMarkedVersion) && IsMarker(m_data, fMarkedVersion);
    const std::string description = ReadText(bMarker ? kMarkerLength : 0, kDescriptionLength);
    const std::size_t nBase = bMarker ? kBaseWithMarker : kBaseWithoutMarker;

    float fVersion = 0.0f;
    Version version{};
    if (!ReadSingle(nBase, fVersion) || !VersionOf(fVersion, version))
        return cam_import::kUnreadable;
    const bool bFixedLayout = fVersion > 1.02f;

    // A point count: a finite number of whole points the file can hold.
    auto readCount = [this](std::size_t offset, std::size_t& nCount) {
        float f = 0.0f;
        if (!ReadSingle(offset, f) || !std::isfinite(f) || f < 0.0f || f > kMaxPointCount)
            return false;
        nCount = static_cast<std::size_t>(f);
        return true;
    };
    std::size_t nN1 = 0;
    if (!readCount(nBase + 4, nN1)) return cam_import::kUnreadable;
    const std::size_t nSecondBlock = nBase + kBlockSpacing + 4 * nN1;
    std::size_t nN2 = 0;
    auto readN2 = [&]() { return readCount(nSecondBlock, nN2); };

    // Base lift: read below the end offset the version gives, 4 bytes lower
    // for the intake lobe.
    const bool bBaseLift = fVersion > 1.01f && version != Version::V120;
    float fBaseLift[2] = {0.0f, 0.0f};
    if (bBaseLift) {
        std::size_t nEnd = 0;
        std::size_t nBack = 0;
        switch (version) {
            case Version::V102:
                if (!readN2()) return cam_import::kUnreadable;
                nEnd = 3896 + 4 * nN1 + 4 * nN2;
                nBack = 4;
                break;
            case Version::V121:
                nEnd = 6768;
                nBack = 4;
                break;
            case Version::V122:
                nEnd = 6796;
                nBack = 20;
                break;
            case Version::V123:
                // As the format's description gives it: N2 is read where the
                // short layout keeps it, inside the intake lifts of this one.
                if (!readN2()) return cam_import::kUnreadable;
                nEnd = 3888 + 4 * nN1 + 4 * nN2;
                nBack = 28;
                break;
            case Version::V1001:
                nEnd = 7256;
                nBack = 8;
                break;
            case Version::V10022:
                nEnd = 7300;
                nBack = 52;
                break;
            case Version::V10023:
                nEnd = 7304;
                nBack = 56;
                break;
            case Version::V101:
            case Version::V120: break;
        }
        if (nEnd < nBack + 4) return cam_import::kUnreadable;
        if (!ReadSingle(nEnd - nBack, fBaseLift[1]) || !ReadSingle(nEnd - nBack - 4, fBaseLift[0]))
            return cam_import::kUnreadable;
        if (!std::isfinite(fBaseLift[0]) || !std::isfinite(fBaseLift[1]))
            return cam_import::kUnreadable;
    }

    static const char* const kNames[2] = {"Intake", "Exhaust"};
    const std::size_t nBlocks[2] = {nBase + 4,
                                    bFixedLayout ? nBase + kFixedExhaustBlock : nSecondBlock};
    for (int nLobe = 0; nLobe < 2; ++nLobe) {
        const std::size_t nBlock = nBlocks[nLobe];
        std::size_t nCount = 0;
        float fStart = 0.0f;
        if (!readCount(nBlock, nCount) || !ReadSingle(nBlock + 4, fStart))
            return cam_import::kUnreadable;
        if (!std::isfinite(fStart) || std::fabs(fStart) > kMaxStartAngle)
            return cam_import::kUnreadable;
        const std::size_t nSkip = bFixedLayout ? kFixedLiftSkip : 4 * nCount + 4;
        const std::size_t nLifts = nBlock + kLiftsAfterBlockStart + nSkip;
        const int nFirst = static_cast<int>(-fStart);  // toward zero

        CamLobe lobe;
        lobe.name = kNames[nLobe];
        lobe.description = description;
        for (int i = 0; i < CamLobe::kPoints; ++i) {
            float fLift = 0.0f;
            if (!ReadSingle(nLifts + 4 * static_cast<std::size_t>(i), fLift) ||
                !std::isfinite(fLift))
                return cam_import::kUnreadable;
            if (bBaseLift) fLift = std::fmax(fLift - fBaseLift[nLobe], 0.0f);
            if (!std::isfinite(fLift)) return cam_import::kUnreadable;
            const int nIndex =
                ((nFirst + i) % CamLobe::kPoints + CamLobe::kPoints) % CamLobe::kPoints;
            lobe.lift[nIndex] = fLift;
        }
        m_lobes.push_back(std::move(lobe));
    }
    return 0;
}

}  // namespace kst
