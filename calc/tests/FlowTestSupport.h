#pragma once
// Helpers shared by the flow-data tests: a message sink that records the
// boxes, a reporter guard that turns assertion failures into exceptions,
// and a snapshot of everything a data set holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Assert.h"
#include "base/MessageSink.h"
#include "base/StrFormat.h"
#include "base/tests/TempPath.h"
#include "calc/CylHeadFlow.h"

namespace kst::flowtest {

class RecordingSink : public MessageSink {
public:
    RecordingSink() : m_pPrevious(SetMessageSink(this)) {}
    ~RecordingSink() override { SetMessageSink(m_pPrevious); }
    int Show(const MessageBoxRequest& request) override {
        boxes.push_back(request);
        return IDOK;
    }
    std::vector<MessageBoxRequest> boxes;

private:
    MessageSink* m_pPrevious;
};

// Every value, flag, unit and text of the data set, in the current units.
inline std::string Snapshot(const CCylHeadFlow& f) {
    std::string s =
        StrFormat("mod=%d units=%d desc=[%s]\n", f.IsModified(), f.Units(), f.Description());
    for (FlowSide side : {FlowSide::Intake, FlowSide::Exhaust}) {
        auto rec = [&](const CFloatPtSpec& r) {
            s += StrFormat("%d:%.7g:%d ", r.HasValue(), r.GetValue(), r.GetUnits());
        };
        s += StrFormat("n=%d notes=[%s] valves=%d/%d ", f.PointCount(side), f.Notes(side),
                       f.ValvesPerPortSpec(side).HasValue(), f.ValvesPerPortSpec(side).GetValue());
        rec(f.TestDiameter(side));
        rec(f.TestPressureDrop(side));
        for (int i = 0; i < CCylHeadFlow::kMaxPoints; ++i) {
            rec(f.Lift(side, i));
            rec(f.Flow(side, i));
        }
        s += "\n";
    }
    return s;
}

// A data set with every field set: the given counts, distinct lifts and
// flows, notes on both sides.
inline CCylHeadFlow MakeFlow(int nIntake = 5, int nExhaust = 4) {
    CCylHeadFlow f;
    f.SetDescription("Test head");
    f.SetIntakePointCount(nIntake);
    f.SetExhaustPointCount(nExhaust);
    for (FlowSide side : {FlowSide::Intake, FlowSide::Exhaust}) {
        const bool bIn = side == FlowSide::Intake;
        f.TestDiameter(side).SetValue(bIn ? 2.02f : 1.6f);
        f.TestPressureDrop(side).SetValue(bIn ? 28.0f : 25.0f);
        f.ValvesPerPortSpec(side).SetValue(bIn ? 2 : 1);
        for (int i = 0; i < f.PointCount(side); ++i) {
            f.Lift(side, i).SetValue(0.1f * static_cast<float>(i + 1));
            f.Flow(side, i).SetValue((bIn ? 100.0f : 80.0f) + 25.0f * static_cast<float>(i));
        }
    }
    f.SetIntakeNotes("intake ported");
    f.SetExhaustNotes("exhaust stock");
    return f;
}

// A scratch folder under the test temp dir, removed at the end.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = test::UniqueTempPath(std::string("kst_flow_") + info->test_suite_name() + "_" +
                                      info->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace kst::flowtest
