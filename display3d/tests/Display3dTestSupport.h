#pragma once
// A document with the crank-angle results a wave-action run gives, built by
// hand: one RPM point, a sample a degree, the valves lifting on their own
// halves of the cycle. And a message sink that records the boxes.

#include <memory>
#include <vector>

#include "app/KestDoc.h"
#include "base/MessageSink.h"
#include "sim/SimInterface.h"

namespace kst::test {

class Display3dSink : public MessageSink {
public:
    Display3dSink() : m_pPrevious(SetMessageSink(this)) {}
    ~Display3dSink() override { SetMessageSink(m_pPrevious); }
    int Show(const MessageBoxRequest& request) override {
        numbers.push_back(request.number);
        return IDOK;
    }
    std::vector<int> numbers;

private:
    MessageSink* m_pPrevious;
};

inline std::unique_ptr<CKestDoc> CrankDataDocument(int nModel) {
    auto doc = std::make_unique<CKestDoc>();
    doc->SetSimulationModel(nModel);
    CSimResults& r = doc->GetSimResults();
    r.SetCount(1);
    r.Curve(1)[0] = 5000.0f;
    if (nModel != 1 && nModel != 3) return doc;
    r.SetCrankCount(0, CSimResults::kSamples);
    auto trace = [&](SimTrace t) { return r.Trace(static_cast<int>(t), 0); };
    for (int i = 0; i < CSimResults::kSamples; ++i) {
        trace(SimTrace::CrankAngle)[i] = static_cast<float>(i);
        trace(SimTrace::IntakePortPressure)[i] = 0.9f + 0.0002f * static_cast<float>(i);
        trace(SimTrace::ExhaustPortPressure)[i] = 1.0f + 0.0004f * static_cast<float>(i);
        trace(SimTrace::CylinderMass)[i] =
            i < 360 ? 0.002f - 0.000002f * i : 0.0013f + 0.000002f * (i - 360);
        trace(SimTrace::IntakeVelocity)[i] = i >= 360 && i < 600 ? 0.3f : -0.05f;
        trace(SimTrace::ExhaustVelocity)[i] = i >= 120 && i < 380 ? 0.5f : -0.1f;
        trace(SimTrace::IntakeLift)[i] = i >= 360 && i < 600 ? 0.45f : 0.0f;
        trace(SimTrace::ExhaustLift)[i] = i >= 120 && i < 380 ? 0.4f : 0.0f;
    }
    return doc;
}

}  // namespace kst::test
