#pragma once
// The catalogue's tables, shared by the files that hold them and by ErrCode.cpp.
// Not for callers: they go through the Show/Build functions of base/ErrCode.h.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "base/ErrCode.h"

namespace kst::errcode_detail {

// Captions that many messages share; a few messages carry a caption literal
// of their own instead.
enum class Caption : std::uint8_t {
    IncompleteEngine,
    SimulationRunTimeError,
    FileError,
    InvalidFileVersion,
    IncompleteAirflowData,
    IteratorTestingError,
    RegistryError,
    UserManualError,
    FileExportError,
    IncompleteShortBlock,
    OutOfRangeCompressionRatio,
    IncompleteCompressionRatioData,
    IncompleteAirflowMathData,
    DataZonesSetupError,
    CamSearchError,
    CamTimingError,
    SollentError,
    EmailSubmissionError,
    InternetCommunicationError,
    ContestEntryError,
    CamImportError,
    Display3DError,
    KestruneImportError,
    SportCompactVardelImportError,
    VardelImportError,
    ImportError,
    DemoError,
    Important,
    ImportWarning,
    HeaderError,
    InductionError,
    CollectorError,
    MegaphoneError,
    IntercoolerWarning,
    Warning,
};

inline constexpr const char* kCaptionTable[] = {
    "Incomplete Engine",
    "Simulation Run Time Error",
    "File Error",
    "Invalid File Version",
    "Incomplete Airflow Data",
    "Iterator Testing Error",
    "Registry Error",
    "User Manual Error",
    "File Export Error",
    "Incomplete Short Block",
    "Out-of-Range Compression Ratio",
    "Incomplete Compression Ratio Data",
    "Incomplete Airflow Math Data",
    "Data Zones Setup Error",
    "Cam Search Error",
    "Cam Timing Error",
    "Sollent Error",
    "Email Submission Error",
    "Internet Communication Error",
    "Contest Entry Error",
    "Cam Import Error",
    "3D Display Error",
    "Kestrune Import Error",
    "Sport-Compact Vardel Import Error",
    "Vardel Import Error",
    "Import Error",
    "Demo Error",
    "Important!",
    "Import Warning",
    "Header Error",
    "Induction Error",
    "Collector Error",
    "Megaphone Error",
    "Intercooler Warning",
    "Warning!",
};

static_assert(std::size(kCaptionTable) == static_cast<std::size_t>(Caption::Warning) + 1,
              "one caption text per caption");

constexpr const char* Cap(Caption caption) {
    return kCaptionTable[static_cast<std::size_t>(caption)];
}

enum class DetailUse : std::uint8_t {
    None,      // the text takes no detail, or does without one
    Required,  // a null detail is an internal fault
};

// Builds a text that holds a detail, a formatted range or the version.
using ComposeFn = std::string (*)(const char* detail);

struct MessageDef {
    std::uint16_t number;
    const char* caption;
    const char* text;             // the fixed text, or null when composed
    ComposeFn compose = nullptr;  // set when `text` is null
    DetailUse detail = DetailUse::None;
};

// Every table entry must be one of the family's numbers, strictly ascending, with a
// caption: checked where each table is compiled. (Whether a composer is set
// cannot be asked of a function address in a constant expression under the
// sanitizers, so that is checked when a box is built.)
template <std::size_t N>
const MessageDef* FindInTable(const MessageDef (&table)[N], std::uint16_t number) {
    const MessageDef* end = table + N;
    const MessageDef* it = std::lower_bound(
        table, end, number, [](const MessageDef& def, std::uint16_t n) { return def.number < n; });
    return it != end && it->number == number ? it : nullptr;
}

template <std::size_t N, std::size_t M>
constexpr bool TableMatches(const MessageDef (&table)[N], const std::uint16_t (&numbers)[M]) {
    if (N != M) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].number != numbers[i]) return false;
        if (i > 0 && numbers[i] <= numbers[i - 1]) return false;  // the look-ups search
        if (table[i].caption == nullptr || table[i].caption[0] == '\0') return false;
    }
    return true;
}

// Composed texts (ErrCodeComposed.cpp).
std::string Compose47(const char* detail);
std::string Compose48(const char* detail);
std::string Compose49(const char* detail);
std::string Compose50(const char* detail);
std::string Compose89(const char* detail);
std::string Compose99(const char* detail);
std::string Compose76(const char* detail);
std::string Compose108(const char* detail);
std::string Compose145(const char* detail);
std::string Compose146(const char* detail);
std::string Compose147(const char* detail);
std::string Compose148(const char* detail);
std::string Compose149(const char* detail);
std::string Compose164(const char* detail);
std::string Compose166(const char* detail);
std::string Compose169(const char* detail);
std::string Compose170(const char* detail);

// The tables' look-ups (ErrCodeErrors.cpp, ErrCodeNotices.cpp): the entry of
// `number`, or null when the family has no message with that number.
const MessageDef* FindErrorDef(std::uint16_t number);
const MessageDef* FindInformationDef(std::uint16_t number);
const MessageDef* FindWarningDef(std::uint16_t number);

}  // namespace kst::errcode_detail
