/*
 * Builds byte-exact input for the engine import tests and captures the message boxes they raise.
 * The DOS builder starts from a zeroed record, lays down a complete default engine through its own
 * setters, and lets a test overwrite single fields at table-driven offsets. The sibling builder
 * appends keyed lines in file order, choosing sections by the rank of the version; the keys serve
 * lookup and stay out of the produced text. Both builders hold their data in memory, and
 * WriteTempFile puts such bytes on disk when a test needs a path.
 */
#include "app/tests/ImportFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "base/TextStream.h"
#include "base/tests/TempPath.h"
#include "chart/ChartViewSettings.h"
#include "report/ReportSpecs.h"

namespace kst::importtest {

// Keeps the sink that SetMessageSink hands back, so the destructor can reinstall it. Nested sinks
// must therefore be destroyed in reverse order of construction, or an outer one is replaced too
// early.
RecordingSink::RecordingSink() : m_pPrevious(SetMessageSink(this)) {}
RecordingSink::~RecordingSink() { SetMessageSink(m_pPrevious); }

int RecordingSink::Show(const MessageBoxRequest& request) {
    boxes.push_back(request);
    // The box just stored selects the answer with the same index: with answers holding one entry,
    // the first box gets it and the second gets IDOK.
    const std::size_t n = boxes.size() - 1;
    return n < answers.size() ? answers[n] : IDOK;
}

namespace {

// The record's fields: name, byte offset, 's' short or 'r' real.
struct Field {
    std::string_view name;
    // Counted from the start of the record for engine fields, but from the start of the side's
    // block for side fields.
    std::size_t offset;
    char kind;
};

// A short takes two bytes and a real four, so "cycles" at 69 ends where "accuracy" begins at 71.
// Offsets are unaligned, which is why values are written byte by byte.
constexpr Field kEngineFields[] = {
    {"cycles", 69, 's'},
    {"accuracy", 71, 's'},
    {"start", 73, 's'},
    {"finish", 75, 's'},
    {"step", 77, 's'},
    {"cylinders", 391, 's'},
    {"bore", 393, 'r'},
    {"stroke", 397, 'r'},
    {"rod", 401, 'r'},
    {"pin", 405, 'r'},
    {"cr", 409, 'r'},
    {"runner", 413, 'r'},
    {"runnerBegin", 417, 'r'},
    {"runnerMin", 421, 'r'},
    {"exhaustStyle", 425, 's'},
    {"headerPipes", 427, 's'},
    {"exhaustPort", 429, 'r'},
    {"header", 433, 'r'},
    {"headerInlet", 437, 'r'},
    {"headerExit", 441, 'r'},
    {"collector", 445, 'r'},
    {"collectorInlet", 449, 'r'},
    {"collectorExit", 453, 'r'},
    {"megaphone", 457, 'r'},
    {"megaphoneEnd", 461, 'r'},
    {"carbs", 465, 's'},
    {"throttle", 467, 's'},
    {"throttleBore", 469, 'r'},
    {"flow", 473, 'r'},
    {"drop", 477, 'r'},
    {"fuel", 485, 's'},
    {"table", 487, 's'},
    {"lifters", 1017, 's'},
};
// The notes fill 79 to 390, right up to "cylinders" at 391. The air/fuel reals start at 489 and
// have room for 132 entries before "lifters" at 1017.
constexpr std::size_t kNotesAt = 79, kNotesSize = 312, kAirFuelAt = 489;
// Both sides share one layout of 1955 bytes: 1019 + 1955 = 2974, and 2974 + 1955 = 4929, the
// record size.
constexpr std::size_t kIntakeAt = 1019, kExhaustAt = 2974;

constexpr Field kSideFields[] = {
    {"valves", 0, 's'},       {"diameter", 2, 'r'}, {"bench1", 8, 'r'},   {"bench2", 78, 'r'},
    {"centerline", 155, 'r'}, {"lash", 163, 'r'},   {"rocker", 167, 'r'}, {"lift", 171, 'r'},
    {"open", 175, 'r'},       {"close", 179, 'r'},
};
// Relative to the side's block. 41 pairs of two reals take 328 bytes, and 1627 + 328 = 1955 ends
// the block exactly.
constexpr std::size_t kFlowTableAt = 1627;
constexpr int kFlowPairs = 41;

// Stores the low 16 bits in two's complement, low byte first, whatever the host's byte order: -2
// becomes FE FF. The caller must keep both bytes inside the record, as nothing is checked here.
void PutShort(std::string& b, std::size_t at, int v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    b[at] = static_cast<char>(u & 0xFF);
    b[at + 1] = static_cast<char>(u >> 8);
}

void PutBits(std::string& b, std::size_t at, std::uint32_t u) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Goes through the bit pattern so that the byte order is fixed too: 1.0f is 0x3F800000 and is
// stored as 00 00 80 3F.
void PutReal(std::string& b, std::size_t at, float f) {
    PutBits(b, at, std::bit_cast<std::uint32_t>(f));
}

const std::vector<std::pair<float, float>> kDefaultFlow = {
    {0.1f, 60.0f}, {0.2f, 120.0f}, {0.3f, 170.0f}, {0.4f, 210.0f}, {0.5f, 235.0f}, {0.6f, 250.0f}};
}  // namespace

DosRecordBuilder::DosRecordBuilder() : m_bytes(kDosRecordSize, '\0') {
    // The view made from this literal stops at the NUL, so it holds six characters; Signature
    // supplies the seventh byte by padding.
    Signature("DRDef\x1A\x00");
    // The valve events agree with the header's figures: 360 - 340 = 20 and 600 - 540 = 60 for the
    // intake, 180 - 120 = 60 and 380 - 360 = 20 for the exhaust.
    const std::pair<std::string_view, double> engine[] = {
        {"cycles", 8},
        {"accuracy", 0},
        {"start", 2500},
        {"finish", 8500},
        {"step", 500},
        {"cylinders", 8},
        {"bore", 4.0},
        {"stroke", 3.48},
        {"rod", 5.7},
        {"pin", 0.0},
        {"cr", 10.0},
        {"runner", 6.0},
        {"runnerBegin", 3.0},
        {"runnerMin", 2.0},
        {"exhaustStyle", 0},
        {"headerPipes", 1},
        {"exhaustPort", 1.8},
        {"header", 30.0},
        {"headerInlet", 1.75},
        {"headerExit", 1.875},
        {"collector", 18.0},
        {"collectorInlet", 3.0},
        {"collectorExit", 3.0},
        {"megaphone", 12.0},
        {"megaphoneEnd", 4.0},
        {"carbs", 1},
        {"throttle", 0},
        {"throttleBore", 1.6875},
        {"flow", 750.0},
        {"drop", 1.5},
        {"fuel", 1},
        {"table", 0},
        {"lifters", 0},
        {"intake.valves", 1},
        {"intake.diameter", 2.02},
        {"intake.bench1", 2.02},
        {"intake.bench2", 28.0},
        {"intake.centerline", 110.0},
        {"intake.lash", 0.02},
        {"intake.rocker", 1.5},
        {"intake.lift", 0.55},
        {"intake.open", 340.0},
        {"intake.close", 600.0},
        {"exhaust.valves", 1},
        {"exhaust.diameter", 1.6},
        {"exhaust.bench1", 1.6},
        {"exhaust.bench2", 28.0},
        {"exhaust.centerline", 110.0},
        {"exhaust.lash", 0.022},
        {"exhaust.rocker", 1.5},
        {"exhaust.lift", 0.55},
        {"exhaust.open", 120.0},
        {"exhaust.close", 380.0},
    };
    // Each name must exist in the field tables, since a misspelt one makes the constructor throw.
    // Bytes that no field covers stay zero.
    for (const auto& [name, value] : engine) Set(name, value);
    // An empty text still matters: it turns the zero bytes of the notes into blanks.
    Notes("");
    AirFuel(0, 12.5f);
    Flow(true, kDefaultFlow);
    Flow(false, kDefaultFlow);
}

std::size_t DosRecordBuilder::Offset(std::string_view field, char& kind) const {
    std::size_t base = 0;
    const Field* begin = std::begin(kEngineFields);
    const Field* end = std::end(kEngineFields);
    // The dot is part of the test, so engine fields such as "exhaustStyle" and "exhaustPort" are
    // not taken for side fields. "intake.lift" resolves to 1019 + 171 = 1190 and "exhaust.lift" to
    // 2974 + 171 = 3145.
    if (field.starts_with("intake.") || field.starts_with("exhaust.")) {
        base = field.starts_with("intake.") ? kIntakeAt : kExhaustAt;
        field.remove_prefix(field.find('.') + 1);
        begin = std::begin(kSideFields);
        end = std::end(kSideFields);
    }
    for (const Field* f = begin; f != end; ++f) {
        if (f->name == field) {
            kind = f->kind;
            return base + f->offset;
        }
    }
    // For a side field the prefix is already gone, so the message shows the bare name. The kind is
    // left untouched on this path.
    throw std::invalid_argument("no DOS field named " + std::string(field));
}

DosRecordBuilder& DosRecordBuilder::Set(std::string_view field, double value) {
    char kind = 0;
    const std::size_t at = Offset(field, kind);
    // The cast drops the fraction, 2.9 giving 2, and PutShort then keeps 16 bits, so 70000 would
    // be stored as 4464.
    if (kind == 's') PutShort(m_bytes, at, static_cast<int>(value));
    else PutReal(m_bytes, at, static_cast<float>(value));
    return *this;
}

DosRecordBuilder& DosRecordBuilder::SetBits(std::string_view field, unsigned bits) {
    char kind = 0;
    const std::size_t at = Offset(field, kind);
    // Writes four bytes whatever the field's kind, so the name should be that of a real; on the
    // short "start" at 73 it would also overwrite "finish" at 75.
    PutBits(m_bytes, at, bits);
    return *this;
}

DosRecordBuilder& DosRecordBuilder::Notes(std::string_view bytes) {
    // Longer text is cut at 312 bytes. Together with the padding this makes the replacement
    // exactly as long as what it replaces, so the fields behind the notes keep their offsets.
    std::string padded(bytes.substr(0, kNotesSize));
    padded.resize(kNotesSize, ' ');
    m_bytes.replace(kNotesAt, kNotesSize, padded);
    return *this;
}

DosRecordBuilder& DosRecordBuilder::AirFuel(int index, float value) {
    // The index is not checked and must stay within 0 to 131; index 2 lands at 489 + 8 = 497.
    PutReal(m_bytes, kAirFuelAt + 4 * static_cast<std::size_t>(index), value);
    return *this;
}

DosRecordBuilder& DosRecordBuilder::Flow(bool bIntake,
                                         const std::vector<std::pair<float, float>>& pairs) {
    const std::size_t table = (bIntake ? kIntakeAt : kExhaustAt) + kFlowTableAt;
    // Clears the whole table first, so a list shorter than the previous one leaves none of its
    // pairs behind.
    for (int i = 0; i < kFlowPairs; ++i) {
        PutReal(m_bytes, table + 8 * i, 0.0f);
        PutReal(m_bytes, table + 8 * i + 4, 0.0f);
    }
    // Pair 0 is not a point: junk there must not show up anywhere.
    PutReal(m_bytes, table, 9.9f);
    PutReal(m_bytes, table + 4, 999.0f);
    // The list is shifted up by one slot: pairs[0] goes to table + 8. At most 40 pairs fit, and
    // further ones are dropped without an error.
    for (std::size_t i = 0; i < pairs.size() && i + 1 < kFlowPairs; ++i) {
        PutReal(m_bytes, table + 8 * (i + 1), pairs[i].first);
        PutReal(m_bytes, table + 8 * (i + 1) + 4, pairs[i].second);
    }
    return *this;
}

DosRecordBuilder& DosRecordBuilder::Signature(std::string_view seven) {
    // Writes exactly seven bytes: a shorter signature is padded with NULs and a longer one is cut,
    // so the record keeps its size.
    for (std::size_t i = 0; i < 7; ++i) m_bytes[i] = i < seven.size() ? seven[i] : '\0';
    return *this;
}

std::string WriteTempFile(std::string_view name, std::string_view bytes) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder for the process, gone when it ends.
    struct ScratchFolder {
        std::filesystem::path path = test::UniqueTempPath("kst-import-tests");
        ~ScratchFolder() {
            // The error_code overload reports failure without throwing a filesystem error, which
            // would end the program if it left a destructor.
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    // Created by the first call and shared by the later ones; its destructor runs at normal
    // program exit, so paths stay usable across tests.
    static const ScratchFolder s_folder;
    std::filesystem::path dir = s_folder.path;
    // Outside a running test there is no test info, and the file goes straight into the shared
    // folder.
    if (info != nullptr) {
        std::string leaf = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have slashes in their names, which would otherwise create nested
        // folders.
        for (char& c : leaf)
            if (c == '/') c = '_';
        dir /= leaf;
    }
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / std::string(name);
    // Binary mode keeps line ends and control bytes as given. Writing the same name twice in one
    // test replaces the first file. The stream closes on return, before the caller can open the
    // path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// --- sibling engine files --------------------------------------------------------

namespace {
// The position is the rank that the section checks compare with, so inserting or reordering a
// version shifts every threshold below. A lower rank gets more lines.
constexpr std::string_view kSiblingVersions[] = {"4.2",  "4.11", "4.10", "4.06", "4.05",
                                                 "3.10", "3.08", "3.07", "3.06", "3.05"};
// Matches the exact text: "4.06" gives 3, while "4.20" throws although "4.2" is listed.
int Rank(std::string_view version) {
    for (int i = 0; i < 10; ++i) {
        if (kSiblingVersions[i] == version) return i;
    }
    throw std::invalid_argument("not a sibling version");
}
}  // namespace

// The order of the calls is the order of lines in the file, so a new line must be added at its
// place in the sequence.
void SiblingFileBuilder::Add(std::string key, std::string text) {
    m_lines.emplace_back(std::move(key), std::move(text));
}

void SiblingFileBuilder::AddCam(std::string_view version, const std::string& p,
                                bool bSingleAdvance) {
    Add(p + "version", std::string(version));
    Add(p + "metric", "0");
    Add(p + "type.name", "Street");
    Add(p + "type.number", "2");
    Add(p + "lifter.name", "Hydraulic");
    Add(p + "lifter.number", "1");
    Add(p + "methodA.name", "Seat-To-Seat");
    Add(p + "methodA.number", "1");
    Add(p + "advance", "1 0.000000");
    if (!bSingleAdvance) Add(p + "exhaustAdvance", "1 0.000000");
    Add(p + "intakeLift", "1 0.450000");
    Add(p + "exhaustLift", "1 0.440000");
    Add(p + "liftsFromType", "0");
    Add(p + "ivo", "1 20.000000");
    Add(p + "ivc", "1 60.000000");
    Add(p + "evo", "1 60.000000");
    Add(p + "evc", "1 20.000000");
    // Ranks 0 to 4, "4.2" down to "4.05", carry a second set of valve events, the ramp lines and
    // eight description lines.
    if (Rank(version) <= 4) {
        Add(p + "methodB.name", "0.050-inch");
        Add(p + "methodB.number", "2");
        Add(p + "ivoB", "1 -5.000000");
        Add(p + "ivcB", "1 30.000000");
        Add(p + "evoB", "1 35.000000");
        Add(p + "evcB", "1 -5.000000");
        Add(p + "ramp", "1 3.000000");
        Add(p + "autoRamp", "0");
        for (int i = 0; i < 8; ++i) Add(p + "description" + std::to_string(i), "***");
    }
}

SiblingFileBuilder::SiblingFileBuilder(std::string_view version) {
    // Looked up before any line is added, so an unknown version throws at once.
    const int rank = Rank(version);
    Add("version", std::string(version));
    Add("units", "0");
    Add("autoValveSizes", "1");
    Add("autoRun", "0");
    Add("shortBlock.name", "Custom");
    Add("shortBlock.number", "525");
    Add("bore", "1 3.500000");
    Add("stroke", "1 3.000000");
    Add("cylinders", "4");
    // Just "4.2", "4.11" and "4.10" have the rod lines. The ratio is 5.5 / 3.0 = 1.833; changing
    // the stroke or rod length through Set does not update it.
    if (rank < 3) {
        Add("rodLength", "1 5.500000");
        Add("rodRatio", "1 1.833000");
        Add("rodMaster", "0");
    }
    Add("head.name", "Custom Airflow");
    Add("head.number", "25");
    Add("intakeValves", "2");
    Add("exhaustValves", "2");
    Add("intakeDiameter", "1 1.400000");
    Add("exhaustDiameter", "1 1.200000");
    Add("compressionRatio", "1 10.500000");
    Add("inductionFlow", "1 400.000000");
    Add("pressureDrop", "1 1.500000");
    Add("manifold.name", "Sport Compact Runners");
    Add("manifold.number", "1");
    Add("fuel1.name", "Gasoline");
    Add("fuel1.number", "1");
    Add("nitrous", "1 0.000000");
    Add("forced.name", "None");
    Add("forced.number", "1");
    Add("blowerKind", "0");
    Add("blowerMap", "0");
    Add("blowerFlow", "0 0.007060");
    Add("blowerConst1", "0.000000");
    Add("blowerConst2", "0.000000");
    Add("turbineDiameter", "0 1.000000");
    Add("turbineAR", "0 0.300000");
    Add("turbos", "1");
    Add("internalRatio", "0 0.100000");
    Add("beltRatio", "0 0.100000");
    Add("boostLimit", "0 0.500000");
    Add("intercoolerEfficiency", "0 0.000000");
    Add("intercoolerDrop", "0 0.000000");
    Add("fuel2.name", "Gasoline");
    Add("fuel2.number", "1");
    Add("camFile.flag", "0");
    Add("camFile.path", "***");
    // The same three versions hold two cams, each with separate intake and exhaust advance. The
    // others hold one cam with a single advance, so "cam0." keys exist in every version while
    // "cam1." keys do not.
    if (rank <= 2) {
        Add("camshaft.version", std::string(version));
        Add("camshaft.vvt", "0");
        Add("camshaft.activation", "1 5000.000000");
        Add("camshaft.auto", "0");
        AddCam(version, "cam0.", false);
        AddCam(version, "cam1.", false);
    } else {
        AddCam(version, "cam0.", true);
    }
    Add("airflowFile.flag", "1");
    Add("airflowFile.path", "heads.sfw");
    Add("flow.version", std::string(version));
    Add("flow.description", "Sport Heads");
    Add("flow.units", "0");
    Add("flow.count", "4");
    for (const char* side : {"intake", "exhaust"}) {
        const std::string p = std::string("flow.") + side + ".";
        Add(p + "testDiameter", std::string(side) == "intake" ? "1 1.400000" : "1 1.200000");
        Add(p + "testDrop", "1 28.000000");
        // The number is pasted together as text, so i = 3 gives "1 0.300000"; this works for
        // single digits. The loop bound has to agree with the "flow.count" line.
        for (int i = 1; i <= 4; ++i)
            Add(p + "lift" + std::to_string(i), "1 0." + std::to_string(i) + "00000");
        for (int i = 1; i <= 4; ++i)
            Add(p + "flow" + std::to_string(i), "1 " + std::to_string(40 * i) + ".000000");
    }
    if (rank < 5) {
        Add("flow.intakeValves", "2");
        Add("flow.exhaustValves", "2");
        Add("flow.notes", "***");
    }
    // Every version but "3.05", the last in the table, has the calculator block.
    if (rank < 9) {
        Add("calc.flag", "0");
        Add("calc.method", "2");
        const char* values[] = {"0 0.100000", "0 1.000000", "0 0.000000", "0 0.000000",
                                "0 0.000000", "0 0.000000", "0 0.100000", "0 0.100000",
                                "0 0.000000", "0 0.000000"};
        for (int i = 0; i < 10; ++i) Add("calc.record" + std::to_string(i), values[i]);
    }
    Add("combustionSpace", "1 50.000000");
    // Ranks 0 to 6, which leaves out "3.07", "3.06" and "3.05".
    if (rank < 7) {
        Add("nitrousFlag", "0");
        Add("resultCount", "2");
        for (int i = 0; i < 4; ++i) Add("result" + std::to_string(i), "2500 100.000000 200.000000");
    }
    // The 9 equals the length of "svd notes"; replacing "notes.text" through Set leaves this line
    // as it is.
    Add("notes.header", "1 9");
    Add("notes.text", "svd notes");
    // The chart and report blocks are the native ones, written by their own
    // writers: the import hands them to those readers unchanged.
    for (int slot = 0; slot < 2; ++slot) {
        CChartViewSettings chart;
        chart.SetSlotDefaults(slot);
        CTextWriter w;
        chart.Write(w);
        CTextReader r(w.Text());
        std::string line;
        // Splits the block so each line gets its own key, such as "chart0.0", and can be replaced
        // alone. The number of keys follows what the writer emits.
        for (int i = 0; r.ReadLine(line); ++i)
            Add("chart" + std::to_string(slot) + "." + std::to_string(i), line);
    }
    if (rank < 4) {
        CReportSpecs report;
        CTextWriter w;
        report.WriteBlock(w);
        CTextReader r(w.Text());
        std::string line;
        for (int i = 0; r.ReadLine(line); ++i) Add("report." + std::to_string(i), line);
    }
}

// Replaces text in place, so line count and order stay the same. A key the version lacks throws,
// for example "rodLength" with "4.06"; tests that run over several versions can ask Has first.
SiblingFileBuilder& SiblingFileBuilder::Set(std::string_view key, std::string_view text) {
    for (auto& [k, t] : m_lines) {
        if (k == key) {
            t = text;
            return *this;
        }
    }
    throw std::invalid_argument("no line named " + std::string(key));
}

bool SiblingFileBuilder::Has(std::string_view key) const {
    for (const auto& line : m_lines) {
        if (line.first == key) return true;
    }
    return false;
}

std::string SiblingFileBuilder::Text(bool bCrLf) const {
    std::string out;
    for (const auto& line : m_lines) out += line.second + (bCrLf ? "\r\n" : "\n");
    return out;
}

// Gives a file cut off at a line boundary, with '\n' ends. Zero yields an empty text, and a count
// past the end yields the same as Text().
std::string SiblingFileBuilder::FirstLines(std::size_t n) const {
    std::string out;
    for (std::size_t i = 0; i < n && i < m_lines.size(); ++i) out += m_lines[i].second + "\n";
    return out;
}

}  // namespace kst::importtest
