#pragma once
// The engine document's camshaft: a low-speed and a high-speed cam and the
// variable-valve-timing switch. With the switch on, the simulation uses the
// high-speed cam from the "High Speed Activation RPM" on; otherwise the
// low-speed cam alone.

#include <cstdint>
#include <filesystem>

#include "cam/Cam.h"
#include "sim/FloatPtSpec.h"

namespace kst {

class CTextReader;
class CTextWriter;

class CCamshaft {
public:
    // Builds the activation-RPM record and both cams, then Clear().
    CCamshaft();

    bool variableValveTiming = false;  // the "Variable Valve Timing" switch
    CFloatPtSpec activationRpm;        // rpm, 2500..8000 (the lists step by 500)
    bool autoActivationRpm = false;    // shown as "(Auto)"; kept in files
    CCam lowSpeedCam;                  // used at all speeds without variable timing
    CCam highSpeedCam;                 // used from the activation RPM on

    // Switch off, both cams cleared, activation RPM 5000, auto flag off.
    void Clear();
    void CopyFrom(const CCamshaft& src);
    // 0 inch, 1 mm (any non-zero value is metric) for both cams.
    void SetUnits(int metric);
    // The low-speed cam; with variable timing also the high-speed cam and
    // the activation RPM (171). True when complete.
    bool Validate(std::uint16_t& code) const;
    // The cam part of the document's update step, after the lifts from the
    // camshaft type: derived values of the low-speed and then the high-speed
    // cam; then each cam in automatic ramp mode estimates its ramp rate when
    // it has both timing sets, else its ramp rate is emptied. Returns 210
    // when an estimate was refused (the caller shows the warning), else 0.
    std::uint16_t UpdateDerived();

    // --- records (CFileException 44, 45, 47, 50); readers commit on success --
    // "3.0", switch, activation RPM, auto flag, then both current cam records.
    void WriteCamshaftRecord(CTextWriter& file) const;
    void ReadCamshaftRecord(CTextReader& file);
    // Older camshafts ("4.2", "4.11", "4.10") with legacy cam records. Their
    // cams are read with an intake and an exhaust advance; a cam laid out with
    // one advance for both lobes is recognised and read as such.
    void ReadLegacyCamshaftRecord(CTextReader& file);
    // The oldest form, a legacy cam with one advance: Clear(), that cam into
    // the low-speed cam, high-speed cam cleared.
    void ReadLegacySingleCam(CTextReader& file);

    // --- files (true on success; the camshaft is unchanged on failure) -------
    // The nMessage variants show nothing; the others show the failure.
    bool SaveCamshaftFile(const std::filesystem::path& path, std::uint16_t& nMessage) const;
    bool SaveCamshaftFile(const std::filesystem::path& path) const;
    bool LoadCamshaftFile(const std::filesystem::path& path, std::uint16_t& nMessage);
    bool LoadCamshaftFile(const std::filesystem::path& path);
    bool LoadLegacyCamshaftFile(const std::filesystem::path& path, std::uint16_t& nMessage);
    bool LoadLegacyCamshaftFile(const std::filesystem::path& path);
    // A ".cam" file of either generation into the low-speed cam, as
    // ReadLegacySingleCam does.
    bool LoadLegacyCamFile(const std::filesystem::path& path, std::uint16_t& nMessage);
    bool LoadLegacyCamFile(const std::filesystem::path& path);
    // The loader the extension names (".cam", ".kcm", ".vcm", any case).
    // Another extension loads nothing and returns false with nMessage 0.
    bool LoadByExtension(const std::filesystem::path& path, std::uint16_t& nMessage);

    // --- names the document uses ------------------------------------------
    void Reset() { Clear(); }
    void ConvertUnits(bool bDomestic) { SetUnits(bDomestic ? 0 : 1); }
    void Write(CTextWriter& file) const { WriteCamshaftRecord(file); }
    void Read(CTextReader& file) { ReadCamshaftRecord(file); }

private:
    // The leading items shared by both camshaft records, after the header.
    void ReadSettings(CTextReader& file);
};

// The document's cam group goes by this name too.
using CCamSet = CCamshaft;

}  // namespace kst
