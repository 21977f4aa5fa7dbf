#pragma once
// Flow-bench files (".fp") of another flow-bench program, and the thinning of
// measured flow points to the at most ten points of the cylinder-head flow
// data. The DOS engine import fills the same ImportedPortFlow from its own
// format, so both imports share one path into the data.
//
// Layout (little-endian): "FP", the byte 0x1E, a generation letter, a
// 513-byte description at offset 4 (NUL-terminated within the field), a
// header at offset 517 whose first field is a signed 16-bit point count (a
// value above 1000 stands for count - 1000), then one record per point that
// starts with the lift (float, offset 0) and the flow (float, offset 8).
// Header and record sizes depend on the generation.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kst {

// Lift/flow pairs as measured (inches, cfm); pairs beyond nCount are zero.
struct ImportedPortFlow {
    static constexpr int kMaxPairs = 40;
    int nCount = 0;
    std::array<float, kMaxPairs> afLift{};
    std::array<float, kMaxPairs> afFlow{};
};

// Parses a whole flow-bench file held in memory. Throws CFileException(45)
// for a wrong signature or generation letter, a point count below 0 or above
// 40, or a file too short for its points. The description is the field's
// text up to its first NUL, Windows-1252 turned into UTF-8, trimmed.
void ParseFlowBenchBytes(std::string_view bytes, ImportedPortFlow& flow, std::string& description);

// Reads and parses the file at `path`. Throws CFileException: 43 when it
// cannot be read, 45 as ParseFlowBenchBytes.
void ReadFlowBenchFileOrThrow(const std::filesystem::path& path, ImportedPortFlow& flow,
                              std::string& description);

// Reads and parses the file at `path`; the point count, or -1 after the
// failure was shown with its message (43 cannot open, 45 unreadable).
// On failure `flow` and `description` are left as they were.
int ParseFlowBenchFile(const std::filesystem::path& path, ImportedPortFlow& flow,
                       std::string& description);

// Thins `flow` to at most ten points: fewer than ten pairs are taken as they
// are; otherwise points 0 and 9 are the first and last pair and points 1 to 8
// sit at evenly spaced lifts between them with linearly interpolated flows.
// A point between whose lift no pair lies keeps the value already in the
// output arrays. Returns the number of points written.
int ResampleImportedFlow(const ImportedPortFlow& flow, std::array<float, 10>& afLift,
                         std::array<float, 10>& afFlow);

}  // namespace kst
