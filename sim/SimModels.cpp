/*
 * Builds a set of three engine models and the four interfaces that refer to them, then maps
 * selectors to interfaces. The hybrid uses the same wave-action and fixed-grid models as their own
 * interfaces.
 */
#include "sim/SimModels.h"

#include "sim/HybridSimInterface.h"
#include "sim/KstSimInterface.h"
#include "sim/KstSimInterfaceOrg.h"
#include "sim/VardelInterface.h"

namespace kst {

// The interfaces take references to the models, so the models must stay declared first.
CSimModels::CSimModels()
    : m_pWave(std::make_unique<CEngKst>()),
      m_pGrid(std::make_unique<CEngKest>()),
      m_pOrg(std::make_unique<CEngKstOrg>()),
      m_pWaveInterface(std::make_unique<CKstSimInterface>(*m_pWave)),
      m_pGridInterface(std::make_unique<CVardelInterface>(*m_pGrid)),
      m_pHybridInterface(std::make_unique<CHybridSimInterface>(*m_pWave, *m_pGrid)),
      m_pOrgInterface(std::make_unique<CKstSimInterfaceOrg>(*m_pOrg)) {}

// Defined here, where the members' types are complete for deletion.
CSimModels::~CSimModels() = default;

CSimInterface* CSimModels::ForModel(int nSelector) {
    switch (nSelector) {
        case 1:
        case 4: return m_pWaveInterface.get();
        case 2: return m_pGridInterface.get();
        case 3: return m_pHybridInterface.get();
        case 5: return m_pOrgInterface.get();
        default: return nullptr;
    }
}

}  // namespace kst
