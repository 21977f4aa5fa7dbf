// What the engine takes from the side calculators beyond the records their
// dialogs write themselves.

#include <algorithm>
#include <string>

#include "app/KestDoc.h"

namespace kst {

namespace {
constexpr int kCustomHeadType = 25;

// The custom head's name: the flow data's description, or "Custom Airflow"
// when there is none or it names one of the built-in heads.
std::string CustomHeadName(const CCylHeadFlow& flow) {
    const std::string& description = flow.Description();
    if (description.empty()) return "Custom Airflow";
    for (int type = 1; type < kCustomHeadType; ++type) {
        if (description == CCylHeadFlow::HeadTypeName(type)) return "Custom Airflow";
    }
    return description;
}
}  // namespace

void CKestDoc::TakeCustomPortFlow() {
    headType.SetValue(kCustomHeadType, CustomHeadName(headFlow).c_str(), false);
    // The user's own flow data come with the user's own valve sizes.
    bAutoValveSizes = false;
    intakeValves.SetValue(
        std::clamp(headFlow.IntakeValvesPerPort(), intakeValves.GetMin(), intakeValves.GetMax()));
    exhaustValves.SetValue(std::clamp(headFlow.ExhaustValvesPerPort(), exhaustValves.GetMin(),
                                      exhaustValves.GetMax()));
}

}  // namespace kst
