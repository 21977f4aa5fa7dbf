#include "iterator/IteratorRun.h"

#include <array>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "cam/Cam.h"
#include "iterator/Iterator.h"

namespace kst {

CIteratorRun::CIteratorRun(CIterator& phaseOne, CIterator& phaseTwo)
    : m_one(phaseOne), m_two(phaseTwo) {
    DeriveState();
}

void CIteratorRun::DeriveState() {
    m_bPhaseTwoStarted = m_two.CompletedTests() > 0 || m_one.IsDone();
    if (m_one.CompletedTests() == 0 && m_two.CompletedTests() == 0) {
        m_state = State::Ready;
    } else {
        m_state = AllDone() ? State::Finished : State::Ready;
    }
}

CIterator& CIteratorRun::Current() { return (m_bTwoPhases && m_one.IsDone()) ? m_two : m_one; }

int CIteratorRun::CurrentPhase() const { return (m_bTwoPhases && m_one.IsDone()) ? 2 : 1; }

std::int64_t CIteratorRun::TotalTests() const {
    return m_one.TotalTests() + (m_bTwoPhases ? m_two.TotalTests() : 0);
}

std::int64_t CIteratorRun::CompletedTests() const {
    return m_one.CompletedTests() + (m_bTwoPhases ? m_two.CompletedTests() : 0);
}

bool CIteratorRun::AllDone() const { return m_one.IsDone() && (!m_bTwoPhases || m_two.IsDone()); }

std::uint16_t CIteratorRun::Begin() {
    if (m_state == State::Running) {
        RequestStop();
        return 0;
    }
    if (AllDone()) return 0;
    for (CIterator* it : {&m_one, &m_two}) {
        if (it == &m_two && !m_bTwoPhases) break;
        // Phase two is prepared at the hand-over; before that it is checked
        // on the baseline it has.
        if (it->CompletedTests() == 0 && !(it == &m_two && m_one.IsDone())) it->Prepare();
        if (const std::uint16_t nCode = it->Validate()) return nCode;
    }
    m_bStopRequested = false;
    m_state = State::Running;
    return 0;
}

bool CIteratorRun::HandOverToPhaseTwo() {
    if (m_one.KeptCount() == 0) return false;
    const CKestDoc& best = m_one.BestResultEngine();
    if (!m_two.AttachBaseline(best)) return false;
    auto centre = [this](int nSlot, const CFloatPtSpec& record) {
        CIterationParam& param = m_two.Param(nSlot);
        if (param.Type() != ParamType::kNone && param.GetKind() == CIterationParam::kRange &&
            record.IsValid())
            param.SetCentre(record.GetValue());
    };
    auto enabled = [this](int nSlot) {
        const CIterationParam& param = m_two.Param(nSlot);
        return param.Type() != ParamType::kNone && param.IsEnabled();
    };
    const CCam& low = best.camshaft.lowSpeedCam;
    const CCam& high = best.camshaft.highSpeedCam;
    bool bDone = false;
    if (enabled(1)) {
        const std::array<const CFloatPtSpec*, 4> events{&low.ivoA, &low.ivcA, &low.evoA, &low.evcA};
        for (int i = 0; i < 4; ++i) centre(1 + i, *events[std::size_t(i)]);
        bDone = m_handOver == HandOver::FirstGroup;
    }
    if (!bDone && enabled(7) && m_two.IsDualCam()) {
        const std::array<const CFloatPtSpec*, 4> events{&high.ivoA, &high.ivcA, &high.evoA,
                                                        &high.evcA};
        for (int i = 0; i < 4; ++i) centre(7 + i, *events[std::size_t(i)]);
        centre(11, best.camshaft.activationRpm);
        bDone = m_handOver == HandOver::FirstGroup;
    }
    if (!bDone && enabled(5)) {
        centre(5, best.bore);
        centre(6, best.stroke);
    }
    m_two.Prepare();
    m_bPhaseTwoStarted = true;
    return true;
}

void CIteratorRun::End() {
    m_state = AllDone() ? State::Finished : State::Ready;
    m_bStopRequested = false;
}

CIteratorRun::StepResult CIteratorRun::Step() {
    StepResult result;
    if (m_state != State::Running) return result;
    if (m_bStopRequested || AllDone()) {
        End();
        result.bEnded = true;
        return result;
    }
    CIterator& current = Current();
    const std::int64_t nBefore = current.CompletedTests();
    current.NextTest(result.bKept);
    result.bTested = current.CompletedTests() > nBefore;
    if (m_bTwoPhases && &current == &m_one && m_one.IsDone()) {
        result.bHandedOver = HandOverToPhaseTwo();
        if (!result.bHandedOver) {
            // Nothing to centre phase two on: it cannot run.
            m_bTwoPhases = false;
        }
    }
    if (AllDone()) {
        End();
        result.bEnded = true;
    }
    return result;
}

}  // namespace kst
