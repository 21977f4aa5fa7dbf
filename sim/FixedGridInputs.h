#pragma once
// Inputs of the fixed-grid engine model CEngKest, in domestic units as the
// engine description holds them (in, sq in, cfm, inHg, lb/min, hp). The
// loader (EngKestLoader.cpp) only copies records into this struct; every
// derived quantity (valve events, lift curves, flow coefficients, the
// induction rating) is worked out by the model itself, so the loader stays a
// plain mapping. Tests fill the struct directly.

#include <array>

#include "sim/EngineSource.h"
#include "sim/Intercooler.h"
#include "sim/Supercharger.h"

namespace kst {

struct FixedGridInputs {
    static constexpr int kGridPoints = 29;

    // Short block and head
    float fBore = 4.0f;       // in
    float fStroke = 3.48f;    // in
    float fRodLength = 5.7f;  // in
    float fPinOffset = 0.0f;  // in, toward the thrust side positive
    int nCylinders = 8;
    float fCompressionRatio = 10.0f;
    float fIntakeValveDia = 1.94f;  // in
    float fExhaustValveDia = 1.5f;  // in
    int nIntakeValves = 1;          // per cylinder
    int nExhaustValves = 1;
    EnginePortFlow intakeFlow;  // measured flow per valve, or bUseTable off
    EnginePortFlow exhaustFlow;

    // Cams: the cam cards as the engine description gives them
    EngineCamValues cams[2];
    int nChangeoverRpm = 0;  // rev/min, 0: cam set 1 throughout

    // Induction
    float fInductionFlow = 600.0f;   // cfm rating of the carburettor or throttle body
    float fRatingDepression = 1.5f;  // inHg of that rating, 0: none given
    int nInductionType = 2;          // manifold code 1 .. 32
    int nRunnerCount = 1;            // carburettors (throttles) feeding the manifold
    float fRunnerLength = 10.0f;     // in
    bool bForcedInduction = false;
    CSupercharger::Settings supercharger;  // compressor, when forced induction is on (SI)
    CIntercooler::Settings intercooler;

    // Exhaust
    int nHeaderCode = 4;          // exhaust system code 1 .. 10
    float fHeaderLength = 30.0f;  // in, primary pipe

    // Fuel and power
    int nFuelCode = 1;            // fuel type code of the engine description
    float fAirFuelRatio = 12.5f;  // "Air Fuel Ratio"
    float fNitrousFlow = 0.0f;    // "Nitrous Flow Rate", lb/min, whole engine
    float fPowerAdder = 0.0f;     // hp added to the indicated power

    // Diagnostics
    bool bPeakList = false;  // write "pmaxlist.txt" after each pass
    // Intake tuning amplitude fit: with the switch on, each grid point raises
    // its amplitude until its power reaches the target (hp; 0: no target).
    bool bAmplitudeFit = false;
    std::array<float, kGridPoints> afTargetPower{};
};

}  // namespace kst
