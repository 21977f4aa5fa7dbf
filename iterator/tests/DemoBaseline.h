#pragma once
// The iterator tests' baseline engine: the demonstration V8 on the
// fixed-grid model, Auto Run off, titled as a file would title it.

#include <memory>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"

namespace kst::test {

inline std::unique_ptr<CKestDoc> DemoBaseline() {
    auto doc = std::make_unique<CKestDoc>();
    doc->bAutoRun = false;
    BuildDemoEngine(*doc);
    doc->SetSimulationModel(SimModel::kFillingEmptying);
    doc->SetTitle("Demo V8.kvr");
    return doc;
}

}  // namespace kst::test
