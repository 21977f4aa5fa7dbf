/*
 * Helpers for numbers and for text files that hold one value per line. WriteTextLine and
 * WriteLabelledLine flatten the value through OneLineText, and ReadTextLine undoes the
 * placeholder, so writer and reader must name the same one or an empty text comes back as the
 * placeholder word. Broken preconditions go to KST_ASSERT, while a flag line that is no number
 * raises CFileException. ReadWholeFile is where that exception is turned into a message number for
 * the caller.
 */
#include "base/Util.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"

namespace kst {

float RoundToDecimals(float f, std::uint8_t nDecimals) {
    if (!std::isfinite(f)) return f;
    long double scale = 1.0L;
    for (unsigned i = 0; i < nDecimals; ++i) scale *= 10.0L;
    // Adding half and then cutting the fraction rounds the magnitude: 1.25 at one decimal becomes
    // 12.5 + 0.5 = 13, then 1.3.
    const long double scaled = std::fabs(static_cast<long double>(f)) * scale + 0.5L;
    // Past 2^32 a float holds no digit at this precision to round away; user
    // values can get here, so the value is kept rather than refused.
    if (scaled > 4294967296.0L) return f;
    const auto whole = static_cast<long long>(scaled);
    const float r = static_cast<float>(static_cast<long double>(whole) / scale);
    // The sign comes back from the input, so -1.25 gives -1.3 and -0.04 at one decimal gives -0.0.
    return std::signbit(f) ? -r : r;
}

float IntegrateCurve(const float* pX, const float* pY, int nPoints, float fLower, float fUpper) {
    KST_ASSERT(pX != nullptr && pY != nullptr);
    KST_ASSERT(nPoints >= 2);
    KST_ASSERT(fUpper > fLower);
    float sum = 0.0f;
    for (int i = 0; i + 1 < nPoints; ++i) {
        const float x0 = pX[i];
        const float x1 = pX[i + 1];
        if (x0 >= fUpper) break;
        if (x0 >= fLower) {
            const float width = x1 - x0;
            // Triangle part: from y 2 to y 4 over width 3 it is 3, and the rectangle of 6 added
            // below makes 9. It is negative on a falling segment.
            float area = (pY[i + 1] - pY[i]) * width * 0.5f;
            if (pY[i] > 0.0f) area += pY[i] * width;
            sum += area;
        } else {
            KST_ASSERT(!(x1 > fLower));
        }
    }
    return sum;
}

float NormalizeCrankAngle(float fAngle) {
    if (!std::isfinite(fAngle)) return fAngle;
    // One fmod first: adding 720 a step at a time to -1e30 never ends,
    // because 720 is below the float spacing there.
    if (fAngle < -720.0f || fAngle > 1440.0f) {
        // fmod keeps the sign of its input: -1500 becomes -60, and the loop below lifts that to
        // 660.
        fAngle = std::fmod(fAngle, 720.0f);
        // A whole multiple such as -1440 leaves -0.0, which the loops would pass on, so plain zero
        // is returned. 1440 itself skips this branch and ends as 720.
        if (fAngle == 0.0f) return 0.0f;
    }
    while (fAngle < 0.0f) fAngle += 720.0f;
    while (fAngle > 720.0f) fAngle -= 720.0f;
    return fAngle;
}

void MakeSafeFileName(std::string& strName) {
    KST_ASSERT(!strName.empty());
    for (char& c : strName) {
        switch (c) {
            case '\\':
            case '/':
            case ':':
            case '*':
            case '?':
            case '<':
            case '>':
            case '|': c = '_'; break;
            default: break;
        }
    }
}

int CheckConsecutiveIds(const int* pIds, int nCount) {
    KST_ASSERT(pIds != nullptr && nCount > 0);
    for (int i = 1; i < nCount; ++i) KST_ASSERT(pIds[i] == pIds[i - 1] + 1);
    return pIds[nCount - 1];
}

namespace {

std::string OneLineText(std::string_view text, const char* pszPlaceholder) {
    KST_ASSERT(pszPlaceholder != nullptr);
    if (text.empty()) return pszPlaceholder;
    std::string out(text);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                          s.back() == '\v' || s.back() == '\f'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

void WriteTextLine(std::string_view text, CTextWriter& file, const char* pszPlaceholder) {
    file.WriteLine(OneLineText(text, pszPlaceholder));
}

void WriteLabelledLine(std::string_view label, std::string_view text, CTextWriter& file,
                       const char* pszPlaceholder) {
    std::string line(label);
    line += ' ';
    line += OneLineText(text, pszPlaceholder);
    file.WriteLine(line);
}

std::string ReadTextLine(CTextReader& file, const char* pszPlaceholder) {
    KST_ASSERT(pszPlaceholder != nullptr);
    const std::string line = file.ReadLineOrThrow();
    const std::string_view trimmed = TrimRight(line);
    // Compared after trimming, so a stored text that is itself the placeholder also comes back
    // empty.
    if (trimmed == pszPlaceholder) return std::string();
    return std::string(trimmed);
}

void WriteBoolLine(bool bFlag, CTextWriter& file) {
    file.WriteLine(StrFormat("%d", bFlag ? 1 : 0));
}

bool ReadBoolLine(CTextReader& file) {
    const std::string line = file.ReadLineOrThrow();
    long long n = 0;
    if (!ParseIntToken(line, n)) throw CFileException(FileError::Read);
    return n != 0;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::uint16_t& nMessage) {
    // One reader for every file: regular files only, within the size bound.
    nMessage = 0;
    try {
        // Only CFileException is caught; another exception, such as a failed allocation, reaches
        // the caller.
        return ReadFileBytes(path);
    } catch (const CFileException& e) {
        nMessage = e.GetMessageNumber();
        return std::nullopt;
    }
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::uint16_t nMessage = 0;
    return ReadWholeFile(path, nMessage);
}

}  // namespace kst
