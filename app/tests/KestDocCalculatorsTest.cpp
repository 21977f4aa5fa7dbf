// What the engine document takes from the side calculators: the custom
// head of the port-flow dialog, the compression calculator's volumes, the
// induction flow coefficient and the custom air/fuel table, each as the
// engine's recalculation and its file keep them.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/FileError.h"
#include "base/TextStream.h"
#include "calc/AirFuelTable.h"
#include "calc/CompressionRatioCalc.h"
#include "calc/InductionFlowCalc.h"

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

// --- the compression-ratio calculator's volumes -----------------------------------

// What the calculator's Apply leaves in the engine: its inputs, and the
// volumes and ratio it showed (each to two decimals).
CompressionResults ApplyCompressionCalculator(CKestDoc& doc) {
    CompressionEntries e;
    e.nMethod = doc.nCompressionMethod;
    e.bore = DomesticEntry(doc.bore);
    e.chamber = DomesticEntry(doc.chamberVolume);
    e.gasketBore = DomesticEntry(doc.gasketBore);
    e.gasketThickness = DomesticEntry(doc.gasketThickness);
    e.dome = DomesticEntry(doc.domeVolume);
    e.reliefs = DomesticEntry(doc.reliefVolume);
    e.deckClearance = DomesticEntry(doc.deckDistance);
    e.downBore = DomesticEntry(doc.downBoreDistance);
    e.measured = DomesticEntry(doc.deckMeasuredVolume);
    e.swept = DomesticEntry(doc.cylinderVolume);
    const CompressionResults r = ComputeCompression(e);
    doc.gasketVolume.SetValue(*r.gasketVolume);
    doc.deckVolume.SetValue(*r.deckVolume);
    doc.combustionSpace.SetValue(*r.totalVolume);
    doc.compressionRatio.SetValue(*r.ratio);
    doc.bCompressionFromCalc = true;
    return r;
}

// The recalculation after Apply keeps what the calculator showed: the deck
// volume is the volume above the piston (deck cylinder, less the dome, plus
// the reliefs, or the measured volume less the cylinder down the bore), and
// the combustion space and ratio are the calculator's rounded ones, in
// either unit system.
TEST(KestDocCalculators, CompressionCalculatorVolumesStandAfterRecalculation) {
    test::CRecordingSink sink;
    struct Case {
        int nMethod;
        int nMetric;
        float fDeck;  // cc, as the calculator shows it
    };
    const Case cases[] = {
        {2, 0, 0.06f},  // 0.010 in below the deck, 5 cc dome, 3 cc reliefs
        {2, 1, 0.06f},
        {1, 0, 17.04f},  // 120 cc measured 0.5 in down a 4.000 in bore
    };
    for (const Case& c : cases) {
        CKestDoc doc;
        doc.bAutoRun = false;
        BuildDemoEngine(doc);
        doc.bore.SetValue(4.0f);
        doc.stroke.SetValue(4.0f);
        doc.nCompressionMethod = c.nMethod;
        doc.chamberVolume.SetValue(60.0f);
        doc.gasketBore.SetValue(4.1f);
        doc.gasketThickness.SetValue(0.04f);
        if (c.nMethod == 2) {
            doc.domeVolume.SetValue(5.0f);
            doc.reliefVolume.SetValue(3.0f);
            doc.deckDistance.SetValue(0.01f);
        } else {
            doc.downBoreDistance.SetValue(0.5f);
            doc.deckMeasuredVolume.SetValue(120.0f);
        }
        doc.RecalculateEngine();
        doc.SetMetricUnits(c.nMetric);
        const CompressionResults shown = ApplyCompressionCalculator(doc);
        EXPECT_NEAR(*shown.deckVolume, c.fDeck, 1e-4f) << c.nMethod;
        EXPECT_NEAR(*shown.gasketVolume, 8.65f, 1e-4f);
        doc.RecalculateEngine();
        const std::string which =
            "method " + std::to_string(c.nMethod) + " units " + std::to_string(c.nMetric);
        EXPECT_EQ(doc.nMetric, c.nMetric) << which;
        EXPECT_FLOAT_EQ(doc.deckVolume.GetValue(), *shown.deckVolume) << which;
        EXPECT_FLOAT_EQ(doc.gasketVolume.GetValue(), *shown.gasketVolume) << which;
        EXPECT_FLOAT_EQ(doc.combustionSpace.GetValue(), *shown.totalVolume) << which;
        EXPECT_FLOAT_EQ(doc.compressionRatio.GetValue(), *shown.ratio) << which;
        EXPECT_TRUE(doc.bCompressionFromCalc) << which;
    }
    EXPECT_TRUE(sink.shown.empty());
}

// --- the induction flow coefficient -----------------------------------------------

// The coefficient the models read follows the engine's own induction flow
// and pressure drop: a calculator total limited to 7000 cfm runs, saves and
// reopens as the 7000 cfm it stored, not as the unlimited total.
TEST(KestDocCalculators, InductionCoefficientFollowsTheStoredFlow) {
    test::CRecordingSink sink;
    CKestDoc doc;
    doc.bAutoRun = false;
    BuildDemoEngine(doc);
    doc.inductionFlow.SetValue(7000.0f);
    doc.pressureDrop.SetValue(3.0f);
    doc.fInductionFactor = 12000.0f * kCoefficientAt3_0InHg;  // the calculator's, before limiting
    doc.RecalculateEngine();
    EXPECT_NEAR(doc.fInductionFactor, 7000.0f * kCoefficientAt3_0InHg, 1e-6f);
    CTextReader reader(test::EngineText(doc));
    CKestDoc reopened;
    reopened.bAutoRun = false;
    reopened.ReadEngine(reader);
    EXPECT_FLOAT_EQ(reopened.fInductionFactor, doc.fInductionFactor);
    EXPECT_TRUE(sink.shown.empty());
}

// --- the custom air/fuel table ----------------------------------------------------

// The table's editor, the document and the engine file hold table ratios to
// one range: whatever the editor takes survives a save and an open, and the
// file refuses what the editor refuses.
TEST(KestDocCalculators, AirFuelTableRoundTripsThroughTheEngineFile) {
    test::CRecordingSink sink;
    CKestDoc doc;
    doc.bAutoRun = false;
    BuildDemoEngine(doc);
    std::array<float, CAirFuelTable::kEntries> ratios{};
    ratios.fill(12.5f);
    CAirFuelTable table(2000, 500, 13, ratios);
    for (const char* text : {"36", "1", "30.5"})
        EXPECT_TRUE(table.Ratio(0).SetFromString(text, false)) << text;
    EXPECT_TRUE(table.Ratio(1).SetFromString("36", false));
    EXPECT_TRUE(table.Ratio(2).SetFromString("1", false));
    for (const char* text : {"36.5", "0.9", "0"})
        EXPECT_FALSE(table.Ratio(3).SetFromString(text, false)) << text;
    std::array<float, CAirFuelTable::kEntries> rpm{}, ratio{};
    table.WriteEntries(rpm, ratio);
    for (std::size_t i = 0; i < rpm.size(); ++i) doc.fuel.table[i] = {rpm[i], ratio[i]};
    doc.fuel.bCustomTable = true;

    const std::string text = test::EngineText(doc);
    CTextReader reader(text);
    CKestDoc reopened;
    reopened.bAutoRun = false;
    ASSERT_NO_THROW(reopened.ReadEngine(reader));
    EXPECT_TRUE(reopened.fuel == doc.fuel);
    EXPECT_FLOAT_EQ(reopened.fuel.table[0].fRatio, 30.5f);
    EXPECT_FLOAT_EQ(reopened.fuel.table[1].fRatio, 36.0f);

    // Just past the editor's limits, the file refuses the table with 47.
    for (const char* bad : {"36.500000", "0.900000"}) {
        std::string edited = text;
        const std::string line = "2500.000000 36.000000";
        const std::size_t at = edited.find(line);
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, line.size(), std::string("2500.000000 ") + bad);
        CTextReader badReader(edited);
        CKestDoc refused;
        try {
            refused.ReadEngine(badReader);
            ADD_FAILURE() << bad << " was read";
        } catch (const CFileException& e) {
            EXPECT_EQ(static_cast<int>(e.GetMessageNumber()), 47) << bad;
        }
    }
    EXPECT_TRUE(sink.shown.empty());
}

}  // namespace
}  // namespace kst
