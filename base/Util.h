#pragma once
// Small shared routines of the engine data and the line-oriented text files:
// rounding, curve integration, crank-angle normalisation, a safe file-name
// filter, one-value-per-line file helpers and a whole-file reader.
//
// Text-file line form: one value per line. An empty text is written as a
// placeholder word that the file's owner names, so no line is ever empty; a
// line read back that equals the placeholder becomes the empty text. Flags
// are written "%d" as 0 or 1. A labelled line is the label, a blank and the
// value. Failures raise CFileException: 44 on writing, 45 on reading
// (end of the text included).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kst {

class CTextReader;
class CTextWriter;

// f rounded half away from zero to nDecimals places. Values whose scaled
// magnitude exceeds 2^32 (they hold no digits at that precision a float can
// show) and non-finite values come back unchanged.
float RoundToDecimals(float f, std::uint8_t nDecimals);

// Area under the curve (x[i], y[i]), i < nPoints, by whole trapezoids from
// the first segment whose start is at or above fLower to the last segment
// whose start is below fUpper. A segment starting at y <= 0 adds only its
// triangle part. Requires nPoints >= 2 and fUpper > fLower; fLower must be a
// point of the curve or lie at or below its start.
float IntegrateCurve(const float* pX, const float* pY, int nPoints, float fLower, float fUpper);

// Brings a crank angle into 0..720 degrees inclusive (720 stays 720).
// Non-finite angles come back unchanged.
float NormalizeCrankAngle(float fAngle);

// Replaces each of \ / : * ? < > | by '_'. The name must not be empty.
void MakeSafeFileName(std::string& strName);
inline void MakeValidFileName(std::string& strName) { MakeSafeFileName(strName); }

// Checks that every id is its predecessor plus one; returns the last id.
int CheckConsecutiveIds(const int* pIds, int nCount);

// One text line; an empty text is written as the placeholder. Line breaks
// inside the text are written as blanks so the file keeps one value a line.
void WriteTextLine(std::string_view text, CTextWriter& file, const char* pszPlaceholder = "***");
// "label value" on one line, the value as WriteTextLine writes it.
void WriteLabelledLine(std::string_view label, std::string_view text, CTextWriter& file,
                       const char* pszPlaceholder = "***");
// The next line without trailing white space; empty when it equals the
// placeholder. Lines of any length are read whole. 45 at the end of the text.
std::string ReadTextLine(CTextReader& file, const char* pszPlaceholder = "***");

// A flag as "%d" (0 or 1); reading takes one whole number, non-zero is true
// (45 when the line is missing or is not a number).
void WriteBoolLine(bool bFlag, CTextWriter& file);
bool ReadBoolLine(CTextReader& file);
inline void WriteFlagLine(bool bFlag, CTextWriter& file) { WriteBoolLine(bFlag, file); }
inline bool ReadFlagLine(CTextReader& file) { return ReadBoolLine(file); }

// The whole file's bytes, or nothing after a failure, with the number of the
// message that describes it in nMessage (43 cannot open, 45 short read, 46
// cannot close). This layer shows nothing: the caller shows the number
// through its message sink.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::uint16_t& nMessage);
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace kst
