// The airflow blocks of CCylHeadFlow and its airflow files.
//
// Native block "3.0" (the ".kfw" file and the engine file's flow group):
// version, description, units flag (always 0: the values are domestic),
// intake and exhaust point counts, intake test diameter and pressure drop,
// intake lifts, intake flows, the same for the exhaust, valves per port of
// both sides, intake notes, exhaust notes ("***" for an empty note). Real
// records are "%d %f" lines (has-value flag, value), integers "%d".
//
// Sibling block (".sfw", ".flw"; read only): a version of kSiblingVersions,
// description, units flag, one point count for both sides, the records in
// the native order, and from version 4.05 on the valves per port and one
// notes line for both sides.

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "calc/CylHeadFlow.h"
#include "calc/FlowBenchFile.h"

namespace kst {
namespace {

constexpr std::uint16_t kWrongAirflowVersion = 49;
constexpr std::string_view kNativeVersion = "3.0";
constexpr std::string_view kEmptyNote = "***";

// Sibling versions; the first five carry valves per port and notes.
constexpr std::string_view kSiblingVersions[] = {"4.2",  "4.11", "4.10", "4.06", "4.05",
                                                 "3.10", "3.08", "3.07", "3.06", "3.05"};
constexpr int kSiblingVersionsWithNotes = 5;

// A line break inside a description or note is written as this control
// character, so each text stays on its one line of the block and reads back
// whole. No edit box enters it (the setters turn control characters into
// blanks), so it never stands for anything else.
constexpr char kLineBreakMark = '\x1F';

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string EncodeLine(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '\n', kLineBreakMark);
    return out;
}

std::string DecodeLine(std::string_view line) {
    std::string out(line);
    std::replace(out.begin(), out.end(), kLineBreakMark, '\n');
    return out;
}

// The number reads of the block skip white space before the number, blank
// lines included, as the block's readers always have.
void SkipWhiteSpace(CTextReader& file) {
    while (!file.AtEnd() && IsBlank(static_cast<char>(file.PeekChar()))) file.GetChar();
}

long long ReadNumberLine(CTextReader& file) {
    SkipWhiteSpace(file);
    long long n = 0;
    if (!ParseIntToken(file.ReadLineOrThrow(), n)) throw CFileException(FileError::Read);
    return n;
}

void ReadRecord(CSimSpec& spec, CTextReader& file) {
    SkipWhiteSpace(file);
    spec.Read(file);
}

int ReadUnitsFlag(CTextReader& file) {
    const long long n = ReadNumberLine(file);
    if (n != 0 && n != 1) throw CFileException(FileError::InvalidValue);
    return static_cast<int>(n);
}

int ReadPointCount(CTextReader& file) {
    const long long n = ReadNumberLine(file);
    if (n < CCylHeadFlow::kMinPoints || n > CCylHeadFlow::kMaxPoints)
        throw CFileException(FileError::InvalidValue);
    return static_cast<int>(n);
}

std::string ReadNotesLine(CTextReader& file) {
    const std::string line = file.ReadLineOrThrow();
    const std::string_view text = TrimView(line);
    return text == kEmptyNote ? std::string() : DecodeLine(text);
}

std::string ReadVersionLine(CTextReader& file) {
    return std::string(TrimView(file.ReadLineOrThrow()));
}

int SiblingVersionIndex(std::string_view version) {
    for (int i = 0; i < static_cast<int>(std::size(kSiblingVersions)); ++i) {
        if (kSiblingVersions[i] == version) return i;
    }
    return -1;
}

void WriteNumberLine(CTextWriter& file, int n) { file.WriteLine(StrFormat("%d", n)); }

void WriteNotesLine(CTextWriter& file, const std::string& text) {
    file.WriteLine(text.empty() ? std::string(kEmptyNote) : EncodeLine(text));
}

std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The records of one side in block order, after its test values.
void ReadSidePoints(CCylHeadFlow& flow, FlowSide side, CTextReader& file) {
    ReadRecord(flow.TestDiameter(side), file);
    ReadRecord(flow.TestPressureDrop(side), file);
    const int n = flow.PointCount(side);
    for (int i = 0; i < n; ++i) ReadRecord(flow.Lift(side, i), file);
    for (int i = 0; i < n; ++i) ReadRecord(flow.Flow(side, i), file);
}

void WriteSidePoints(const CCylHeadFlow& flow, FlowSide side, CTextWriter& file) {
    flow.TestDiameter(side).Write(file);
    flow.TestPressureDrop(side).Write(file);
    const int n = flow.PointCount(side);
    for (int i = 0; i < n; ++i) flow.Lift(side, i).Write(file);
    for (int i = 0; i < n; ++i) flow.Flow(side, i).Write(file);
}

// A valves-per-port line that reads back without a value would leave the
// data with a count no run can use.
void ReadValves(CCylHeadFlow& flow, CTextReader& file) {
    for (FlowSide side : {FlowSide::Intake, FlowSide::Exhaust}) {
        ReadRecord(flow.ValvesPerPortSpec(side), file);
        if (!flow.ValvesPerPortSpec(side).IsValid()) throw CFileException(FileError::InvalidValue);
    }
}

}  // namespace

void CCylHeadFlow::WriteBlock(CTextWriter& file) const {
    // The block always holds domestic values; a copy is switched so these
    // data keep the units they show.
    CCylHeadFlow domestic(*this);
    domestic.SetUnits(0);
    file.WriteLine(kNativeVersion);
    file.WriteLine(EncodeLine(domestic.Description()));
    WriteNumberLine(file, 0);
    WriteNumberLine(file, domestic.IntakePointCount());
    WriteNumberLine(file, domestic.ExhaustPointCount());
    WriteSidePoints(domestic, FlowSide::Intake, file);
    WriteSidePoints(domestic, FlowSide::Exhaust, file);
    // Valves per port as plain numbers even for a record left without value
    // (it still holds a count within 1 to 3): the block must read back.
    WriteNumberLine(file, domestic.ValvesPerPortSpec(FlowSide::Intake).GetValue());
    WriteNumberLine(file, domestic.ValvesPerPortSpec(FlowSide::Exhaust).GetValue());
    WriteNotesLine(file, domestic.IntakeNotes());
    WriteNotesLine(file, domestic.ExhaustNotes());
}

void CCylHeadFlow::ReadBlock(CTextReader& file) {
    // Read into a copy, commit on success: a failed read leaves these data
    // as they were, in their units.
    CCylHeadFlow copy(*this);
    copy.SetUnits(0);
    if (ReadVersionLine(file) != kNativeVersion) throw CFileException(kWrongAirflowVersion);
    copy.SetDescription(DecodeLine(file.ReadLineOrThrow()));
    const int nUnits = ReadUnitsFlag(file);
    copy.SetIntakePointCount(ReadPointCount(file));
    copy.SetExhaustPointCount(ReadPointCount(file));
    ReadSidePoints(copy, FlowSide::Intake, file);
    ReadSidePoints(copy, FlowSide::Exhaust, file);
    ReadValves(copy, file);
    copy.SetIntakeNotes(ReadNotesLine(file));
    copy.SetExhaustNotes(ReadNotesLine(file));
    copy.SetUnits(nUnits);
    Assign(copy);
}

void CCylHeadFlow::ReadSportCompactBlock(CTextReader& file) { ReadSiblingLayout(file); }

void CCylHeadFlow::ReadSiblingBlock(CTextReader& file) { ReadSiblingLayout(file); }

void CCylHeadFlow::ReadSiblingLayout(CTextReader& file) {
    CCylHeadFlow copy(*this);
    copy.SetUnits(0);
    const int nVersion = SiblingVersionIndex(ReadVersionLine(file));
    if (nVersion < 0) throw CFileException(kWrongAirflowVersion);
    copy.SetDescription(DecodeLine(file.ReadLineOrThrow()));
    const int nUnits = ReadUnitsFlag(file);
    const int n = ReadPointCount(file);
    copy.SetIntakePointCount(n);
    copy.SetExhaustPointCount(n);
    ReadSidePoints(copy, FlowSide::Intake, file);
    ReadSidePoints(copy, FlowSide::Exhaust, file);
    // The 3.x layouts end here; their data keep the valves and notes they had.
    if (nVersion < kSiblingVersionsWithNotes) {
        ReadValves(copy, file);
        const std::string notes = ReadNotesLine(file);
        copy.SetIntakeNotes(notes);
        copy.SetExhaustNotes(notes);
    }
    copy.SetUnits(nUnits);
    Assign(copy);
}

void CCylHeadFlow::SaveFileOrThrow(const std::filesystem::path& path) const {
    CTextWriter file;
    WriteBlock(file);
    file.SaveToFile(path);
}

void CCylHeadFlow::OpenFileOrThrow(const std::filesystem::path& path) {
    CTextReader file = CTextReader::FromFile(path, kWrongAirflowVersion);
    const std::string ext = LowerExtension(path);
    if (ext == ".kfw") {
        ReadBlock(file);
    } else if (ext == ".sfw") {
        ReadSportCompactBlock(file);
    } else if (ext == ".flw") {
        ReadSiblingBlock(file);
    } else {
        // Another name: the version line tells the layout. A file that is
        // no airflow file is refused rather than "opened" with nothing read.
        std::string first;
        CTextReader probe(file.Text());
        probe.ReadLine(first);
        const std::string_view version = TrimView(first);
        if (version == kNativeVersion) ReadBlock(file);
        else if (SiblingVersionIndex(version) >= 0) ReadSiblingBlock(file);
        else throw CFileException(kWrongAirflowVersion);
    }
}

bool CCylHeadFlow::SaveFile(const std::filesystem::path& path) const {
    try {
        SaveFileOrThrow(path);
        return true;
    } catch (const CFileException& e) {
        ShowFileErrorMessage(e, path, true);
        return false;
    }
}

bool CCylHeadFlow::OpenFile(const std::filesystem::path& path) {
    try {
        OpenFileOrThrow(path);
        return true;
    } catch (const CFileException& e) {
        ShowFileErrorMessage(e, path, false);
        return false;
    }
}

std::uint16_t CCylHeadFlow::ImportFlowBenchSide(FlowSide side, const std::filesystem::path& path) {
    ImportedPortFlow pairs;
    std::string description;
    try {
        ReadFlowBenchFileOrThrow(path, pairs, description);
    } catch (const CFileException& e) {
        ShowFileErrorMessage(e, path, false);
        return e.GetMessageNumber();
    }
    CCylHeadFlow copy(*this);
    const std::uint16_t nCode = copy.LoadSidePoints(side, pairs);
    if (nCode != 0) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return nCode;
    }
    copy.SetNotes(side, description);
    copy.SetModified(true);
    Assign(copy);
    return 0;
}

}  // namespace kst
