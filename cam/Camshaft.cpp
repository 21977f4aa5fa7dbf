/*
 * Holds a low and a high speed cam with the settings that switch between them, and reads and
 * writes them as camshaft files or single cam files. The path overloads with a message code turn
 * file exceptions into that code through Catching; the overloads without one call them and show
 * the failure through Shown. Each record reader fills a copy and assigns it at the end, so a
 * failed load leaves the object unchanged. LoadByExtension picks the loader from the path, and the
 * reader then checks the header itself.
 */
#include "cam/Camshaft.h"

#include <cmath>

#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "cam/CamFileFormat.h"
#include "sim/SpecLines.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// Legacy camshaft files came in two layouts of their cams: an intake and an
// exhaust advance line, or one advance for both. After the header, the units
// line and three choice records (two lines each), the fourth line is the
// flag line (one whole number) in the one-advance layout and a lift record
// ("mark value") in the other.
bool LegacyCamHasSingleAdvance(const CTextReader& file) {
    // Reads ahead on a copy, so the caller's reader still stands at the cam's header line
    // afterwards.
    CTextReader probe(file);
    std::string line;
    // Header, units and 3 x 2 choice lines make 8. A short file returns false and is left to the
    // two-advance reader.
    for (int i = 0; i < 8; ++i)
        if (!probe.ReadLine(line)) return false;
    // With one advance these are advance, two lifts, flag; with two they are two advances and two
    // lifts.
    for (int i = 0; i < 4; ++i)
        if (!probe.ReadLine(line)) return false;
    long long n = 0;
    return ParseIntToken(line, n);
}

// Runs fn and turns a CFileException into its message code, with 0 for success. Other exceptions
// pass through to the caller.
template <typename Fn>
bool Catching(std::uint16_t& nMessage, Fn&& fn) {
    try {
        fn();
    } catch (const CFileException& e) {
        nMessage = e.GetMessageNumber();
        return false;
    }
    nMessage = 0;
    return true;
}

// Shows the failure of a file operation on `path` that reported it in nMessage.
bool Shown(bool bOk, std::uint16_t nMessage, const std::filesystem::path& path, bool bWriting) {
    // A failure with code 0 shows nothing; LoadByExtension uses that code for a path of no known
    // kind.
    if (!bOk && nMessage != 0) ShowFileErrorMessage(CFileException(nMessage), path, bWriting);
    return bOk;
}

}  // namespace

CCamshaft::CCamshaft()
    : activationRpm("High Speed Activation RPM", kUnitRpm, 2500.0f, 8000.0f, kUnitRpm, 1.0f) {
    Clear();
}

void CCamshaft::Clear() {
    variableValveTiming = false;
    lowSpeedCam.Clear();
    highSpeedCam.Clear();
    activationRpm.ClearValue();
    // The default has to lie within the limits of 2500 to 8000 set in the constructor.
    activationRpm.SetValue(5000.0f);
    autoActivationRpm = false;
}

void CCamshaft::CopyFrom(const CCamshaft& src) {
    if (this != &src) *this = src;
}

void CCamshaft::SetUnits(int metric) {
    lowSpeedCam.SetUnits(metric);
    highSpeedCam.SetUnits(metric);
}

// Stops at the first failure, so the low speed cam's code comes before the high speed cam's.
// Without variable valve timing the high speed cam and the RPM are not checked and may be
// incomplete.
bool CCamshaft::Validate(std::uint16_t& code) const {
    if (!lowSpeedCam.Validate(code)) return false;
    if (!variableValveTiming) return true;
    if (!highSpeedCam.Validate(code)) return false;
    // Required even when autoActivationRpm is set.
    if (!activationRpm.IsValid()) {
        code = CamMessage::ActivationRpmRequired;
        return false;
    }
    return true;
}

std::uint16_t CCamshaft::UpdateDerived() {
    lowSpeedCam.ComputeDerived();
    highSpeedCam.ComputeDerived();
    std::uint16_t warning = 0;
    for (CCam* cam : {&lowSpeedCam, &highSpeedCam}) {
        // A ramp rate entered by hand is left alone.
        if (!cam->autoRampRate) continue;
        // The ramp rate is computed from two timing sets; with one missing, an old automatic value
        // would no longer belong to the events.
        if (!cam->HasBothTimingSets()) {
            cam->rampRate.ClearValue();
            continue;
        }
        // One code is returned for both cams, so a warning from the high speed cam replaces one
        // from the low speed cam.
        if (const std::uint16_t w = cam->ComputeRampRate(); w != 0) warning = w;
    }
    return warning;
}

// Both cams are written even without variable valve timing, because the reader expects both. Each
// cam record starts with its own version line, so that line appears three times. The order must
// stay in step with ReadSettings and ReadCamshaftRecord.
void CCamshaft::WriteCamshaftRecord(CTextWriter& file) const {
    file.WriteLine(cam_file::kCurrentVersion);
    WriteBoolLine(variableValveTiming, file);
    activationRpm.Write(file);
    WriteBoolLine(autoActivationRpm, file);
    lowSpeedCam.WriteCamRecord(file);
    highSpeedCam.WriteCamRecord(file);
}

// Reads straight into this object, so callers run it on a copy.
void CCamshaft::ReadSettings(CTextReader& file) {
    variableValveTiming = ReadBoolLine(file);
    // The record's own limits decide: a value between the cam manager's list
    // steps (5250) is kept and shown with no list item chosen.
    activationRpm.Read(file);
    autoActivationRpm = ReadBoolLine(file);
}

void CCamshaft::ReadCamshaftRecord(CTextReader& file) {
    if (!cam_file::IsCamshaftVersion(cam_file::ReadVersionLine(file)))
        throw CFileException(CamMessage::WrongCamFileVersion);
    // If the high speed cam fails after the low speed one was read, both are dropped with the
    // copy.
    CCamshaft c(*this);
    c.ReadSettings(file);
    c.lowSpeedCam.ReadCamRecord(file);
    c.highSpeedCam.ReadCamRecord(file);
    *this = c;
}

void CCamshaft::ReadLegacyCamshaftRecord(CTextReader& file) {
    if (!cam_file::IsLegacyCamshaftVersion(cam_file::ReadVersionLine(file)))
        throw CFileException(CamMessage::WrongCamFileVersion);
    CCamshaft c(*this);
    c.ReadSettings(file);
    for (CCam* cam : {&c.lowSpeedCam, &c.highSpeedCam}) {
        // Tested for each cam just before it is read, since the probe counts lines from that cam's
        // own header.
        if (LegacyCamHasSingleAdvance(file)) cam->ReadLegacyCamRecordSingleAdvance(file);
        else cam->ReadLegacyCamRecord(file);
    }
    *this = c;
}

void CCamshaft::ReadLegacySingleCam(CTextReader& file) {
    CCamshaft c(*this);
    // The file holds one cam and no settings, so the rest returns to its defaults, with variable
    // valve timing off.
    c.Clear();
    c.lowSpeedCam.ReadLegacyCamRecordSingleAdvance(file);
    c.highSpeedCam.Clear();
    *this = c;
}

// The record is composed in the writer before the path is touched. Being const, this leaves the
// cams' modified flags as they are, unlike CCam::SaveCamFile.
bool CCamshaft::SaveCamshaftFile(const std::filesystem::path& path, std::uint16_t& nMessage) const {
    return Catching(nMessage, [&] {
        CTextWriter writer;
        WriteCamshaftRecord(writer);
        writer.SaveToFile(path);
    });
}

bool CCamshaft::SaveCamshaftFile(const std::filesystem::path& path) const {
    std::uint16_t n = 0;
    const bool bOk = SaveCamshaftFile(path, n);
    return Shown(bOk, n, path, true);
}

bool CCamshaft::LoadCamshaftFile(const std::filesystem::path& path, std::uint16_t& nMessage) {
    return Catching(nMessage, [&] {
        CTextReader reader = CTextReader::FromFile(path, CamMessage::WrongCamFileVersion);
        ReadCamshaftRecord(reader);
    });
}

bool CCamshaft::LoadCamshaftFile(const std::filesystem::path& path) {
    std::uint16_t n = 0;
    const bool bOk = LoadCamshaftFile(path, n);
    return Shown(bOk, n, path, false);
}

bool CCamshaft::LoadLegacyCamshaftFile(const std::filesystem::path& path, std::uint16_t& nMessage) {
    return Catching(nMessage, [&] {
        CTextReader reader = CTextReader::FromFile(path, CamMessage::WrongCamFileVersion);
        ReadLegacyCamshaftRecord(reader);
    });
}

bool CCamshaft::LoadLegacyCamshaftFile(const std::filesystem::path& path) {
    std::uint16_t n = 0;
    const bool bOk = LoadLegacyCamshaftFile(path, n);
    return Shown(bOk, n, path, false);
}

bool CCamshaft::LoadLegacyCamFile(const std::filesystem::path& path, std::uint16_t& nMessage) {
    return Catching(nMessage, [&] {
        CTextReader reader = CTextReader::FromFile(path, CamMessage::WrongCamFileVersion);
        // A ".cam" this program saved holds the current record: it opens
        // here as well as the legacy one.
        CCamshaft c(*this);
        // Clearing first keeps the former cam's descriptions and ramp rate from showing through
        // where an old record has no lines for them.
        c.Clear();
        c.lowSpeedCam.ReadAnySingleCamRecord(reader);
        c.highSpeedCam.Clear();
        *this = c;
    });
}

bool CCamshaft::LoadLegacyCamFile(const std::filesystem::path& path) {
    std::uint16_t n = 0;
    const bool bOk = LoadLegacyCamFile(path, n);
    return Shown(bOk, n, path, false);
}

bool CCamshaft::LoadByExtension(const std::filesystem::path& path, std::uint16_t& nMessage) {
    switch (cam_file::KindOfPath(path)) {
        case cam_file::Kind::Cam: return LoadLegacyCamFile(path, nMessage);
        case cam_file::Kind::Camshaft: return LoadCamshaftFile(path, nMessage);
        case cam_file::Kind::LegacyCamshaft: return LoadLegacyCamshaftFile(path, nMessage);
        case cam_file::Kind::None: break;
    }
    // Code 0 with false tells an unknown extension from a file that failed to read.
    nMessage = 0;
    return false;
}

}  // namespace kst
