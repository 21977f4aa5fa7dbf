#pragma once
// The engine as every model reads it: each record of the engine description
// read once, in domestic units (in, sq in, cfm, inHg, psi, hp), with one
// table of defaults for the values a description may leave out. The three
// engine models load from this block; none reads a record, a unit or a
// default of its own.
//
// Values without a sensible default that only some models need (the runner
// and exhaust geometry of the wave-action models, the induction rating of
// the fixed-grid model) are noted as missing by the number of the message
// that asks for them; the model that needs one refuses with that number.

#include <bitset>
#include <cstdint>
#include <initializer_list>

#include "sim/EngineSource.h"

namespace kst {

// Numbers of the messages that name a missing or unusable engine value.
enum class EngineMessage : std::uint16_t {
    None = 0,
    BoreRequired = 2,
    StrokeRequired = 3,
    CylindersRequired = 4,
    IntakeValveRequired = 8,
    ExhaustValveRequired = 9,
    CompressionRequired = 10,
    InductionFlowRequired = 11,
    PressureDropRequired = 12,
    RodTooShort = 168,
    CyclesRequired = 188,
    AccuracyRequired = 189,
    RunnerLengthRequired = 199,
    RunnerBeginningAreaRequired = 200,
    RunnerPortAreaRequired = 201,
    ExhaustStyleRequired = 203,
    ExhaustPortAreaRequired = 204,
};

constexpr std::uint16_t MessageNumber(EngineMessage e) { return static_cast<std::uint16_t>(e); }

// A rod length that is not given is this many strokes (the short-block
// catalog's default ratio).
inline constexpr float kDefaultRodRatio = 1.636f;

struct EngineInputs {
    // Simulation
    int nCycles = 8;
    int nMeshLevel = 2;  // 1 fine, 2 coarse, 3 superfine
    int nFirstRpm = 0, nLastRpm = 0, nRpmStep = 0;

    // Short block
    int nCylinders = 1;
    float fBore = 0.0f, fStroke = 0.0f, fRod = 0.0f, fPinOffset = 0.0f;  // in
    float fCompression = 0.0f;

    // Cylinder heads
    int nIntakeValves = 1, nExhaustValves = 1;              // per cylinder
    float fIntakeValveDia = 0.0f, fExhaustValveDia = 0.0f;  // in
    EnginePortFlow intakeFlow, exhaustFlow;

    // Induction
    float fInductionFlow = 0.0f;     // cfm rating, 0 when none is given
    float fRatingDepression = 0.0f;  // inHg of the rating, 0 when none is given
    int nManifoldType = 1;
    int nCarburetors = 1;
    float fThrottleBore = 1.5f;  // in
    int nThrottleStyle = 1;
    float fRunnerLength = 6.0f;      // in
    float fRunnerPlenumArea = 0.0f;  // sq in, the runner's beginning
    float fRunnerPortArea = 0.0f;    // sq in, its minimum at the port

    // Forced induction
    int nForcedType = 1;             // 1 none
    float fBlowerFlowPerRev = 0.0f;  // cu ft per revolution
    float fTurbineDiameter = 0.0f;   // in
    float fTurbineAR = 0.0f;
    int nTurbos = 1;
    float fBlowerInternalRatio = 1.0f, fBlowerBeltRatio = 1.0f;
    float fBoostLimit = 0.0f;               // psi
    float fIntercoolerEfficiency = 0.0f;    // %
    float fIntercoolerPressureDrop = 0.0f;  // psi

    // Exhaust
    int nExhaustSystem = 1;         // header code 1 to 10
    int nExhaustStyle = 1;          // 1 normal, 2 pipe to megaphone, 3 collector to megaphone
    float fExhaustPortArea = 0.0f;  // sq in
    int nPrimariesPerCylinder = 1;
    float fHeaderLength = 30.0f, fHeaderInlet = 1.5f, fHeaderExit = 1.5f;           // in
    float fCollectorLength = 12.0f, fCollectorInlet = 3.0f, fCollectorExit = 3.0f;  // in
    float fMegaphoneLength = 12.0f, fMegaphoneEnd = 4.0f;                           // in

    // Values of the higher layers, as the description gives them
    EngineCamValues cams[2];
    EngineFuelValues fuel;
    EngineRunValues run;

    // The first of the required values that the description left out
    // (EngineMessage::None when all are there).
    EngineMessage FirstMissing(std::initializer_list<EngineMessage> required) const;
    void SetMissing(EngineMessage e) { missing.set(MessageNumber(e)); }

    std::bitset<256> missing;  // by message number
};

// Reads the engine description into the block. EngineMessage::None, or the
// message of the first value no model can run without (a missing bore,
// stroke, cylinder count, valve or compression); the block is then
// incomplete.
EngineMessage ReadEngineInputs(const CEngineSource& source, EngineInputs& inputs);

}  // namespace kst
