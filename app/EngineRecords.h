#pragma once
// Everything that describes one engine in an engine document: every
// specification record (labels, units and limits as the engine form shows
// them), the cylinder-head flow data, the camshaft, the fuel group, the
// report settings, the four chart views' settings, the plain run settings
// and the results of the last run. CKestDoc derives from it; copying an
// engine is one assignment (record assignment keeps value, has-value state,
// limits and unit).
//
// Values are held in each record's current unit; the engine file, the
// catalog and the models work in domestic units.

#include <array>
#include <cstdint>
#include <functional>

#include "app/FuelSpecs.h"
#include "app/SimResults.h"
#include "calc/CylHeadFlow.h"
#include "cam/Camshaft.h"
#include "chart/ChartViewSettings.h"
#include "report/ReportSpecs.h"
#include "sim/FileSpec.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/NotesSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

// Simulation model selector values.
namespace SimModel {
inline constexpr int kWaveAction = 1;
inline constexpr int kFillingEmptying = 2;
inline constexpr int kHybrid = 3;
inline constexpr int kWaveActionAlias = 4;  // the same interface as 1
inline constexpr int kWaveActionOrg = 5;    // the older wave-action model
}  // namespace SimModel

class CEngineRecords {
public:
    CEngineRecords();
    CEngineRecords(const CEngineRecords&) = default;
    CEngineRecords& operator=(const CEngineRecords&) = default;
    virtual ~CEngineRecords() = default;

    // Every float, integer, part-type, file and notes record of the engine,
    // in construction order (the flow data, camshaft and fuel group have
    // their own records and are not listed).
    void ForEachFloat(const std::function<void(CFloatPtSpec&)>& fn);
    void ForEachInteger(const std::function<void(CIntegerSpec&)>& fn);
    void ForEachPartType(const std::function<void(CPartTypeSpec&)>& fn);
    void ForEachFile(const std::function<void(CFileSpec&)>& fn);
    // Every record of the document's own, of every kind, read-only.
    void ForEachRecord(const std::function<void(const CSimSpec&)>& fn) const;

    // --- simulation ---------------------------------------------------------
    CIntegerSpec cycles;         // "Number of Simulation Cycles at each RPM"
    CPartTypeSpec accuracyMode;  // "Simulation Accuracy Mode"
    CIntegerSpec startRpm;       // rpm
    CIntegerSpec finishRpm;      // rpm
    CIntegerSpec rpmStep;        // rpm

    // --- short block --------------------------------------------------------
    CPartTypeSpec shortBlockType;
    CFloatPtSpec bore;    // in
    CFloatPtSpec stroke;  // in
    CIntegerSpec cylinders;
    CFloatPtSpec cylinderVolume;  // cc, derived
    CFloatPtSpec blockVolume;     // ci, derived
    CFloatPtSpec rodLength;       // in
    CFloatPtSpec rodRatio;        // rod length / stroke
    CFloatPtSpec pinOffset;       // in

    // --- cylinder heads -----------------------------------------------------
    CPartTypeSpec headType;  // 1..24 built-in flow data, 25 custom flow data
    CFileSpec airflowFile;
    CCylHeadFlow headFlow;
    CIntegerSpec intakeValves;  // per cylinder
    CIntegerSpec exhaustValves;
    CFloatPtSpec intakeValveDia;   // in
    CFloatPtSpec exhaustValveDia;  // in

    // --- compression --------------------------------------------------------
    CFloatPtSpec compressionRatio;
    CFloatPtSpec combustionSpace;  // cc

    // --- induction ----------------------------------------------------------
    CFloatPtSpec inductionFlow;  // cfm
    CFloatPtSpec pressureDrop;   // inHg of the flow rating
    CPartTypeSpec manifoldType;
    CIntegerSpec carburetors;
    CPartTypeSpec cylindersPerCarb;
    CFloatPtSpec throttleBore;  // in
    CPartTypeSpec throttleStyle;
    CFloatPtSpec runnerLength;     // in
    CFloatPtSpec runnerBeginArea;  // sq in
    CFloatPtSpec runnerMinArea;    // sq in
    CFloatPtSpec runnerTaper;      // deg

    // --- forced induction ---------------------------------------------------
    CPartTypeSpec forcedType;    // 1 "None"
    int nBlowerKind = 0;         // 0 none, 1 turbo, 2 centrifugal, 3 Roots, 4 screw
    int nBlowerMap = 0;          // compressor map number within its kind (from the catalog)
    CFloatPtSpec blowerFlow;     // cu ft per revolution
    float fBlowerConst1 = 0.0f;  // maximum blower rpm of the catalog entry
    float fBlowerConst2 = 0.0f;  // blower efficiency of the catalog entry, %
    float fScrewConst = 0.0f;    // screw-compressor value of the catalog entry
    CFloatPtSpec turbineDia;     // in
    CFloatPtSpec turbineAR;
    CIntegerSpec turbos;
    CFloatPtSpec internalRatio;
    CFloatPtSpec beltRatio;
    CFloatPtSpec boostLimit;       // psi
    CFloatPtSpec intercoolerEff;   // %
    CFloatPtSpec intercoolerDrop;  // psi

    // --- fuel ---------------------------------------------------------------
    CPartTypeSpec fuelType;
    CFuelSpecs fuel;

    // --- exhaust ------------------------------------------------------------
    CPartTypeSpec exhaustSystem;
    CPartTypeSpec exhaustStyle;    // 1 normal, 2 pipe to megaphone, 3 collector to megaphone
    CFloatPtSpec exhaustPortArea;  // sq in
    CIntegerSpec headerPipes;      // per cylinder
    CFloatPtSpec headerLength;     // in
    CFloatPtSpec headerInlet;      // in
    CFloatPtSpec headerExit;       // in
    CFloatPtSpec headerTaper;      // deg
    CFloatPtSpec collectorLength;  // in
    CFloatPtSpec collectorInlet;   // in
    CFloatPtSpec collectorExit;    // in
    CFloatPtSpec collectorTaper;   // deg
    CFloatPtSpec megaphoneLength;  // in
    CFloatPtSpec megaphoneEnd;     // in
    CFloatPtSpec megaphoneTaper;   // deg

    // --- cams ---------------------------------------------------------------
    CFileSpec camFile;
    CCamshaft camshaft;
    CFloatPtSpec ivo720;  // deg of the 720-degree cycle, derived
    CFloatPtSpec ivc720;
    CFloatPtSpec evo720;
    CFloatPtSpec evc720;
    CFloatPtSpec intakeLash;   // in
    CFloatPtSpec exhaustLash;  // in
    CFloatPtSpec intakeRocker;
    CFloatPtSpec exhaustRocker;

    // --- compression calculator ---------------------------------------------
    bool bCompressionFromCalc = false;  // the ratio comes from the calculator
    int nCompressionMethod = 2;         // 1 measured volumes, 2 known volumes
    CFloatPtSpec chamberVolume;         // cc
    CFloatPtSpec gasketBore;            // in
    CFloatPtSpec gasketThickness;       // in
    CFloatPtSpec domeVolume;            // cc
    CFloatPtSpec reliefVolume;          // cc
    CFloatPtSpec deckDistance;          // in
    CFloatPtSpec downBoreDistance;      // in
    CFloatPtSpec deckMeasuredVolume;    // cc
    CFloatPtSpec gasketVolume;          // cc
    CFloatPtSpec deckVolume;            // cc

    // --- notes, results, reports, charts -------------------------------------
    CNotesSpec notes;
    CSimResults results;
    CReportSpecs reportSpecs;
    std::array<CChartViewSettings, kChartSlots> chartSettings;

    // --- plain members --------------------------------------------------------
    bool bRodRatioMaster = true;  // rod length follows stroke x rod ratio
    int nSimModel = SimModel::kWaveAction;
    int nMetric = 0;  // 0 domestic, 1 metric
    bool bAutoRun = true;
    bool bRunFlag2 = false;         // second run-control flag
    bool bAutoValveSizes = false;   // valve diameters follow head type and bore
    int nCompareCount = 0;          // selected result count of a quick comparison
    int nCamSelector = 0;           // 1: the high-speed cam is the one being edited
    int nCurrentCrankAngle = 0;     // 0..719, written by the crank-angle charts
    float fInductionFactor = 0.0f;  // induction flow coefficient, see ConvertInductionFlow
};

}  // namespace kst
