/*
 * Decodes a binary flow-bench file into lift and flow pairs plus a description, and reduces long
 * curves to ten points. The file is read whole into memory, then its signature, generation letter,
 * point count and total size are checked in that order before a point is read, because the
 * generation decides where the points start and how far apart they are. Malformed content raises
 * CFileException; one entry point passes it on and the other shows it and returns -1. Resampling
 * is a separate step that works on pairs already decoded.
 */
#include "calc/FlowBenchFile.h"

#include <algorithm>
#include <bit>

#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/TextStream.h"

namespace kst {
namespace {

// The four bytes before it are the three signature bytes and the generation letter.
constexpr std::size_t kDescriptionOffset = 4;
constexpr std::size_t kDescriptionSize = 513;
constexpr std::size_t kHeaderOffset = kDescriptionOffset + kDescriptionSize;  // 517
// A stored 1012 means 12 points, while 12 is taken as it stands.
constexpr int kCountBias = 1000;  // counts above it are stored biased by it
constexpr int kLiftOffset = 0;    // in the point record
constexpr int kFlowOffset = 8;

struct Generation {
    std::size_t nHeaderSize;
    std::size_t nRecordSize;
};

// Header and point-record sizes by the generation letter at offset 3.
bool FindGeneration(char letter, Generation& gen) {
    // Case matters: 'B' selects 36-byte records but 'b' selects 82-byte ones. The cases set n to 2
    // .. 5, which n - 2 turns into an index 0 .. 3 of kSizes.
    int n = 0;
    switch (letter) {
        case 'B': n = 2; break;
        case 'C':
        case 'a': n = 3; break;
        case 'D': n = 4; break;
        case 'E':
        case 'b':
        case 'j':
        case 'q': n = 5; break;
        default: return false;
    }
    static constexpr Generation kSizes[] = {{156, 36}, {156, 44}, {158, 80}, {158, 82}};
    gen = kSizes[n - 2];
    return true;
}

// Builds the value from the last byte down, so the file's little-endian order is read the same on
// any host: 00 00 80 3F gives 0x3F800000, which is 1.0f as a float. The caller must have checked
// that four bytes exist at this offset.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

float ReadF32(std::string_view bytes, std::size_t at) {
    return std::bit_cast<float>(ReadU32(bytes, at));
}

// The cast through 16 bits restores the sign: FF FF becomes -1, not 65535.
int ReadI16(std::string_view bytes, std::size_t at) {
    const auto lo = static_cast<unsigned char>(bytes[at]);
    const auto hi = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::string TrimmedText(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

void ParseFlowBenchBytes(std::string_view bytes, ImportedPortFlow& flow, std::string& description) {
    const auto fail = [] { throw CFileException(FileError::Read); };
    Generation gen{};
    // The two extra bytes are the point count, so the signature, letter, description and count can
    // all be read after this one check.
    if (bytes.size() < kHeaderOffset + 2) fail();
    if (bytes[0] != 'F' || bytes[1] != 'P' || bytes[2] != '\x1E') fail();
    if (!FindGeneration(bytes[3], gen)) fail();

    int nCount = ReadI16(bytes, kHeaderOffset);
    if (nCount > kCountBias) nCount -= kCountBias;
    // The count field is signed; a negative count is as malformed as one
    // above the 40 points the format holds.
    if (nCount < 0 || nCount > ImportedPortFlow::kMaxPairs) fail();
    const std::size_t nFirst = kHeaderOffset + gen.nHeaderSize;
    // Needs the count already known to be non-negative, since it is cast to unsigned. For letter
    // 'B' with 12 points: 517 + 156 + 12 * 36 = 1105 bytes at least.
    if (nFirst + static_cast<std::size_t>(nCount) * gen.nRecordSize > bytes.size()) fail();

    ImportedPortFlow out;
    out.nCount = nCount;
    for (int i = 0; i < nCount; ++i) {
        const std::size_t at = nFirst + static_cast<std::size_t>(i) * gen.nRecordSize;
        out.afLift[i] = ReadF32(bytes, at + kLiftOffset);
        out.afFlow[i] = ReadF32(bytes, at + kFlowOffset);
    }
    std::string_view field = bytes.substr(kDescriptionOffset, kDescriptionSize);
    // Text ends at the first NUL; without one, find returns npos and the whole 513-byte field is
    // taken.
    field = field.substr(0, field.find('\0'));
    description = TrimmedText(Cp1252ToUtf8(field));
    // Assigned last, so a file refused by a check above leaves the caller's pairs and description
    // untouched.
    flow = out;
}

void ReadFlowBenchFileOrThrow(const std::filesystem::path& path, ImportedPortFlow& flow,
                              std::string& description) {
    const std::string bytes = ReadFileBytes(path);
    ParseFlowBenchBytes(bytes, flow, description);
}

// Zero is a valid result, a file without points, so callers must test for -1 to detect failure.
int ParseFlowBenchFile(const std::filesystem::path& path, ImportedPortFlow& flow,
                       std::string& description) {
    try {
        ReadFlowBenchFileOrThrow(path, flow, description);
        return flow.nCount;
    } catch (const CFileException& e) {
        ShowFileErrorMessage(e, path, false);
        return -1;
    }
}

int ResampleImportedFlow(const ImportedPortFlow& flow, std::array<float, 10>& afLift,
                         std::array<float, 10>& afFlow) {
    constexpr int kPoints = 10;
    const int n = flow.nCount < 0 ? 0 : std::min(flow.nCount, ImportedPortFlow::kMaxPairs);
    // Short curves are copied unchanged, and array entries from n up keep what the caller had in
    // them.
    if (n < kPoints) {
        for (int i = 0; i < n; ++i) {
            afLift[i] = flow.afLift[i];
            afFlow[i] = flow.afFlow[i];
        }
        return n;
    }
    const float fFirst = flow.afLift[0];
    const float fLast = flow.afLift[n - 1];
    afLift[0] = fFirst;
    afFlow[0] = flow.afFlow[0];
    // Both end points are copied rather than computed, so rounding in the step cannot shift them.
    afLift[kPoints - 1] = fLast;
    afFlow[kPoints - 1] = flow.afFlow[n - 1];
    // Ten points span nine intervals: lifts from 0.05 to 0.95 give a step of 0.1, and k = 3 lands
    // on 0.35.
    const float fStep = (fLast - fFirst) * 0.11111111f;  // a ninth, in single precision
    for (int k = 1; k < kPoints - 1; ++k) {
        const float d = static_cast<float>(k) * fStep + fFirst;
        afLift[k] = d;
        for (int j = 1; j < n; ++j) {
            const float l0 = flow.afLift[j - 1], l1 = flow.afLift[j];
            // The lifts must ascend for d to find its interval. The test also implies l1 > l0, so
            // the division below cannot be by zero. With 100 cfm at 0.3 and 140 cfm at 0.4, d =
            // 0.35 gives 120 cfm.
            if (l0 <= d && d < l1) {
                afFlow[k] = flow.afFlow[j - 1] +
                            (d - l0) / (l1 - l0) * (flow.afFlow[j] - flow.afFlow[j - 1]);
                break;
            }
        }
    }
    return kPoints;
}

}  // namespace kst
