// libFuzzer target of the CamPro reader (built by hand: see build.sh).

#include "cam/fuzz/FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kst::fuzz::ReadAndCheck(kst::CamImportFormat::CamPro, data, size);
}
