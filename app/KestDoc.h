#pragma once
// The engine document: one complete engine (CEngineRecords) with its title,
// path, modified flag, observers and iterator objects, and the operations
// every window, tool and iterator uses on it: the new-document state,
// recalculation of derived values, the completeness check, units, copying,
// results access, the component selection commands by part-catalog command
// id, the tool commands, run control and the native ".kvr" engine file.
//
// The document is the engine source of the models (CEngineSource): a run
// hands it to a simulation interface, which reads the records in domestic
// units. Windows observe it through CDocObserver; no Qt here.
//
// Source files by topic: KestDoc.cpp (life cycle, units, copy, results),
// KestDocDerived.cpp (recalculation and completeness check),
// KestDocRules.cpp (the rules between records),
// KestDocCommands.cpp (catalog selections and tool commands),
// KestDocRun.cpp (run control), KestDocEngineFile.cpp (the ".kvr" engine
// file), KestDocFlowCamFiles.cpp (the airflow and cam files the form's
// pop-ups open and save), KestDocSource.cpp (the engine source for the
// models).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/DocObserver.h"
#include "app/EngineRecords.h"
#include "sim/EngineSource.h"

namespace kst {

class CIterator;
class CSimInterface;
class CSimModels;
class CTextReader;
class CTextWriter;
struct PartCatEntry;
enum class PartCatGroup : std::uint8_t;

// Set by the iterators while they run many simulations in a row: runs show
// no progress and progress reports are ignored.
extern bool g_bQuietRun;

class CKestDoc : public CEngineRecords, public CEngineSource {
public:
    // A tool that a window opens on the document (a dialog, a file chooser);
    // the Qt layer installs one per command id. It returns true when it
    // changed the engine; the document then marks itself modified,
    // recalculates and updates its views.
    using ToolHook = std::function<bool(CKestDoc& doc, unsigned nCommand)>;

    CKestDoc();
    ~CKestDoc() override;
    CKestDoc(const CKestDoc&) = delete;
    CKestDoc& operator=(const CKestDoc&) = delete;

    // --- identity and framework state ---------------------------------------
    int GetSerialNumber() const { return m_nSerial; }
    // A number that names the document while it is open, and whether the
    // document it names is still open.
    int DocumentIdentity() const { return m_nSerial; }
    static bool IsSameDocument(int nIdentity);
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }
    const std::filesystem::path& GetPathName() const { return m_path; }
    void SetPathName(const std::filesystem::path& path) { m_path = path; }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    // --- views ----------------------------------------------------------------
    void AddObserver(CDocObserver* pObserver);  // not owned
    void RemoveObserver(CDocObserver* pObserver);
    // Tells every observer once. A hint other than kAll also carries what
    // changed since the last update without being told: a run's results
    // (kResults) go out with the update of the change that ran it.
    void UpdateAllViews(unsigned nHint = DocHint::kAll);
    bool bNotifyOnClose = false;  // observers hear kClosing when the document goes

    // --- engine state ---------------------------------------------------------
    // The new-document state (also "Clear Components" and the imports).
    void ClearComponents();
    // Whether ClearComponents would change the engine: false for an engine
    // that holds no more than a new document's values.
    bool HasEngineValues() const;
    // Flag off, method 2 and the ten calculator records without value.
    void ClearCompressionData();
    // The automatic valve-size flag and the four automatic flags of the cams off.
    void ClearAutoFlags();
    // Derived values after any change; a run when Auto Run is on.
    void RecalculateEngine();
    // The derived values alone, without the Auto Run.
    void UpdateDerivedSpecs();
    void ResetEngine() { ClearComponents(); }
    // 0 domestic, otherwise metric: every float record, the flow data, the
    // cams and the fuel group.
    void SetMetricUnits(int nMetric);
    int IsForeignUnits() const { return nMetric; }
    // Every record, plain member and the results of another document.
    void CopyEngine(const CKestDoc& src);
    // True when the engine can run; else false with the number of the
    // message that names the first missing item.
    bool ValidateEngine(std::uint16_t& nCode) const;
    void SetSimulationModel(int nModel);
    int GetSimulationModel() const { return nSimModel; }
    // The number of RPM points a run of the configured range gives (the
    // fixed grid of 28 for the filling-and-emptying model), 1..68.
    int ConfiguredPointCount() const;

    // --- rules between records -------------------------------------------------
    // The engine's rules that tie one record to others, keyed by the record
    // that took a new value (typed in the form, picked from the catalog, set
    // by a tool window or an iterator): a lobe's events follow its
    // centerline, timing typed over an imported profile drops the profile
    // (118), a header never narrows to its exit (119), a runner never widens
    // to its minimum section (120), a collector never narrows (121), a
    // megaphone ends at least as wide as the collector (122) or the header
    // (123) that feeds it, and a cam advance is copied from the high-speed
    // to the low-speed lobe under variable timing, or told (130) when it
    // differs between intake and exhaust without it. Shows the rule's
    // message; true when a rule changed a record.
    bool ApplyRecordRules(const CSimSpec& record);
    // `record` took a new value: its rules, then modified, the derived
    // values (and a run when Auto Run is on) and one update of the views.
    void OnRecordChanged(const CSimSpec& record);
    // The plenum of the wave-action model: individual runners (one cylinder
    // per carburettor, told with 105) or a common plenum; 124 when the
    // filling/emptying manifold models the other layout. Recalculates and
    // updates the views.
    void SetIndividualRunners(bool bIndividual);
    // Variable valve timing on or off; the low-speed lobe is shown again.
    void ToggleVariableValveTiming();
    // Whether the engine's choices use `record`: the turbine only with a
    // turbocharger, the ratios and boost by blower kind, the nitrous with a
    // fuel that carries it, the collector and megaphone by exhaust style,
    // the activation RPM under variable timing. A window greys what is not.
    bool IsRecordInUse(const CSimSpec& record) const;
    // Whether the engine check asks for `record` under the chosen model:
    // the filling/emptying model takes the head type, manifold and exhaust
    // system from the catalog, the wave-action models the runner and the
    // exhaust pipes instead.
    bool IsAskedForByModel(const CSimSpec& record) const;
    // Whether the fuel carries nitrous (not gasoline, methanol or the racing blends).
    bool FuelHasNitrous() const;
    // Whether the document works `record` out itself instead of taking it
    // from the user: the rod length from the rod ratio (or the ratio from
    // the length), the valve sizes from the head while they are automatic,
    // a lobe's lifts from its cam type and its lifter rate from its two
    // timing sets while those are automatic.
    bool IsRecordComputed(const CSimSpec& record) const;
    // The 720-degree events (IVO, IVC, EVO, EVC) of `cam`, advance
    // included: 0 firing TDC, 180 BDC, 360 overlap TDC, 540 BDC. An event
    // without value, or outside a target's limits, leaves that target
    // without value.
    static void Compute720Events(const CCam& cam, const std::array<CFloatPtSpec*, 4>& targets);

    // --- results --------------------------------------------------------------
    CSimResults& GetSimResults() { return results; }
    const CSimResults& GetSimResults() const { return results; }
    // The compressor indicators of the results' run (all normal without results).
    const CompressorState& GetCompressorState() const { return results.compressor; }
    void ResetResults();
    // The 68 values of a curve type, or the 720 samples of a trace type at
    // an RPM point (the point is ignored for curves); the lobe types 19 to
    // 22 have no curve of their own and read zeros.
    const float* GetResultArray(int nType, int nRpmIndex) const;
    const float* GetResultCurve(int nType, int nRpmIndex) const {
        return GetResultArray(nType, nRpmIndex);
    }
    // RPM count for curve types 1..23, valid samples of the point for 24..33.
    int GetResultCount(int nType, int nRpmIndex) const;
    float GetResultValue(int nType, int nRpmIndex) const;
    // The induction airflow as the reports rate it: 1.3 x airflow.
    float GetRatedAirflow(int nRpmIndex) const;
    // 0..67; a new point is told to the views (hint kRpmIndex).
    void SetCurrentRpmIndex(int nIndex);
    int SelectedRpmIndex() const { return results.nCurrentIndex; }
    float RpmOfPoint(int nIndex) const;
    // False when there are no results; otherwise the nearest point becomes
    // current (the lower one on a tie) and its RPM is returned.
    bool SelectNearestRpm(float fRpm, float& fOutRpm);
    float GetPeakValue(int nType, float fLowRpm, float fHighRpm) const;
    float GetPeakInRange(int nType, float fLowRpm, float fHighRpm) const {
        return GetPeakValue(nType, fLowRpm, fHighRpm);
    }
    float GetAreaInRange(int nType, float fLowRpm, float fHighRpm) const {
        return GetCurveArea(nType, fLowRpm, fHighRpm);
    }
    bool SelectNearestRpmPoint(float fRpm, float& fOutRpm) {
        return SelectNearestRpm(fRpm, fOutRpm);
    }
    float GetPeakRpm(int nType) const;
    float GetCurveArea(int nType, float fLowRpm, float fHighRpm) const;
    int FindCrankAngleRow(int nRpmIndex, float fAngle) const;

    // --- commands ---------------------------------------------------------------
    // Index of the catalog entry of a command id; nothing for an unknown id.
    static std::optional<std::uint16_t> FindCatalogIndex(unsigned nCommandId);
    // Routes a menu command; false when the document has no handler for it.
    bool OnCommand(unsigned nCommandId);
    bool IsCommandEnabled(unsigned nCommandId) const;
    bool IsCommandChecked(unsigned nCommandId) const;
    // Applies the catalog entry of a component pop-up command. False when
    // the change guard refused it or the entry could not be applied (then a
    // message was shown and the records are unchanged).
    bool SelectComponent(unsigned nCommandId);
    // The change guard of the selection and units commands: warnings 205
    // (iterator baseline), 203 (bore or stroke) and 202 (compression ratio)
    // when they apply; Cancel gives false.
    bool ConfirmSpecChange(const CSimSpec& record);
    // The airflow-file and cam-file pop-ups' "Open..." and "Save..." items,
    // once a window has chosen the path. True on success; otherwise the
    // message was shown and the engine is unchanged. Opening an airflow file
    // makes the head custom flow data (type 25) named after its description;
    // opening a cam file fills the low-speed cam.
    bool OpenAirflowFile(const std::filesystem::path& path);
    bool SaveAirflowFile(const std::filesystem::path& path);
    bool OpenCamFile(const std::filesystem::path& path);
    bool SaveCamFile(const std::filesystem::path& path);
    // After the port-flow dialog's OK (KestDocCalculators.cpp): the head
    // becomes custom flow data (type 25) named after the flow data's
    // description, with the flow data's valves per port.
    void TakeCustomPortFlow();
    static void SetToolHook(unsigned nCommandId, ToolHook hook);
    static bool HasToolHook(unsigned nCommandId);

    // --- run control ------------------------------------------------------------
    bool RunSimulation(bool bShowIncomplete, bool bShowRunError);
    // Results made by another model than the selected one (the model was
    // switched since the run) describe another engine model: runs the engine
    // again, showing what stops it, and tells the views. True when the
    // results are the selected model's, or there are none; false when the
    // run failed.
    bool RunIfResultsOfAnotherModel();
    // The same run through a set of models of the caller's own (a worker
    // thread's), never the program-wide ones.
    bool RunSimulationWith(CSimModels& models, bool bShowIncomplete, bool bShowRunError);
    // A document whose runs never show progress, whatever the program's
    // quiet flag and progress display (an iterator's engines on worker
    // threads read neither).
    void SetQuietRuns(bool bQuiet) { m_bQuietRuns = bQuiet; }
    // The interface of the model selector.
    CSimInterface* GetSimInterface() const;
    void ConvertInductionFlow();
    // The progress display runs use (not owned; null shows none).
    static void SetRunProgress(CRunProgress* pProgress);
    void ReportProgress(int nPercent) const override;
    bool IsRunning() const { return m_bRunning; }

    // --- engine file --------------------------------------------------------------
    // The whole engine as the engine file's lines (domestic units).
    void WriteEngine(CTextWriter& file);
    // Reads an engine file's lines into this document (domestic units; the
    // unit flag read is applied at the end). Throws CFileException; callers
    // read into a fresh document and copy it over on success.
    void ReadEngine(CTextReader& file);
    // True on success; otherwise the file message was shown. Writing
    // replaces the file only when everything was written (append keeps what
    // the file held and adds the engine behind it); reading leaves this
    // document unchanged on failure.
    bool WriteEngineFile(const std::filesystem::path& path, bool bAppend);
    bool ReadEngineFile(const std::filesystem::path& path);
    // The same, showing nothing and giving the message number instead.
    bool WriteEngineFile(const std::filesystem::path& path, bool bAppend, std::uint16_t& nMessage);
    bool ReadEngineFile(const std::filesystem::path& path, std::uint16_t& nMessage);
    bool OnOpenDocument(const std::filesystem::path& path);
    bool OnSaveDocument(const std::filesystem::path& path);

    // --- iterators --------------------------------------------------------------------
    // 0 phase one, 1 phase two; null until created.
    CIterator* GetIterator(int n) const;
    CIterator& EnsureIterators(int n);
    void DeleteIterators();
    // Set once the user confirmed changing the phase-one iterator's
    // baseline engine (warning 205): the iterators then need a fresh
    // baseline, and the guard asks no more until they have one.
    bool bBaselineChanged = false;
    int nCamImportDestination = 0;  // 0/1 low-speed intake/exhaust, 2/3 high-speed

    // --- engine source for the models ---------------------------------------------------
    // Brings the cam, flow, fuel and run values the models read up to date.
    void RefreshModelValues();
    const CIntegerSpec& Cycles() const override { return cycles; }
    const CPartTypeSpec& AccuracyMode() const override { return accuracyMode; }
    const CIntegerSpec& StartRpm() const override { return startRpm; }
    const CIntegerSpec& FinishRpm() const override { return finishRpm; }
    const CIntegerSpec& RpmStep() const override { return rpmStep; }
    const CPartTypeSpec& ShortBlockType() const override { return shortBlockType; }
    const CFloatPtSpec& Bore() const override { return bore; }
    const CFloatPtSpec& Stroke() const override { return stroke; }
    const CIntegerSpec& Cylinders() const override { return cylinders; }
    const CFloatPtSpec& RodLength() const override { return rodLength; }
    const CFloatPtSpec& WristPinOffset() const override { return pinOffset; }
    const CPartTypeSpec& CylinderHeadType() const override { return headType; }
    const CIntegerSpec& IntakeValves() const override { return intakeValves; }
    const CIntegerSpec& ExhaustValves() const override { return exhaustValves; }
    const CFloatPtSpec& IntakeValveDiameter() const override { return intakeValveDia; }
    const CFloatPtSpec& ExhaustValveDiameter() const override { return exhaustValveDia; }
    const CFloatPtSpec& CompressionRatio() const override { return compressionRatio; }
    const CFloatPtSpec& InductionFlow() const override { return inductionFlow; }
    const CFloatPtSpec& InductionPressureDrop() const override { return pressureDrop; }
    const CPartTypeSpec& ManifoldType() const override { return manifoldType; }
    const CIntegerSpec& Carburetors() const override { return carburetors; }
    const CPartTypeSpec& CylindersPerCarburetor() const override { return cylindersPerCarb; }
    const CFloatPtSpec& ThrottleBoreDiameter() const override { return throttleBore; }
    const CPartTypeSpec& ThrottleStyle() const override { return throttleStyle; }
    const CFloatPtSpec& RunnerLength() const override { return runnerLength; }
    const CFloatPtSpec& RunnerBeginningArea() const override { return runnerBeginArea; }
    const CFloatPtSpec& RunnerMinimumPortArea() const override { return runnerMinArea; }
    const CFloatPtSpec& RunnerTaperAngle() const override { return runnerTaper; }
    const CPartTypeSpec& ForcedInductionType() const override { return forcedType; }
    const CFloatPtSpec& BlowerFlowPerRev() const override { return blowerFlow; }
    const CFloatPtSpec& TurbineDiameter() const override { return turbineDia; }
    const CFloatPtSpec& TurbineAR() const override { return turbineAR; }
    const CIntegerSpec& Turbos() const override { return turbos; }
    const CFloatPtSpec& BlowerInternalRatio() const override { return internalRatio; }
    const CFloatPtSpec& BlowerBeltRatio() const override { return beltRatio; }
    const CFloatPtSpec& BoostLimit() const override { return boostLimit; }
    const CFloatPtSpec& IntercoolerEfficiency() const override { return intercoolerEff; }
    const CFloatPtSpec& IntercoolerPressureDrop() const override { return intercoolerDrop; }
    const CPartTypeSpec& FuelType() const override { return fuelType; }
    const CPartTypeSpec& ExhaustSystem() const override { return exhaustSystem; }
    const CPartTypeSpec& ExhaustStyle() const override { return exhaustStyle; }
    const CFloatPtSpec& ExhaustPortArea() const override { return exhaustPortArea; }
    const CIntegerSpec& HeaderPipesPerCylinder() const override { return headerPipes; }
    const CFloatPtSpec& HeaderLength() const override { return headerLength; }
    const CFloatPtSpec& HeaderInletDiameter() const override { return headerInlet; }
    const CFloatPtSpec& HeaderExitDiameter() const override { return headerExit; }
    const CFloatPtSpec& CollectorLength() const override { return collectorLength; }
    const CFloatPtSpec& CollectorInletDiameter() const override { return collectorInlet; }
    const CFloatPtSpec& CollectorExitDiameter() const override { return collectorExit; }
    const CFloatPtSpec& MegaphoneLength() const override { return megaphoneLength; }
    const CFloatPtSpec& MegaphoneEndDiameter() const override { return megaphoneEnd; }
    const EngineCamValues& Cam(int nSet) const override;
    const EnginePortFlow& PortFlow(bool bIntake) const override;
    const EngineFuelValues& Fuel() const override { return m_fuelValues; }
    const EngineRunValues& RunValues() const override { return m_runValues; }

    // The cam the cam-edit commands act on: the high-speed cam while
    // variable timing is on and it is selected, else the low-speed cam.
    CCam& EditedCam();

private:
    // Selection handlers by catalog group (KestDocCommands.cpp).
    bool ApplyEntry(unsigned nCommandId, const PartCatEntry& entry);
    bool ApplyShortBlock(const PartCatEntry& entry);
    bool ApplyCylinderHead(const PartCatEntry& entry);
    bool ApplyForcedInduction(const PartCatEntry& entry);
    bool ApplyFuel(const PartCatEntry& entry);
    bool ApplyCamType(const PartCatEntry& entry, CCam& cam);
    bool ApplyVariableTimingCams(unsigned nCommandId, const PartCatEntry& entry);
    // Range check of a catalog value against a record; false shows 47 and
    // leaves the record unchanged.
    bool SetFromCatalog(CFloatPtSpec& spec, float fDomestic, bool bUnits);
    bool SetFromCatalog(CIntegerSpec& spec, float fValue);
    bool SetFromCatalog(CPartTypeSpec& spec, const PartCatEntry& entry);
    // Derived-value steps (KestDocDerived.cpp).
    void RecalculateRodGeometry();
    void RecalculateCompressionCalculator();
    void RecalculateVolumes();
    void RecalculateValveSizes();
    void RecalculateValveLifts();
    void RecalculateCams();
    bool ValidateExhaust(std::uint16_t& nCode) const;
    // Rules between records (KestDocRules.cpp).
    bool ApplyCamRules(CCam& cam, const CSimSpec& record);
    bool ApplyPipeRules(const CSimSpec& record);
    // The record a catalog pick of the group sets by itself, or null.
    const CSimSpec* RecordOfPick(PartCatGroup group);
    bool ValidateForcedInduction(std::uint16_t& nCode) const;
    // Runs a tool command through its hook; false when none is installed.
    bool RunTool(unsigned nCommandId);
    // Copies the interface's results into the store (KestDocRun.cpp).
    void StoreRunResults(CSimInterface& sim);
    // A run through `pModels`' interfaces (null: the program-wide ones).
    bool RunOn(CSimModels* pModels, bool bShowIncomplete, bool bShowRunError);

    int m_nSerial = 0;
    std::string m_strTitle;
    std::filesystem::path m_path;
    bool m_bModified = false;
    bool m_bRunning = false;
    bool m_bQuietRuns = false;
    std::vector<CDocObserver*> m_observers;  // not owned
    unsigned m_nUntoldHints = 0;             // DocHint flags the views have not heard yet
    std::array<std::unique_ptr<CIterator>, 2> m_iterators;

    // What the models read (RefreshModelValues).
    std::array<EngineCamValues, 2> m_camValues{};
    std::array<EnginePortFlow, 2> m_portFlow{};
    EngineFuelValues m_fuelValues{};
    EngineRunValues m_runValues{};
};

}  // namespace kst
