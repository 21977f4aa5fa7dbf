/*
 * Parses a text map into a grid of efficiencies and answers lookups on it by interpolation. Read
 * checks every value while it fills a local map and replaces the object only at the end, so the
 * lookups rely on what it enforced: strictly ascending flows and ratios, at least two rows, and
 * one unbroken run of working cells per row. Lookups clamp the ratio first, then the flow between
 * the edges interpolated at that ratio. FlowRange, Efficiency and PeakEfficiency assert that a map
 * is loaded.
 */
#include "sim/CompressorMap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/Paths.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"

namespace kst {

namespace {

constexpr int kFormatVersion = 1;
constexpr const char* kFormatWord = "KSTMAP";

// Limits of the values a map file may hold.
constexpr double kMinRefTemperature = 200.0, kMaxRefTemperature = 400.0;  // K
constexpr double kMinRefPressure = 50000.0, kMaxRefPressure = 150000.0;   // Pa
constexpr double kMaxWheelDiameter = 1.0;                                 // m
constexpr double kMaxDisplacement = 0.1;                                  // m^3 per revolution
constexpr double kMaxFlow = 100.0;                                        // corrected kg/s
constexpr double kMinRatio = 0.5, kMaxRatio = 10.0;

// Malformed reports a line of the wrong shape, OutOfLimits a value that parses but is not
// acceptable.
[[noreturn]] void Malformed() { throw CFileException(FileError::Read); }
[[noreturn]] void OutOfLimits() { throw CFileException(FileError::InvalidValue); }

// The words of a line without its '#' comment.
std::vector<std::string_view> Words(std::string_view line) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

double Number(std::string_view word) {
    double v = 0.0;
    if (!ParseDoubleToken(word, v)) Malformed();
    if (!std::isfinite(v)) OutOfLimits();
    return v;
}

double NumberIn(std::string_view word, double lo, double hi) {
    const double v = Number(word);
    // Plain comparisons are enough here, because Number has already refused NaN, which would pass
    // both.
    if (v < lo || v > hi) OutOfLimits();
    return v;
}

int CountIn(std::string_view word, int lo, int hi) {
    // The range is checked at full width, so a huge count is refused and cannot wrap into range
    // when narrowed to int.
    long long v = 0;
    if (!ParseIntToken(word, v)) Malformed();
    if (v < lo || v > hi) OutOfLimits();
    return static_cast<int>(v);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

std::filesystem::path CCompressorMap::PathOf(std::string_view fileName) {
    return DataRoot() / "Manuals & Videos" / "Maps" / std::filesystem::path(std::string(fileName));
}

bool CCompressorMap::IsPlainFileName(std::string_view name) {
    // The colon is refused along with the slashes because it follows a drive letter in Windows
    // paths.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

void CCompressorMap::ReadFile(const std::filesystem::path& path) {
    // The optional lets the reader be built inside the try and used after it. Read runs outside,
    // so only a failure to open becomes kMessageCannotOpen, and parse errors pass through
    // unchanged.
    std::optional<CTextReader> reader;
    try {
        reader.emplace(CTextReader::FromFile(path));
    } catch (const CFileException& e) {
        if (e.GetMessageNumber() == FileError::Open) throw CFileException(kMessageCannotOpen);
        throw;
    }
    Read(*reader);
}

void CCompressorMap::Read(CTextReader& file) {
    CCompressorMap map;  // read into a copy, commit on success
    // The words in w are views into this string. Each ReadLine makes them stale, so w is split
    // again before it is used.
    std::string line;

    // Header: the format word and version on the first line that is not blank.
    std::vector<std::string_view> w;
    while (w.empty()) {
        if (!file.ReadLine(line)) Malformed();
        w = Words(line);
    }
    if (w.size() != 2 || w[0] != kFormatWord) Malformed();
    // A whole number up to 1000000 other than kFormatVersion reports a wrong version. Text that is
    // no integer is malformed, and a number beyond that range is an invalid value.
    if (CountIn(w[1], 0, 1000000) != kFormatVersion) throw CFileException(FileError::WrongVersion);

    bool bEnd = false;
    int nColumns = 0;
    while (!bEnd && file.ReadLine(line)) {
        w = Words(line);
        if (w.empty()) continue;
        const std::string_view key = w[0];
        const std::size_t nArgs = w.size() - 1;
        if (key == "name") {
            // The rest of the line, comment removed.
            std::string_view rest = line;
            if (const auto hash = rest.find('#'); hash != std::string_view::npos)
                rest = rest.substr(0, hash);
            // w[0] is "name", so only blanks can precede it and find hits the key itself. Taking
            // the rest of the line instead of w[1] keeps the spaces inside a name: "name Big one #
            // test" gives "Big one".
            rest.remove_prefix(rest.find("name") + 4);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
                rest.remove_prefix(1);
            while (!rest.empty() &&
                   (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
                rest.remove_suffix(1);
            map.m_strName = std::string(rest);
        } else if (key == "kind") {
            if (nArgs != 1) Malformed();
            map.m_nKind = CountIn(w[1], kTurbocharger, kScrew);
        } else if (key == "reference") {
            if (nArgs != 2) Malformed();
            map.m_fRefTemperature =
                static_cast<float>(NumberIn(w[1], kMinRefTemperature, kMaxRefTemperature));
            map.m_fRefPressure =
                static_cast<float>(NumberIn(w[2], kMinRefPressure, kMaxRefPressure));
        } else if (key == "wheel") {
            if (nArgs != 1) Malformed();
            map.m_fWheelDiameter = static_cast<float>(NumberIn(w[1], 0.0, kMaxWheelDiameter));
        } else if (key == "displacement") {
            if (nArgs != 1) Malformed();
            map.m_fRefDisplacement = static_cast<float>(NumberIn(w[1], 0.0, kMaxDisplacement));
        } else if (key == "flow") {
            // A second flow line is refused, since the cells already stored are laid out by the
            // first line's column count.
            if (nColumns != 0 || nArgs < 1) Malformed();
            nColumns = CountIn(w[1], 2, kMaxColumns);
            // The count is an argument too: "flow 3 0.1 0.2 0.3" has four arguments for three
            // columns.
            if (nArgs != static_cast<std::size_t>(nColumns) + 1) Malformed();
            for (int j = 0; j < nColumns; ++j) {
                const float f = static_cast<float>(Number(w[2 + j]));
                if (!(f > 0.0f) || f > kMaxFlow) OutOfLimits();
                // The comparison is made after narrowing to float, so two flows that round to the
                // same float are refused. Efficiency divides by the difference of neighbouring
                // flows, which therefore can't be zero.
                if (j > 0 && !(f > map.m_afFlow.back())) OutOfLimits();
                map.m_afFlow.push_back(f);
            }
        } else if (key == "row") {
            if (nColumns == 0 || nArgs != static_cast<std::size_t>(nColumns) + 1) Malformed();
            if (static_cast<int>(map.m_afRatio.size()) >= kMaxRows) OutOfLimits();
            const float r = static_cast<float>(NumberIn(w[1], kMinRatio, kMaxRatio));
            // Strict ascent keeps the divisor in Bracket above zero.
            if (!map.m_afRatio.empty() && !(r > map.m_afRatio.back())) OutOfLimits();
            int nFirst = -1, nLast = -1;
            for (int j = 0; j < nColumns; ++j) {
                const float e = static_cast<float>(NumberIn(w[2 + j], 0.0, 1.0));
                if (e > 0.0f) {
                    // Cells 0, 0.6, 0.7, 0 give nFirst 1 and nLast 2. With 0.6, 0, 0.7 the last
                    // cell finds nLast at 0 instead of 1, and the row is refused.
                    if (nFirst < 0) nFirst = j;
                    else if (nLast != j - 1) OutOfLimits();  // a hole inside the row
                    nLast = j;
                }
                map.m_afCell.push_back(e);
            }
            if (nFirst < 0) OutOfLimits();  // a row with no working point
            map.m_afRatio.push_back(r);
            map.m_anFirst.push_back(nFirst);
            map.m_anLast.push_back(nLast);
        } else if (key == "end") {
            if (nArgs != 0) Malformed();
            bEnd = true;
        } else {
            Malformed();
        }
    }
    // The end line is required so that a file cut off after a complete row is still noticed.
    if (!bEnd || nColumns == 0) Malformed();
    // Bracket reads a row and the one above it, so a single row would send it past the end.
    if (map.m_afRatio.size() < 2) OutOfLimits();
    *this = std::move(map);
}

float CCompressorMap::GetFlow(int nColumn) const {
    KST_ASSERT(nColumn >= 0 && nColumn < GetColumns());
    return m_afFlow[static_cast<std::size_t>(nColumn)];
}

float CCompressorMap::GetRatio(int nRow) const {
    KST_ASSERT(nRow >= 0 && nRow < GetRows());
    return m_afRatio[static_cast<std::size_t>(nRow)];
}

float CCompressorMap::GetCell(int nRow, int nColumn) const {
    KST_ASSERT(nRow >= 0 && nRow < GetRows() && nColumn >= 0 && nColumn < GetColumns());
    // Cells are stored row after row: with 10 columns, row 2 and column 3 is index 23.
    return m_afCell[static_cast<std::size_t>(nRow * GetColumns() + nColumn)];
}

namespace {

// Row index i and fraction t with ratio between rows i and i + 1; the ratio
// is clamped into the rows and flagged.
void Bracket(const std::vector<float>& ratios, float& fRatio, int& i, float& t, unsigned& nFlags) {
    const int n = static_cast<int>(ratios.size());
    if (!(fRatio >= ratios.front())) {  // also NaN
        fRatio = ratios.front();
        nFlags |= CCompressorMap::kBelowMap;
    } else if (fRatio > ratios.back()) {
        fRatio = ratios.back();
        nFlags |= CCompressorMap::kAboveMap;
    }
    // i stops at n - 2 so that row i + 1 exists. With rows 1.5, 2.0 and 3.0, a ratio of 2.5 gives
    // i = 1 and t = 0.5, while exactly 2.0 stays in the lower interval with i = 0 and t = 1.
    i = 0;
    while (i < n - 2 && fRatio > ratios[static_cast<std::size_t>(i + 1)]) ++i;
    const float r0 = ratios[static_cast<std::size_t>(i)];
    const float r1 = ratios[static_cast<std::size_t>(i + 1)];
    t = std::clamp((fRatio - r0) / (r1 - r0), 0.0f, 1.0f);
}

}  // namespace

void CCompressorMap::FlowRange(float fRatio, float& fSurgeFlow, float& fChokeFlow,
                               float fFlowScale) const {
    KST_ASSERT(IsLoaded());
    int i = 0;
    float t = 0.0f;
    unsigned nFlags = 0;
    // fRatio is a by-value copy, so the clamping doesn't reach the caller, and the flags are
    // dropped here.
    Bracket(m_afRatio, fRatio, i, t, nFlags);
    const auto flowAt = [&](int j) { return m_afFlow[static_cast<std::size_t>(j)]; };
    // The edges are interpolated as flows, not column numbers: surge flows of 0.10 and 0.20 with t
    // = 0.25 give 0.125 before scaling.
    fSurgeFlow = Lerp(flowAt(m_anFirst[i]), flowAt(m_anFirst[i + 1]), t) * fFlowScale;
    fChokeFlow = Lerp(flowAt(m_anLast[i]), flowAt(m_anLast[i + 1]), t) * fFlowScale;
}

CCompressorMap::Lookup CCompressorMap::Efficiency(float fCorrectedFlow, float fRatio,
                                                  float fFlowScale) const {
    KST_ASSERT(IsLoaded());
    Lookup out;
    // The scale is a divisor below, so one that is zero, negative or not finite is replaced by 1.
    const float fScale = fFlowScale > 0.0f && std::isfinite(fFlowScale) ? fFlowScale : 1.0f;
    int i = 0;
    float t = 0.0f;
    Bracket(m_afRatio, fRatio, i, t, out.nFlags);

    float fSurge = 0.0f, fChoke = 0.0f;
    // The range is taken at scale 1 because f is brought back to the map's own flows. fRatio is
    // already clamped, so the edges belong to the same i and t.
    FlowRange(fRatio, fSurge, fChoke, 1.0f);
    float f = fCorrectedFlow / fScale;
    if (!(f >= fSurge)) {  // also NaN
        f = fSurge;
        out.nFlags |= kSurge;
    } else if (f > fChoke) {
        f = fChoke;
        out.nFlags |= kChoke;
    }

    // Along one row, inside that row's own working run.
    const auto rowEfficiency = [&](int row) {
        const int a = m_anFirst[static_cast<std::size_t>(row)];
        const int b = m_anLast[static_cast<std::size_t>(row)];
        const float* cells = &m_afCell[static_cast<std::size_t>(row * GetColumns())];
        // f lies between the interpolated edges but can be outside one row's own run. With surge
        // flows of 0.1 and 0.3 and t = 0.5, f may be 0.2, and the upper row then answers with its
        // surge cell. Interpolating further out would mix in the zeros that mark cells outside the
        // working range.
        if (a == b || !(f > m_afFlow[a])) return cells[a];
        if (f >= m_afFlow[b]) return cells[b];
        // j stays below b, so both cells used for the interpolation are working ones.
        int j = a;
        while (j < b - 1 && f > m_afFlow[j + 1]) ++j;
        const float u = (f - m_afFlow[j]) / (m_afFlow[j + 1] - m_afFlow[j]);
        return Lerp(cells[j], cells[j + 1], u);
    };
    out.fEfficiency = Lerp(rowEfficiency(i), rowEfficiency(i + 1), t);
    out.fFlow = f * fScale;
    out.fRatio = fRatio;
    return out;
}

CCompressorMap::Lookup CCompressorMap::PeakEfficiency(float fFlowScale) const {
    KST_ASSERT(IsLoaded());
    Lookup out;
    const int nCols = GetColumns();
    for (int r = 0; r < GetRows(); ++r) {
        for (int c = 0; c < nCols; ++c) {
            const float e = m_afCell[static_cast<std::size_t>(r * nCols + c)];
            // Read refuses a row without a positive cell, so a loaded map always replaces the
            // initial zero. The flags stay kInside, as the result is a grid point.
            if (e > out.fEfficiency) {
                out.fEfficiency = e;
                out.fFlow = m_afFlow[static_cast<std::size_t>(c)] * fFlowScale;
                out.fRatio = m_afRatio[static_cast<std::size_t>(r)];
            }
        }
    }
    return out;
}

float CCompressorMap::CorrectedFlow(float fMassFlow, float fInletPressure,
                                    float fInletTemperature) const {
    // The negated tests also catch NaN, so an unusable inlet state gives zero flow instead of a
    // bad root or division.
    if (!(fInletPressure > 0.0f) || !(fInletTemperature > 0.0f)) return 0.0f;
    // At the reference temperature and twice the reference pressure, 0.4 kg/s corrects to 0.2.
    return fMassFlow * std::sqrt(fInletTemperature / m_fRefTemperature) /
           (fInletPressure / m_fRefPressure);
}

}  // namespace kst
