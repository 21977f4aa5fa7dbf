#pragma once
// One set of the engine models with the four interfaces that drive them:
// the wave-action model (also behind the hybrid), the fixed-grid model and
// the older wave-action model. The program's own runs use the program-wide
// interfaces (CSimInterface::ForModel); a worker thread that runs engines
// beside them owns a set of its own, so no two runs ever share a model.

#include <memory>

#include "sim/SimInterface.h"

namespace kst {

class CEngKst;
class CEngKest;
class CEngKstOrg;
class CKstSimInterface;
class CVardelInterface;
class CHybridSimInterface;
class CKstSimInterfaceOrg;

class CSimModels {
public:
    CSimModels();
    ~CSimModels();
    CSimModels(const CSimModels&) = delete;
    CSimModels& operator=(const CSimModels&) = delete;

    // The set's interface of a model selector, as CSimInterface::ForModel
    // maps them; nullptr for any other value.
    CSimInterface* ForModel(int nSelector);

private:
    std::unique_ptr<CEngKst> m_pWave;
    std::unique_ptr<CEngKest> m_pGrid;
    std::unique_ptr<CEngKstOrg> m_pOrg;
    std::unique_ptr<CKstSimInterface> m_pWaveInterface;
    std::unique_ptr<CVardelInterface> m_pGridInterface;
    std::unique_ptr<CHybridSimInterface> m_pHybridInterface;
    std::unique_ptr<CKstSimInterfaceOrg> m_pOrgInterface;
};

}  // namespace kst
