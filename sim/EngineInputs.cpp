/*
 * Turns an engine description into the plain input block that the models load, and decides which
 * absent values refuse the load. Three tables tie a field to the accessor of its record and to
 * what absence means; one template applies any row, copying a given value or marking its message
 * as missing. ReadEngineInputs runs the tables, derives the defaults that depend on other fields,
 * copies the cam, flow, fuel and run values, and only then looks for a refusal. Messages that do
 * not refuse stay in the block, where FirstMissing can find them.
 */
#include "sim/EngineInputs.h"

#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

namespace {

using Source = CEngineSource;

// What a record that is not given stands for: a default, a message that
// refuses every run, or a message that the models needing the value give.
enum class Absent { Default, Refuse, Note };

// Field and accessor are pointers to members, so a row is bound to no object until Read applies it
// to a source and a block.
struct FloatRecord {
    float EngineInputs::*pField;
    const CFloatPtSpec& (Source::*pRecord)() const;
    // Read handles Refuse and Note alike. What makes a message refuse the load is its entry in
    // kRefusals, so a new Refuse row needs one there too; without it the field would keep its
    // initial value and the load would go on.
    Absent eAbsent;
    EngineMessage eMessage;  // for Refuse and Note
};

struct IntRecord {
    int EngineInputs::*pField;
    const CIntegerSpec& (Source::*pRecord)() const;
    Absent eAbsent;
    EngineMessage eMessage;
};

// Its field is an int as in IntRecord, but the accessor returns another spec type, and pointers to
// members with different return types do not convert into each other.
struct PartRecord {
    int EngineInputs::*pField;
    const CPartTypeSpec& (Source::*pRecord)() const;
    Absent eAbsent;
    EngineMessage eMessage;
};

// Fills the message column of Default rows, where Read never looks at it, and doubles as the
// success result of ReadEngineInputs.
constexpr EngineMessage kNone = EngineMessage::None;

// The one table of the engine's records. A default is the field's
// initial value in EngineInputs; the defaults that follow other values
// (rod, header and collector exits) are set after the table.
const FloatRecord kFloatRecords[] = {
    {&EngineInputs::fBore, &Source::Bore, Absent::Refuse, EngineMessage::BoreRequired},
    {&EngineInputs::fStroke, &Source::Stroke, Absent::Refuse, EngineMessage::StrokeRequired},
    {&EngineInputs::fRod, &Source::RodLength, Absent::Default, kNone},
    {&EngineInputs::fPinOffset, &Source::WristPinOffset, Absent::Default, kNone},
    {&EngineInputs::fIntakeValveDia, &Source::IntakeValveDiameter, Absent::Refuse,
     EngineMessage::IntakeValveRequired},
    {&EngineInputs::fExhaustValveDia, &Source::ExhaustValveDiameter, Absent::Refuse,
     EngineMessage::ExhaustValveRequired},
    {&EngineInputs::fCompression, &Source::CompressionRatio, Absent::Refuse,
     EngineMessage::CompressionRequired},
    {&EngineInputs::fInductionFlow, &Source::InductionFlow, Absent::Note,
     EngineMessage::InductionFlowRequired},
    {&EngineInputs::fRatingDepression, &Source::InductionPressureDrop, Absent::Note,
     EngineMessage::PressureDropRequired},
    {&EngineInputs::fThrottleBore, &Source::ThrottleBoreDiameter, Absent::Default, kNone},
    {&EngineInputs::fRunnerLength, &Source::RunnerLength, Absent::Note,
     EngineMessage::RunnerLengthRequired},
    {&EngineInputs::fRunnerPlenumArea, &Source::RunnerBeginningArea, Absent::Note,
     EngineMessage::RunnerBeginningAreaRequired},
    {&EngineInputs::fRunnerPortArea, &Source::RunnerMinimumPortArea, Absent::Note,
     EngineMessage::RunnerPortAreaRequired},
    {&EngineInputs::fBlowerFlowPerRev, &Source::BlowerFlowPerRev, Absent::Default, kNone},
    {&EngineInputs::fTurbineDiameter, &Source::TurbineDiameter, Absent::Default, kNone},
    {&EngineInputs::fTurbineAR, &Source::TurbineAR, Absent::Default, kNone},
    {&EngineInputs::fBlowerInternalRatio, &Source::BlowerInternalRatio, Absent::Default, kNone},
    {&EngineInputs::fBlowerBeltRatio, &Source::BlowerBeltRatio, Absent::Default, kNone},
    {&EngineInputs::fBoostLimit, &Source::BoostLimit, Absent::Default, kNone},
    {&EngineInputs::fIntercoolerEfficiency, &Source::IntercoolerEfficiency, Absent::Default, kNone},
    {&EngineInputs::fIntercoolerPressureDrop, &Source::IntercoolerPressureDrop, Absent::Default,
     kNone},
    {&EngineInputs::fExhaustPortArea, &Source::ExhaustPortArea, Absent::Note,
     EngineMessage::ExhaustPortAreaRequired},
    {&EngineInputs::fHeaderLength, &Source::HeaderLength, Absent::Default, kNone},
    {&EngineInputs::fHeaderInlet, &Source::HeaderInletDiameter, Absent::Default, kNone},
    {&EngineInputs::fHeaderExit, &Source::HeaderExitDiameter, Absent::Default, kNone},
    {&EngineInputs::fCollectorLength, &Source::CollectorLength, Absent::Default, kNone},
    {&EngineInputs::fCollectorInlet, &Source::CollectorInletDiameter, Absent::Default, kNone},
    {&EngineInputs::fCollectorExit, &Source::CollectorExitDiameter, Absent::Default, kNone},
    {&EngineInputs::fMegaphoneLength, &Source::MegaphoneLength, Absent::Default, kNone},
    {&EngineInputs::fMegaphoneEnd, &Source::MegaphoneEndDiameter, Absent::Default, kNone},
};

// An RPM step that is not given keeps its initial value without a trace; cycles not given mark
// CyclesRequired, yet the load can still succeed.
const IntRecord kIntRecords[] = {
    {&EngineInputs::nCycles, &Source::Cycles, Absent::Note, EngineMessage::CyclesRequired},
    {&EngineInputs::nFirstRpm, &Source::StartRpm, Absent::Default, kNone},
    {&EngineInputs::nLastRpm, &Source::FinishRpm, Absent::Default, kNone},
    {&EngineInputs::nRpmStep, &Source::RpmStep, Absent::Default, kNone},
    {&EngineInputs::nCylinders, &Source::Cylinders, Absent::Refuse,
     EngineMessage::CylindersRequired},
    {&EngineInputs::nIntakeValves, &Source::IntakeValves, Absent::Default, kNone},
    {&EngineInputs::nExhaustValves, &Source::ExhaustValves, Absent::Default, kNone},
    {&EngineInputs::nCarburetors, &Source::Carburetors, Absent::Default, kNone},
    {&EngineInputs::nTurbos, &Source::Turbos, Absent::Default, kNone},
    {&EngineInputs::nPrimariesPerCylinder, &Source::HeaderPipesPerCylinder, Absent::Default, kNone},
};

const PartRecord kPartRecords[] = {
    {&EngineInputs::nMeshLevel, &Source::AccuracyMode, Absent::Note,
     EngineMessage::AccuracyRequired},
    {&EngineInputs::nManifoldType, &Source::ManifoldType, Absent::Default, kNone},
    {&EngineInputs::nThrottleStyle, &Source::ThrottleStyle, Absent::Default, kNone},
    {&EngineInputs::nForcedType, &Source::ForcedInductionType, Absent::Default, kNone},
    {&EngineInputs::nExhaustSystem, &Source::ExhaustSystem, Absent::Default, kNone},
    {&EngineInputs::nExhaustStyle, &Source::ExhaustStyle, Absent::Note,
     EngineMessage::ExhaustStyleRequired},
};

// Reads one record: its domestic value when given, else what its absence
// means (a refusal is noted like a missing value and reported after the
// whole description is read, in the order of kRefusals).
template <class Record, class Value>
void Read(const Source& source, const Record& r, EngineInputs& in, Value value) {
    // The parentheses are needed because a call binds tighter than the member-pointer operator.
    const auto& spec = (source.*r.pRecord)();
    if (spec.IsValid()) {
        // No range is checked here: a bore given as 0 is stored, marks nothing as missing, and is
        // caught only by the checks at the end of ReadEngineInputs.
        in.*r.pField = value(spec);
    } else if (r.eAbsent != Absent::Default) {
        in.SetMissing(r.eMessage);
    }
}

// What no model runs without, in the order a user fills the engine in.
constexpr EngineMessage kRefusals[] = {
    EngineMessage::BoreRequired,         EngineMessage::StrokeRequired,
    EngineMessage::CylindersRequired,    EngineMessage::IntakeValveRequired,
    EngineMessage::ExhaustValveRequired, EngineMessage::CompressionRequired,
};

}  // namespace

// The caller's list sets the priority, not the order in which records were read: with bore and
// stroke both missing, a list that starts with stroke returns StrokeRequired.
EngineMessage EngineInputs::FirstMissing(std::initializer_list<EngineMessage> required) const {
    for (EngineMessage e : required) {
        if (missing.test(MessageNumber(e))) return e;
    }
    return EngineMessage::None;
}

// The block is reset first, so no value or missing mark of an earlier read survives. A refusal
// still leaves it filled, so callers must go by the returned message.
EngineMessage ReadEngineInputs(const CEngineSource& source, EngineInputs& in) {
    in = EngineInputs{};
    for (const IntRecord& r : kIntRecords)
        Read(source, r, in, [](const CIntegerSpec& s) { return s.GetValue(); });
    for (const PartRecord& r : kPartRecords)
        Read(source, r, in, [](const CPartTypeSpec& s) { return s.GetValue(); });
    // Whether these three were given is asked of the records, since a field holding its initial
    // value cannot show whether that value was entered.
    const bool rodGiven = source.RodLength().IsValid();
    const bool headerExitGiven = source.HeaderExitDiameter().IsValid();
    const bool collectorExitGiven = source.CollectorExitDiameter().IsValid();
    for (const FloatRecord& r : kFloatRecords)
        Read(source, r, in, [](const CFloatPtSpec& s) { return s.GetDomesticValue(); });
    // Defaults that follow other values: a straight header or collector,
    // a rod of the catalog's ratio.
    if (!headerExitGiven) in.fHeaderExit = in.fHeaderInlet;
    // Must follow the float table, which reads the inlet. An inlet of 3.5 with no exit gives an
    // exit of 3.5; a given exit is kept even when it differs.
    if (!collectorExitGiven) in.fCollectorExit = in.fCollectorInlet;
    // Needs the stroke already read. If that is absent too, the rod comes from the stroke's
    // initial value, but the load is then refused below.
    if (!rodGiven) in.fRod = in.fStroke * kDefaultRodRatio;

    // Both cam sets are copied whatever the changeover RPM; choosing between them is left to the
    // model.
    for (int set = 0; set < 2; ++set) in.cams[set] = source.Cam(set);
    in.intakeFlow = source.PortFlow(true);
    in.exhaustFlow = source.PortFlow(false);
    in.fuel = source.Fuel();
    in.run = source.RunValues();
    // With cylinders and compression both absent, CylindersRequired is returned, because it stands
    // earlier in kRefusals.
    for (EngineMessage e : kRefusals) {
        if (in.missing.test(MessageNumber(e))) return e;
    }

    // Values the records' limits allow one by one but no engine has.
    if (!(in.fBore > 0.0f)) return EngineMessage::BoreRequired;
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused as well.
    if (!(in.fStroke > 0.0f)) return EngineMessage::StrokeRequired;
    // CEngKstOrg::Prepare can divide the flow rating by a power of this count, which would be zero
    // for no cylinders.
    if (in.nCylinders < 1) return EngineMessage::CylindersRequired;
    // Exactly 1 is refused too: the clearance volume is the swept volume over (ratio - 1). A ratio
    // of 11 gives a tenth of the swept volume, a ratio of 1 a division by zero.
    if (!(in.fCompression > 1.0f)) return EngineMessage::CompressionRequired;
    // Success does not mean that everything was given: an absent runner length, for one, is still
    // marked in the block.
    return kNone;
}

}  // namespace kst
