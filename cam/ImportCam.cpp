/*
 * Picks a reader by file extension, runs it and hands back the lobes or a failure code.
 * ReadCamImport makes the reader and calls Read(), which resets the state, lets the format's
 * Parse() fill m_lobes, checks the result and, unless the format opts out, turns each table to its
 * peak. The parsers share the helpers here: the text formats move m_nPos forward through
 * ReadNumber and SkipLine, while the binary ones pass explicit offsets and leave m_nPos alone.
 */
#include "cam/ImportCam.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "cam/ImportCP.h"
#include "cam/ImportCPP.h"
#include "cam/ImportCamDoc.h"
#include "cam/ImportS96.h"

namespace kst {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }
bool IsTokenEnd(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == ','; }

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

CamImportFormat CamImportFormatOf(const std::filesystem::path& path) {
    std::string ext = Lower(path.extension().string());
    // A file named just ".cpp" has no extension by the library's rules, so it ends here as None.
    if (ext.empty() || ext[0] != '.') return CamImportFormat::None;
    ext.erase(0, 1);
    if (ext == "cpp") return CamImportFormat::CamProPlus;
    if (ext == "s96") return CamImportFormat::S96;
    if (!ext.empty() && ext[0] == 'p') return CamImportFormat::CamPro;
    if (ext.size() >= 2 && ext[0] == 'c') {
        const std::string digits = ext.substr(1);
        const bool bAllDigits =
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        const bool bNonZero =
            std::any_of(digits.begin(), digits.end(), [](char c) { return c != '0'; });
        if (bAllDigits && bNonZero) return CamImportFormat::CamDoctor;
    }
    return CamImportFormat::None;
}

std::uint16_t CImportCam::Read() {
    m_lobes.clear();
    m_nPos = 0;
    std::uint16_t nCode = Parse();
    // A parser that reports success without a lobe still fails, so after a 0 there is at least one
    // lobe to choose.
    if (nCode == 0 && m_lobes.empty()) nCode = FailureCode();
    // A lift below the base circle or beyond what any cam lifts is damage,
    // not a lobe: run, it gives no power and negative work.
    for (const CamLobe& lobe : m_lobes) {
        if (nCode == 0 && !lobe.LiftsAreACamsLifts()) nCode = FailureCode();
    }
    if (nCode != 0) {
        m_lobes.clear();
        return nCode;
    }
    if (RotatesToPeak()) {
        for (CamLobe& lobe : m_lobes) lobe.RotatePeakToCenter();
    }
    return 0;
}

// The search for a token crosses line ends, so a row short of a number takes one from the next
// row. A caller that must stay on one line narrows m_data first, as the S96 reader does.
bool CImportCam::ReadNumber(float& fValue) {
    while (m_nPos < m_data.size() && !IsNumberChar(m_data[m_nPos])) ++m_nPos;
    if (m_nPos >= m_data.size()) return false;
    const std::size_t nStart = m_nPos;
    while (m_nPos < m_data.size() && m_nPos - nStart < cam_import::kMaxTokenLength &&
           !IsTokenEnd(m_data[m_nPos])) {
        ++m_nPos;
    }
    // The token as a decimal number, read as far as it goes ("1.2.3" is 1.2;
    // a lone "-" or "." is 0, as the C library's conversion has it).
    const char* pBegin = m_data.data() + nStart;
    const char* pEnd = m_data.data() + m_nPos;
    double dValue = 0.0;
    const std::from_chars_result r =
        std::from_chars(pBegin, pEnd, dValue, std::chars_format::general);
    // The position is already past the token here, so a refused number is not read again.
    if (r.ec == std::errc::result_out_of_range) return false;
    if (r.ec != std::errc()) dValue = 0.0;
    // The bound lies under the largest float, about 3.4e38, so the narrowing below cannot
    // overflow.
    if (!std::isfinite(dValue) || std::fabs(dValue) > 3.0e38) return false;
    fValue = static_cast<float>(dValue);
    return true;
}

bool CImportCam::SkipLine() {
    const std::size_t nEnd = m_data.find('\n', m_nPos);
    if (nEnd == std::string_view::npos) {
        m_nPos = m_data.size();
        return false;
    }
    m_nPos = nEnd + 1;
    return true;
}

bool CImportCam::ReadSingle(std::size_t offset, float& fValue) const {
    // Testing the offset first keeps the unsigned subtraction from wrapping round to a huge
    // length.
    if (offset > m_data.size() || m_data.size() - offset < 4) return false;
    std::uint32_t bits = 0;
    // Built from the highest byte down, whatever the machine's byte order: 00 00 80 3F gives
    // 0x3F800000, which is 1.0. The unsigned cast keeps a byte above 0x7F from spreading its sign
    // over the other bits.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(m_data[offset + i]);
    fValue = std::bit_cast<float>(bits);
    return true;
}

bool CImportCam::ReadDouble(std::size_t offset, double& dValue) const {
    if (offset > m_data.size() || m_data.size() - offset < 8) return false;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(m_data[offset + i]);
    dValue = std::bit_cast<double>(bits);
    return true;
}

bool CImportCam::ReadInt16(std::size_t offset, std::int16_t& nValue) const {
    if (offset > m_data.size() || m_data.size() - offset < 2) return false;
    const auto lo = static_cast<unsigned char>(m_data[offset]);
    const auto hi = static_cast<unsigned char>(m_data[offset + 1]);
    // The bytes FE FF give 0xFFFE, which becomes -2.
    nValue = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    return true;
}

std::string CImportCam::ReadText(std::size_t offset, std::size_t nMax) const {
    if (offset >= m_data.size()) return {};
    std::string_view text = m_data.substr(offset, nMax);
    // Cut at the zero byte before trimming, so that blanks just ahead of it are trimmed too.
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The reader keeps only a view of data, so the bytes must stay alive until its Read() has
// returned.
std::unique_ptr<CImportCam> MakeCamImporter(CamImportFormat format, std::string_view data) {
    switch (format) {
        case CamImportFormat::CamDoctor: return std::make_unique<CImportCamDoc>(data);
        case CamImportFormat::CamPro: return std::make_unique<CImportCP>(data);
        case CamImportFormat::CamProPlus: return std::make_unique<CImportCPP>(data);
        case CamImportFormat::S96: return std::make_unique<CImportS96>(data);
        case CamImportFormat::None: break;
    }
    return nullptr;
}

CamImportResult ReadCamImport(CamImportFormat format, std::string_view data) {
    CamImportResult result;
    std::unique_ptr<CImportCam> reader = MakeCamImporter(format, data);
    if (!reader) {
        result.code = cam_import::kNotACamFile;
        return result;
    }
    result.code = reader->Read();
    if (result.code == 0) result.lobes = std::move(reader->Lobes());
    return result;
}

}  // namespace kst
