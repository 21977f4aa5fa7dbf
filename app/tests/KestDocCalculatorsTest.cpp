// What the engine document takes from the port-flow dialog: the custom
// head named after the flow data, or "Custom Airflow" when they carry no
// name of their own, with the data's valves per port.

#include <gtest/gtest.h>

#include "app/KestDoc.h"
#include "app/tests/KestDocTestSupport.h"

namespace kst {
namespace {

TEST(KestDocCalculators, CustomPortFlowNamesTheHead) {
    test::CRecordingSink sink;
    struct Case {
        const char* description;
        const char* name;
    };
    const Case cases[] = {
        {"Ported wedge", "Ported wedge"},
        {"", "Custom Airflow"},
        {"4-Valve, Hemi, Stock Ports And Valves", "Custom Airflow"},  // a built-in head's name
    };
    for (const Case& c : cases) {
        CKestDoc doc;
        doc.ClearComponents();
        doc.headFlow.ApplyHeadType(14);  // two valves per port on both sides
        doc.headFlow.SetDescription(c.description);
        doc.bAutoValveSizes = true;
        doc.TakeCustomPortFlow();
        EXPECT_EQ(doc.headType.GetValue(), 25) << c.description;
        std::string name;
        doc.headType.GetString(name);
        EXPECT_EQ(name, c.name) << c.description;
        EXPECT_EQ(doc.intakeValves.GetValue(), 2);
        EXPECT_EQ(doc.exhaustValves.GetValue(), 2);
        EXPECT_FALSE(doc.bAutoValveSizes);
    }
    EXPECT_TRUE(sink.shown.empty());
}

}  // namespace
}  // namespace kst
