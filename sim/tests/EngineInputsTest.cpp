// The one reader of the engine description: domestic values whatever unit a
// record shows, one table of defaults, a numbered message for what no model
// can run without, and the values only some models need noted as missing.

#include <gtest/gtest.h>

#include <memory>

#include "sim/EngKst.h"
#include "sim/EngKstOrg.h"
#include "sim/EngineInputs.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

// The engine is read twice, first as built and then with five records switched to metric in place.
// A 4.00 in bore then shows 101.6, so a reader that took the shown number without converting it
// would be out by a factor of 25.4.
TEST(EngineInputs, MetricRecordsGiveTheDomesticBlock) {
    auto engine = MakeSmallBlockV8();
    EngineInputs domestic, metric;
    ASSERT_EQ(ReadEngineInputs(*engine, domestic), EngineMessage::None);
    for (CFloatPtSpec* spec : {&engine->m_bore, &engine->m_stroke, &engine->m_runnerPortArea,
                               &engine->m_headerLength, &engine->m_exhaustPortArea})
        spec->ConvertUnits(false);
    // Guards the comparison itself: had ConvertUnits changed nothing, the second read would match
    // the first without proving any conversion.
    ASSERT_NE(engine->m_bore.GetValue(), domestic.fBore);  // the record shows mm now
    ASSERT_EQ(ReadEngineInputs(*engine, metric), EngineMessage::None);
    EXPECT_NEAR(metric.fBore, 4.00f, 1e-5f);
    EXPECT_NEAR(metric.fStroke, domestic.fStroke, 1e-5f);
    EXPECT_NEAR(metric.fRunnerPortArea, domestic.fRunnerPortArea, 1e-5f);
    EXPECT_NEAR(metric.fHeaderLength, domestic.fHeaderLength, 1e-4f);
    EXPECT_NEAR(metric.fExhaustPortArea, domestic.fExhaustPortArea, 1e-5f);
}

// Six optional records are cleared at once, and the reader must still answer None, because a value
// with a default is filled in rather than reported.
TEST(EngineInputs, OneTableOfDefaults) {
    auto engine = MakeSmallBlockV8();
    engine->m_rodLength.ClearValue();
    engine->m_pinOffset.ClearValue();
    engine->m_headerExit.ClearValue();
    engine->m_collectorExit.ClearValue();
    engine->m_megaphoneEnd.ClearValue();
    engine->m_intakeValves.ClearValue();
    EngineInputs in;
    ASSERT_EQ(ReadEngineInputs(*engine, in), EngineMessage::None);
    // The rod default is not a fixed length but scales with the stroke, 3.48 in on this block.
    EXPECT_FLOAT_EQ(in.fRod, 3.48f * kDefaultRodRatio);
    EXPECT_EQ(in.fPinOffset, 0.0f);
    // Each exit falls back to its own inlet, which makes the pipe straight, while the megaphone
    // end below falls back to a fixed 4.0.
    EXPECT_EQ(in.fHeaderExit, in.fHeaderInlet);
    EXPECT_EQ(in.fCollectorExit, in.fCollectorInlet);
    EXPECT_EQ(in.fMegaphoneEnd, 4.0f);
    EXPECT_EQ(in.nIntakeValves, 1);
    // Both wave models run on the block with its defaults, alike.
    auto wave = std::make_unique<CEngKst>();
    auto older = std::make_unique<CEngKstOrg>();
    EXPECT_EQ(wave->LoadInputs(in), 0);
    EXPECT_EQ(older->LoadInputs(in), 0);
    // Equal rods show that both models take the length the reader filled in and put no default of
    // their own in its place.
    EXPECT_EQ(wave->Inputs().fRod, older->Inputs().fRod);
}

TEST(EngineInputs, WhatNoModelRunsWithoutIsRefusedByItsMessage) {
    // Float and integer records have different types, so a row carries two member pointers and
    // sets exactly one; the null one is skipped in the loop.
    struct Case {
        CFloatPtSpec CReferenceEngine::*pFloat;
        CIntegerSpec CReferenceEngine::*pInt;
        EngineMessage expected;
    };
    const Case cases[] = {
        {&CReferenceEngine::m_bore, nullptr, EngineMessage::BoreRequired},
        {&CReferenceEngine::m_stroke, nullptr, EngineMessage::StrokeRequired},
        {&CReferenceEngine::m_intakeValveDia, nullptr, EngineMessage::IntakeValveRequired},
        {&CReferenceEngine::m_exhaustValveDia, nullptr, EngineMessage::ExhaustValveRequired},
        {&CReferenceEngine::m_compression, nullptr, EngineMessage::CompressionRequired},
        {nullptr, &CReferenceEngine::m_cylinders, EngineMessage::CylindersRequired},
    };
    for (const Case& c : cases) {
        // A new engine for each row keeps one record missing at a time, so the answer cannot
        // depend on the order in which the reader checks.
        auto engine = MakeSmallBlockV8();
        if (c.pFloat != nullptr) ((*engine).*c.pFloat).ClearValue();
        if (c.pInt != nullptr) ((*engine).*c.pInt).ClearValue();
        EngineInputs in;
        EXPECT_EQ(ReadEngineInputs(*engine, in), c.expected) << MessageNumber(c.expected);
        // LoadFromDoc answers with the plain number of the same message, so the refusal reaches
        // the model's caller unchanged.
        EXPECT_EQ(CEngKst().LoadFromDoc(*engine), MessageNumber(c.expected));
    }
}

TEST(EngineInputs, ValuesOnlyTheWaveModelsNeedAreTheirsToRefuse) {
    // The cycle count and a rod longer than the throw belong to the wave
    // models' cycles and piston formula.
    {
        auto engine = MakeSmallBlockV8();
        engine->m_cycles.ClearValue();
        EngineInputs in;
        // The reader accepts the block without a cycle count; only the two models' own loading
        // refuses it.
        ASSERT_EQ(ReadEngineInputs(*engine, in), EngineMessage::None);
        EXPECT_EQ(CEngKst().LoadFromDoc(*engine), MessageNumber(EngineMessage::CyclesRequired));
        EXPECT_EQ(CEngKstOrg().LoadFromDoc(*engine), MessageNumber(EngineMessage::CyclesRequired));
        engine = MakeSmallBlockV8();
        // Half of the 3.48 in stroke is a throw of 1.74 in. With a 1.7 in rod the piston formula
        // would need the root of 1.7² - 1.74², about -0.14, when the crank stands square to the
        // bore.
        engine->m_rodLength.SetValue(1.7f);
        ASSERT_EQ(ReadEngineInputs(*engine, in), EngineMessage::None);
        EXPECT_EQ(CEngKst().LoadFromDoc(*engine), MessageNumber(EngineMessage::RodTooShort));
    }
    struct Case {
        CFloatPtSpec CReferenceEngine::*pRecord;
        EngineMessage expected;
    };
    const Case cases[] = {
        {&CReferenceEngine::m_runnerLength, EngineMessage::RunnerLengthRequired},
        {&CReferenceEngine::m_runnerBeginArea, EngineMessage::RunnerBeginningAreaRequired},
        {&CReferenceEngine::m_runnerPortArea, EngineMessage::RunnerPortAreaRequired},
        {&CReferenceEngine::m_exhaustPortArea, EngineMessage::ExhaustPortAreaRequired},
    };
    for (const Case& c : cases) {
        auto engine = MakeSmallBlockV8();
        ((*engine).*c.pRecord).ClearValue();
        EngineInputs in;
        ASSERT_EQ(ReadEngineInputs(*engine, in), EngineMessage::None);
        // The reader leaves a note of the absent value although it returned None. FirstMissing
        // gets a list of one here, so its answer can only come from that note.
        EXPECT_EQ(in.FirstMissing({c.expected}), c.expected);
        EXPECT_EQ(CEngKst().LoadFromDoc(*engine), MessageNumber(c.expected));
        EXPECT_EQ(CEngKstOrg().LoadFromDoc(*engine), MessageNumber(c.expected));
    }
    // Without a flow rating the older model takes the throttle; the newer
    // one needs the rating.
    auto engine = MakeSmallBlockV8();
    engine->m_inductionFlow.ClearValue();
    // Zero means the engine was accepted.
    EXPECT_EQ(CEngKstOrg().LoadFromDoc(*engine), 0);
    EXPECT_EQ(CEngKst().LoadFromDoc(*engine), MessageNumber(EngineMessage::InductionFlowRequired));
}

}  // namespace
}  // namespace kst
