/*
 * Maps a model selector to its shared simulation interface, supplies base methods that stop the
 * program when a derived interface lacks them, and checks a document's rpm sweep. The check
 * returns 0 or a message number for the first rule broken.
 */
#include "sim/SimInterface.h"

#include "base/Assert.h"
#include "sim/EngineSource.h"
#include "sim/HybridSimInterface.h"
#include "sim/IntegerSpec.h"
#include "sim/KstSimInterface.h"
#include "sim/KstSimInterfaceOrg.h"
#include "sim/VardelInterface.h"

namespace kst {

// The returned object is a shared instance, not the caller's to delete; selectors 1 and 4 give the
// same one, and an unknown selector gives null.
CSimInterface* CSimInterface::ForModel(int nSelector) {
    switch (nSelector) {
        case 1:
        case 4: return &CKstSimInterface::Instance();
        case 2: return &CVardelInterface::Instance();
        case 3: return &CHybridSimInterface::Instance();
        case 5: return &CKstSimInterfaceOrg::Instance();
        default: return nullptr;
    }
}

// Slots a derived interface does not offer: asking for one is a programming error.
std::uint16_t CSimInterface::Run(const CEngineSource*) { AssertionFailure(__FILE__, __LINE__); }
int CSimInterface::GetRpmRange(const CEngineSource*, float*, float*, int*) {
    AssertionFailure(__FILE__, __LINE__);
}
int CSimInterface::GetRpm(float*, int, float, float) { AssertionFailure(__FILE__, __LINE__); }
int CSimInterface::GetResult(SimResult, float*, int, float, float) {
    AssertionFailure(__FILE__, __LINE__);
}
void CSimInterface::GetRunSummary(float*, float*, float*) { AssertionFailure(__FILE__, __LINE__); }
bool CSimInterface::HasCrankAngleData() { AssertionFailure(__FILE__, __LINE__); }
void CSimInterface::GetCrankAngleCounts(int*, int) { AssertionFailure(__FILE__, __LINE__); }
void CSimInterface::GetCrankAngleTrace(SimTrace, float*, int, int) {
    AssertionFailure(__FILE__, __LINE__);
}

std::uint16_t CheckRpmRange(const CEngineSource& doc, int& nFirst, int& nLast, int& nCount) {
    // Zeroed first, so a refused range leaves all three outputs at 0.
    nFirst = nLast = nCount = 0;
    if (!doc.StartRpm().IsValid()) return 190;
    if (!doc.FinishRpm().IsValid()) return 191;
    if (!doc.RpmStep().IsValid()) return 192;
    const int start = doc.StartRpm().GetValue();
    const int finish = doc.FinishRpm().GetValue();
    const int step = doc.RpmStep().GetValue();
    if (start < 1000) return 190;
    if (finish > 14500) return 191;
    // With the two limits above, this keeps both ends within 1000 to 14500, so the subtraction
    // below cannot overflow.
    if (start >= finish) return kMsgRpmRangeReversed;
    if (step < 1) return 192;
    // Division drops the remainder: 2000 to 5100 by 500 gives 3100 / 500 + 1 = 7 points, the
    // seventh at 5000, while nLast stays 5100.
    const int count = (finish - start) / step + 1;
    if (count < 1 || count > kSimMaxRpmPoints) return 192;
    nFirst = start;
    nLast = finish;
    nCount = count;
    return 0;
}

}  // namespace kst
