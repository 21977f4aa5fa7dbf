#pragma once
// The readers of other cam programs' lobe files. Each turns the file's bytes
// into lobe records or a failure code; none shows anything or reads outside
// the bytes it is given (every offset is checked against the length, counts
// and angles are checked before they are used). Choosing a lobe and writing
// it into a cam are the document's and the import dialog's work.
//
// Failure codes: kUnreadable for Cam Doctor, Cam Pro and S96 data the reader
// cannot use; 222 ("Invalid Cam Pro/Cam Pro Plus file.") for Cam Pro Plus.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cam/CamLobe.h"

namespace kst {

namespace cam_import {
inline constexpr std::uint16_t kUnreadable = 3;
inline constexpr std::uint16_t kInvalidCamProPlus = 222;  // catalogue message 222
inline constexpr std::uint16_t kNotACamFile = 238;        // catalogue message 238
// The longest number token the text readers take; further characters start
// the next token.
inline constexpr std::size_t kMaxTokenLength = 255;
}  // namespace cam_import

enum class CamImportFormat { None, CamDoctor, CamPro, CamProPlus, S96 };

// The format a file name's extension names, in any case: "cpp" Cam Pro Plus;
// any other extension starting with "p" Cam Pro; "s96" S96; "c" followed by
// nothing but digits, with a value of 1 or more ("c01", "c5", "c10") Cam
// Doctor; anything else None.
CamImportFormat CamImportFormatOf(const std::filesystem::path& path);

// The common frame of the readers: the file's bytes (not owned), the lobes
// read (owned) and the parse position.
class CImportCam {
public:
    explicit CImportCam(std::string_view data) : m_data(data) {}
    virtual ~CImportCam() = default;
    CImportCam(const CImportCam&) = delete;
    CImportCam& operator=(const CImportCam&) = delete;

    // Reads the lobes: 0 on success (at least one lobe, every lift from 0 to
    // CamLobe::kMaxLift, every table turned to put its peak at index 180),
    // else the failure code; on failure no lobe is kept.
    std::uint16_t Read();
    std::vector<CamLobe>& Lobes() { return m_lobes; }
    const std::vector<CamLobe>& Lobes() const { return m_lobes; }
    // What a failure of this format is reported as.
    virtual std::uint16_t FailureCode() const { return cam_import::kUnreadable; }

protected:
    // Fills m_lobes; 0 or the failure code.
    virtual std::uint16_t Parse() = 0;
    // Whether Read() turns each table to put its peak at index 180 (a
    // format with its own rule turns them itself).
    virtual bool RotatesToPeak() const { return true; }

    // --- text helpers (the position moves; false at the end of the data) ----
    // Skips everything but digits, '.' and '-', then takes characters up to a
    // blank, CR, LF, tab or comma (at most kMaxTokenLength) as a decimal
    // number. False when no token is left or it is not a finite number.
    bool ReadNumber(float& fValue);
    // Moves just past the next line end (LF, so CR LF and LF files read).
    bool SkipLine();

    // --- binary helpers: little-endian, false when outside the data ----------
    bool ReadSingle(std::size_t offset, float& fValue) const;
    bool ReadDouble(std::size_t offset, double& dValue) const;
    bool ReadInt16(std::size_t offset, std::int16_t& nValue) const;
    // Text from offset up to the first zero byte or nMax bytes (or the end),
    // trimmed at both ends.
    std::string ReadText(std::size_t offset, std::size_t nMax) const;

    std::string_view m_data;  // not owned
    std::size_t m_nPos = 0;   // parse position of the text readers
    std::vector<CamLobe> m_lobes;
};

// The reader of a format over the bytes (null for None).
std::unique_ptr<CImportCam> MakeCamImporter(CamImportFormat format, std::string_view data);

// The four readers as plain functions: the lobes, or none with the failure code.
struct CamImportResult {
    std::vector<CamLobe> lobes;
    std::uint16_t code = 0;  // 0 read, else the failure code
};
CamImportResult ReadCamImport(CamImportFormat format, std::string_view data);

}  // namespace kst
