// CEngKest::LoadFromDoc: the fixed-grid model's inputs from the engine block
// every model reads (ReadEngineInputs, domestic units, one table of
// defaults). A plain mapping to FixedGridInputs; the model derives
// everything else when it runs.

#include <algorithm>

#include "sim/EngKest.h"
#include "sim/EngineInputs.h"
#include "sim/EngineSource.h"

namespace kst {

// Works on locals until every check has passed, so an early return leaves the inputs, document
// pointer and results of the previous load in place. The return value is kStatusOk or the number
// of the message that stopped the load.
std::uint16_t CEngKest::LoadFromDoc(const CEngineSource& doc) {
    EngineInputs block;
    const EngineMessage read = ReadEngineInputs(doc, block);
    if (read != EngineMessage::None) return MessageNumber(read);
    // The induction's rating and its depression set the plenum drop.
    const EngineMessage missing = block.FirstMissing(
        {EngineMessage::InductionFlowRequired, EngineMessage::PressureDropRequired});
    if (missing != EngineMessage::None) return MessageNumber(missing);

    const EngineInputs& b = block;
    FixedGridInputs in;
    in.fBore = b.fBore;
    in.fStroke = b.fStroke;
    in.nCylinders = b.nCylinders;
    in.fRodLength = b.fRod;
    in.fPinOffset = b.fPinOffset;
    in.fCompressionRatio = b.fCompression;
    in.fIntakeValveDia = b.fIntakeValveDia;
    in.fExhaustValveDia = b.fExhaustValveDia;
    in.nIntakeValves = b.nIntakeValves;
    in.nExhaustValves = b.nExhaustValves;
    in.intakeFlow = b.intakeFlow;
    in.exhaustFlow = b.exhaustFlow;

    const EngineRunValues& run = b.run;
    in.cams[0] = b.cams[0];
    // With a single cam both slots hold set 1, so either index gives the same valve events, and
    // the changeover speed of 0 marks that no switch takes place.
    in.cams[1] = run.bDualCam ? b.cams[1] : b.cams[0];
    in.nChangeoverRpm = run.bDualCam ? run.nChangeoverRpm : 0;

    in.fInductionFlow = b.fInductionFlow;
    in.fRatingDepression = b.fRatingDepression;
    in.nInductionType = b.nManifoldType;
    in.nRunnerCount = b.nCarburetors;
    in.fRunnerLength = b.fRunnerLength;
    in.bForcedInduction = run.bForcedInduction;
    if (in.bForcedInduction) {
        CSupercharger::Settings& sc = in.supercharger;
        sc.nBlowerType = run.nBlowerKind;
        // Turbocharger types count from 1 in the block and from 0 here: type 3 becomes model 2,
        // and 0 stays at 0 instead of going negative. Other blower kinds use model 0.
        sc.nModel =
            run.nBlowerKind == CSupercharger::kTurbocharger ? std::max(b.nForcedType - 1, 0) : 0;
        sc.fDisplacementPerRev = b.fBlowerFlowPerRev * Gas::kCubicMetresPerCubicFoot;
        sc.fInternalRatio = b.fBlowerInternalRatio;
        sc.fBeltRatio = b.fBlowerBeltRatio;
        sc.fBoostLimit = b.fBoostLimit * Gas::kPaPerPsi;
        // The compressor settings are in SI, unlike the rest of the inputs; ambient is a fixed
        // 14.7 psi, not a value from the engine block.
        sc.fAmbientPressure = 14.7f * Gas::kPaPerPsi;
        sc.fTurbineDiameter = b.fTurbineDiameter * Gas::kMetresPerInch;
        sc.fTurbineAR = b.fTurbineAR * Gas::kMetresPerInch;
        sc.nTurbos = b.nTurbos;
        CIntercooler::Settings& ic = in.intercooler;
        ic.bPresent = run.bIntercooler;
        // Percent to fraction: 70 becomes 0.7.
        ic.fEffectiveness = b.fIntercoolerEfficiency * 0.01f;
        ic.fPressureDrop = b.fIntercoolerPressureDrop * Gas::kPaPerPsi;
        // 539.67 degrees Rankine is 80 degrees Fahrenheit, about 299.8 K.
        ic.fCoolantTemperature = 539.67f * Gas::kKelvinPerRankine;
    }

    in.nHeaderCode = b.nExhaustSystem;
    in.fHeaderLength = b.fHeaderLength;

    const EngineFuelValues& fuel = b.fuel;
    in.nFuelCode = fuel.nFuelCode;
    // A zero ratio would leave RunCycle's charge without fuel heat, and -1 would divide by zero
    // there, so anything not above zero falls back to 12.5.
    in.fAirFuelRatio = fuel.fAirFuelRatio > 0.0f ? fuel.fAirFuelRatio : 12.5f;
    in.fNitrousFlow = std::max(0.0f, fuel.fNitrousFlow);
    in.fPowerAdder = run.fPowerCorrection;
    in.bPeakList = run.bPeakPressureList;

    SetInputs(in);
    // Only the address is kept, so the document must outlive any later use of this pointer.
    m_pDoc = &doc;
    ResetResults();
    return kStatusOk;
}

}  // namespace kst
