#pragma once
// Inputs of the fixed-grid engine model, in domestic units as the engine
// description gives them (in, sq in, cfm, inHg, lb/min, hp). The loader
// CEngKest::LoadFromDoc fills them from the engine's records; tests may fill
// them directly.

#include <array>

#include "sim/Intercooler.h"
#include "sim/Supercharger.h"

namespace kst {

// Valve events of one cam set in the model's crank frame (0 firing TDC,
// 360 overlap TDC, 720 the next firing TDC) and its valve lifts.
struct EngKestCamSet {
    float fIntakeOpen = 331.0f;     // deg
    float fIntakeClose = 601.0f;    // deg
    float fExhaustOpen = 108.0f;    // deg
    float fExhaustClose = 384.0f;   // deg
    float fIntakeLift = 0.45f;      // in, maximum valve lift
    float fExhaustLift = 0.45f;     // in
};

// Discharge coefficient of one port against lift over valve diameter,
// referred to the valve curtain area (pi d L).
struct EngKestFlowTable {
    static constexpr int kMaxPoints = 10;
    int nPoints = 0;  // 0: the default curve of a plain port
    std::array<float, kMaxPoints> afLiftRatio{};  // L/D, increasing
    std::array<float, kMaxPoints> afCoefficient{};
};

struct EngKestInputs {
    // Short block and head
    float fBore = 4.0f;             // in
    float fStroke = 3.48f;          // in
    float fRodLength = 5.7f;        // in
    float fPinOffset = 0.0f;        // in
    int nCylinders = 8;
    float fCompressionRatio = 10.0f;
    float fIntakeValveDia = 1.94f;  // in
    float fExhaustValveDia = 1.5f;  // in
    int nIntakeValves = 1;          // per cylinder
    int nExhaustValves = 1;
    float fIntakePortArea = 2.0f;   // sq in, narrowest intake port section
    float fExhaustPortArea = 1.6f;  // sq in
    EngKestFlowTable intakeFlow;
    EngKestFlowTable exhaustFlow;

    // Cams
    EngKestCamSet cams[2];
    int nChangeoverRpm = 0;         // rev/min, 0: cam set 1 throughout

    // Induction
    float fInductionFlow = 600.0f;  // cfm rating of the whole induction
    float fRatingDrop = 1.5f;       // inHg, depression of that rating
    int nManifoldType = 2;          // manifold code: charge heating and charge factor
    float fRunnerLength = 10.0f;    // in
    float fRunnerArea = 2.3f;       // sq in, mean runner section
    bool bForcedInduction = false;
    CSupercharger::Settings supercharger; // compressor, when forced induction is on (SI)
    CIntercooler::Settings intercooler;

    // Exhaust
    int nExhaustSystem = 4;         // header code 1 to 10
    float fHeaderLength = 30.0f;    // in
    float fHeaderArea = 2.07f;      // sq in, primary section per cylinder
    float fCollectorArea = 7.07f;   // sq in, collector exit

    // Fuel and power
    int nFuelCode = 0;              // model fuel code
    float fAirFuelRatio = 12.5f;
    float fNitrousFlow = 0.0f;      // lb/min of nitrous oxide, whole engine
    float fPowerAdder = 0.0f;       // hp added to the brake power
};

}  // namespace kst
