#pragma once
// The body of every reader's libFuzzer target: read the bytes, and check
// that a success is whole (lobes, finite lifts, the peak at 180) and a
// failure keeps nothing. A broken promise traps, so the fuzzer keeps the input.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cam/ImportCam.h"

namespace kst::fuzz {

inline int ReadAndCheck(kst::CamImportFormat format, const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kst::CamImportResult r = kst::ReadCamImport(format, bytes);
    if (r.code != 0) {
        if (!r.lobes.empty()) __builtin_trap();
        return 0;
    }
    if (r.lobes.empty()) __builtin_trap();
    for (const kst::CamLobe& lobe : r.lobes) {
        for (float v : lobe.lift) {
            if (!std::isfinite(v)) __builtin_trap();
        }
        if (lobe.maxLobeLift != lobe.lift[kst::CamLobe::kPeakIndex]) __builtin_trap();
    }
    return 0;
}

}  // namespace kst::fuzz
