#pragma once
// The cylinder-head port-flow data as measured on a flow bench: for the
// intake and the exhaust side a curve of up to ten (valve lift, airflow)
// points, the valve diameter and pressure drop of the test, and the valves
// per port; plus a description and notes per side. The engine document owns
// one; the airflow dialog edits a copy; the engine models read it before
// every run. The same text block is the engine file's flow group and the
// whole of a ".kfw" airflow file.
//
// Values are held in each record's current unit (see SetUnits). Work that is
// defined in inches and cfm goes through SetDomestic / DomesticValue, which
// switch only the one record they touch.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/MessageSink.h"
#include "sim/EngineSource.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"

namespace kst {

class CTextReader;
class CTextWriter;
struct ImportedPortFlow;

enum class FlowSide { Intake = 0, Exhaust = 1 };

class CCylHeadFlow {
public:
    static constexpr int kMinPoints = 2;
    static constexpr int kMaxPoints = 10;

    CCylHeadFlow();
    CCylHeadFlow(const CCylHeadFlow& other);
    CCylHeadFlow& operator=(const CCylHeadFlow& other);
    ~CCylHeadFlow();

    // Copies everything, the modified flag and units included. The point
    // records keep their identity; only their contents change.
    void Assign(const CCylHeadFlow& other);
    // Empty texts, default test values, evenly spaced lifts of 0.05 in and
    // flows of 100 cfm for the points in use; the counts stay.
    void Reset();

    // 0: every record to domestic units; otherwise to foreign units.
    void SetUnits(int nFlag);
    int Units() const { return m_nUnits; }

    bool IsModified() const { return m_bModified; }
    void SetModified(bool bModified) { m_bModified = bModified; }

    // Point counts, kMinPoints .. kMaxPoints (another count is a programming
    // error). Points at and above the count lose their values.
    int IntakePointCount() const { return PointCount(FlowSide::Intake); }
    int ExhaustPointCount() const { return PointCount(FlowSide::Exhaust); }
    void SetIntakePointCount(int n) { SetPointCount(FlowSide::Intake, n); }
    void SetExhaustPointCount(int n) { SetPointCount(FlowSide::Exhaust, n); }
    int PointCount(FlowSide side) const;
    void SetPointCount(FlowSide side, int n);

    // Gives the points after `index` the lift step of the point at `index`
    // (lift[0] itself for index 0), each lift kept within 0.01 .. 1.5 in.
    // The step must be positive: callers check it with CheckLiftStep first.
    void SpreadIntakeLifts(int index) { SpreadLifts(FlowSide::Intake, index); }
    void SpreadExhaustLifts(int index) { SpreadLifts(FlowSide::Exhaust, index); }
    void SpreadLifts(FlowSide side, int index);
    // On each side the last point in use takes the flow of the point before it.
    void CopyLastFlow();

    // Lift checks; on failure nCode is 51 (intake) or 52 (exhaust).
    bool CheckIntakeLiftStep(int index, std::uint16_t& nCode) const {
        return CheckLiftStep(FlowSide::Intake, index, nCode);
    }
    bool CheckExhaustLiftStep(int index, std::uint16_t& nCode) const {
        return CheckLiftStep(FlowSide::Exhaust, index, nCode);
    }
    bool CheckLiftStep(FlowSide side, int index, std::uint16_t& nCode) const;
    bool CheckIntakeAscending(std::uint16_t& nCode) const {
        return CheckAscending(FlowSide::Intake, nCode);
    }
    bool CheckExhaustAscending(std::uint16_t& nCode) const {
        return CheckAscending(FlowSide::Exhaust, nCode);
    }
    bool CheckAscending(FlowSide side, std::uint16_t& nCode) const;
    // The whole data set; on failure nCode is the first error message that
    // applies (61, 53, 54, 6, 55, 56, 7, 57..60, 51, 52).
    bool Validate(std::uint16_t& nCode) const;
    // The box of a failed check's message `nCode`; a lift set out of order
    // (51, 52) names its first point whose lift is not above the one before.
    MessageBoxRequest BuildCheckMessage(std::uint16_t nCode) const;
    int ShowCheckMessage(std::uint16_t nCode) const;

    // Texts are stored trimmed; line breaks inside notes are kept.
    void SetDescription(const std::string& text);
    const std::string& Description() const { return m_strDescription; }
    // The description, or nullptr when it is empty.
    const char* DescriptionOrNull() const;
    void SetIntakeNotes(const std::string& text) { SetNotes(FlowSide::Intake, text); }
    void SetExhaustNotes(const std::string& text) { SetNotes(FlowSide::Exhaust, text); }
    void SetNotes(FlowSide side, const std::string& text);
    const std::string& IntakeNotes() const { return Notes(FlowSide::Intake); }
    const std::string& ExhaustNotes() const { return Notes(FlowSide::Exhaust); }
    const std::string& Notes(FlowSide side) const;

    // Valves per port; the record must have a value (programming error otherwise).
    int IntakeValvesPerPort() const { return ValvesPerPort(FlowSide::Intake); }
    int ExhaustValvesPerPort() const { return ValvesPerPort(FlowSide::Exhaust); }
    int ValvesPerPort(FlowSide side) const;

    // The records, for the airflow dialog and the engine models.
    CFloatPtSpec& TestDiameter(FlowSide side);
    const CFloatPtSpec& TestDiameter(FlowSide side) const;
    CFloatPtSpec& TestPressureDrop(FlowSide side);
    const CFloatPtSpec& TestPressureDrop(FlowSide side) const;
    CIntegerSpec& ValvesPerPortSpec(FlowSide side);
    const CIntegerSpec& ValvesPerPortSpec(FlowSide side) const;
    // Point records by index 0 .. kMaxPoints-1.
    CFloatPtSpec& Lift(FlowSide side, int index);
    const CFloatPtSpec& Lift(FlowSide side, int index) const;
    CFloatPtSpec& Flow(FlowSide side, int index);
    const CFloatPtSpec& Flow(FlowSide side, int index) const;

    // A record's value in its domestic unit, whatever unit it shows.
    static float DomesticValue(const CFloatPtSpec& spec);
    // Sets a record from a domestic value, leaving it in the unit it showed.
    // False, with the record unchanged, when the value is not finite or
    // lies outside the record's domestic limits.
    static bool SetDomestic(CFloatPtSpec& spec, float fDomestic);

    // Built-in head types 1 .. 24 of the "Cylinder Head Type" selection.
    static const char* HeadTypeName(int nType);
    // Fills the data from a built-in type (eight points per side); the
    // intake notes are emptied, the exhaust notes kept, modified unchanged.
    void ApplyHeadType(int nType);

    // Sets one side's points from measured pairs (inches, cfm), thinned to
    // ten points when there are more. Returns 0, or the error message that
    // refuses the pairs with the data unchanged: 57/59 fewer than two pairs
    // or a lift outside 0.01 .. 1.5 in (a zero-lift point), 58/60 a flow
    // outside 1 .. 1000 cfm, 51/52 lifts that do not ascend.
    std::uint16_t LoadSidePoints(FlowSide side, const ImportedPortFlow& pairs);

    // What the engine models take for a run: the points in use in domestic
    // units with the flow per valve, and the test diameter and pressure drop.
    EnginePortFlow PortFlowForSimulation(FlowSide side) const;

    // Airflow blocks. The readers raise CFileException (45 unreadable or
    // early end, 47 a value outside its limits, 49 not an airflow block of a
    // known version) and leave the data as they were; on success the data
    // show the units the block carries. The writer writes domestic values
    // and the flag 0 and leaves the data in their units.
    void WriteBlock(CTextWriter& file) const;
    void ReadBlock(CTextReader& file);
    // Blocks of the sibling simulators' ".sfw" and ".flw" files (one layout).
    void ReadSportCompactBlock(CTextReader& file);
    void ReadSiblingBlock(CTextReader& file);
    // The names the engine file uses for the flow group's lines.
    void Write(CTextWriter& file) const { WriteBlock(file); }
    void Read(CTextReader& file) { ReadBlock(file); }

    // Airflow files. The ...OrThrow forms raise CFileException (43, 44, 46
    // and the reader codes); SaveFile and OpenFile show the message and
    // return false. Saving replaces the file only when the whole block was
    // written. Opening chooses the reader by the extension (".kfw", ".sfw",
    // ".flw", any case) and, for another extension, by the block's version
    // line; a failed open leaves the data as they were.
    void SaveFileOrThrow(const std::filesystem::path& path) const;
    void OpenFileOrThrow(const std::filesystem::path& path);
    bool SaveFile(const std::filesystem::path& path) const;
    bool OpenFile(const std::filesystem::path& path);

    // Reads a flow-bench file into one side: its points (LoadSidePoints) and
    // its description as that side's notes, and marks the data modified.
    // Returns 0, or the message number that was shown; on failure the data
    // are unchanged.
    std::uint16_t ImportFlowBenchSide(FlowSide side, const std::filesystem::path& path);

private:
    struct Side;
    Side& SideOf(FlowSide side);
    const Side& SideOf(FlowSide side) const;
    void ReadSiblingLayout(CTextReader& file);

    bool m_bModified = false;
    std::string m_strDescription;
    int m_nUnits = 0;                  // 0 domestic, 1 foreign
    std::unique_ptr<Side> m_pIntake;   // owned, never replaced
    std::unique_ptr<Side> m_pExhaust;  // owned, never replaced
};

}  // namespace kst
