// The cam's lines in ".cam", ".kcm" and engine files: one value per line,
// values always in inch whatever units the cam is shown in. Readers fill a
// copy and take it only when the whole record was read, so a failure leaves
// the cam as it was.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "cam/Cam.h"
#include "cam/CamFileFormat.h"
#include "cam/CamLobe.h"
#include "cam/CamText.h"
#include "sim/SpecLines.h"

namespace kst {

namespace {

void WriteIntLine(int n, CTextWriter& file) { file.WriteLine(StrFormat("%d", n)); }

int ReadUnitsLine(CTextReader& file) {
    const long long n = spec_lines::ReadIntLine(file);
    if (n != 0 && n != 1) throw CFileException(FileError::InvalidValue);
    return static_cast<int>(n);
}

void WriteProfile(const std::array<float, CCam::kProfilePoints>& profile, CTextWriter& file) {
    for (float f : profile) file.WriteLine(StrFormat("%f", f));
}

void ReadProfile(std::array<float, CCam::kProfilePoints>& profile, CTextReader& file) {
    for (float& f : profile) {
        double d = 0.0;
        if (!ParseDoubleToken(file.ReadLineOrThrow(), d)) throw CFileException(FileError::Read);
        // A lift below the base circle or beyond any cam's (not a number at
        // all) would poison every lift the simulation takes from it.
        f = static_cast<float>(d);
        if (!(f >= 0.0f && f <= CamLobe::kMaxLift)) throw CFileException(FileError::InvalidValue);
    }
}

void WriteDescriptions(const std::array<std::string, CCam::kDescriptionCount>& texts,
                       CTextWriter& file) {
    for (const std::string& t : texts) WriteTextLine(EncodeCamTextLine(t), file);
}

void ReadDescriptions(std::array<std::string, CCam::kDescriptionCount>& texts, CTextReader& file,
                      bool bEscaped) {
    // Older versions wrote texts as they stood, without escapes.
    for (std::string& t : texts) {
        const std::string line = ReadTextLine(file);
        t = bEscaped ? DecodeCamTextLine(line) : line;
    }
}

using EventSet = std::array<CFloatPtSpec*, 4>;  // IVO, IVC, EVO, EVC

void ReadEvents(const EventSet& events, CTextReader& file) {
    for (CFloatPtSpec* p : events) p->Read(file);
}

// Reads a timing set's four events against the limits of the set's method
// (read earlier in the record). A set without a method can still hold events,
// within limits the file does not state: they are read with the seat-to-seat
// limits when they fit them, else with the 0.050-inch limits, so that every
// cam this program writes opens again.
void ReadEventsOfMethod(CCam& cam, bool bSetA, CTextReader& file) {
    const CPartTypeSpec& method = bSetA ? cam.timingMethodA : cam.timingMethodB;
    const EventSet events = bSetA ? EventSet{&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA}
                                  : EventSet{&cam.ivoB, &cam.ivcB, &cam.evoB, &cam.evcB};
    auto setLimits = [&](int m) { bSetA ? cam.SetLimitsA(m) : cam.SetLimitsB(m); };
    if (method.IsValid()) {
        setLimits(method.GetValue() == kSeatToSeat ? kSeatToSeat : kFiftyThou);
        ReadEvents(events, file);
        return;
    }
    setLimits(kSeatToSeat);
    std::array<CFloatPtSpec, 4> trial = {*events[0], *events[1], *events[2], *events[3]};
    CTextReader probe(file);
    try {
        ReadEvents({&trial[0], &trial[1], &trial[2], &trial[3]}, probe);
    } catch (const CFileException& e) {
        if (e.GetMessageNumber() != FileError::InvalidValue) throw;
        setLimits(kFiftyThou);
    }
    ReadEvents(events, file);
}

}  // namespace

void CCam::WriteCamRecord(CTextWriter& file) const {
    // A copy goes to inch, so writing never moves this cam's millimetre values.
    CCam c(*this);
    c.SetUnits(0);
    file.WriteLine(cam_file::kCurrentVersion);
    WriteIntLine(metricUnits, file);
    c.camshaftType.Write(file);
    c.lifterType.Write(file);
    c.timingMethodA.Write(file);
    c.intakeAdvance.Write(file);
    c.exhaustAdvance.Write(file);
    c.intakeValveLift.Write(file);
    c.exhaustValveLift.Write(file);
    WriteBoolLine(c.liftsFromCamType, file);
    for (const CFloatPtSpec* p : {&c.ivoA, &c.ivcA, &c.evoA, &c.evcA}) p->Write(file);
    c.timingMethodB.Write(file);
    for (const CFloatPtSpec* p : {&c.ivoB, &c.ivcB, &c.evoB, &c.evcB}) p->Write(file);
    c.rampRate.Write(file);
    WriteBoolLine(c.autoRampRate, file);
    WriteDescriptions(c.descriptions, file);
    WriteProfile(c.intakeProfile, file);
    WriteBoolLine(c.intakeProfileValid, file);
    WriteProfile(c.exhaustProfile, file);
    WriteBoolLine(c.exhaustProfileValid, file);
    for (const CFloatPtSpec* p :
         {&c.intakeLash, &c.intakeRockerRatio, &c.exhaustLash, &c.exhaustRockerRatio,
          &c.trueIntakeCenterline, &c.trueExhaustCenterline})
        p->Write(file);
}

void CCam::ReadCamRecord(CTextReader& file) {
    if (cam_file::ReadVersionLine(file) != cam_file::kCurrentVersion)
        throw CFileException(CamMessage::WrongCamFileVersion);
    CCam c(*this);
    const int metric = ReadUnitsLine(file);
    c.SetUnits(0);
    spec_lines::ReadChoice(c.camshaftType, file);
    spec_lines::ReadChoice(c.lifterType, file);
    spec_lines::ReadChoice(c.timingMethodA,
                           file);  // its limits apply to set A's events, read below
    c.intakeAdvance.Read(file);
    c.exhaustAdvance.Read(file);
    c.intakeValveLift.Read(file);
    c.exhaustValveLift.Read(file);
    c.liftsFromCamType = ReadBoolLine(file);
    ReadEventsOfMethod(c, true, file);
    spec_lines::ReadChoice(c.timingMethodB, file);
    ReadEventsOfMethod(c, false, file);
    c.rampRate.Read(file);
    c.autoRampRate = ReadBoolLine(file);
    ReadDescriptions(c.descriptions, file, true);
    ReadProfile(c.intakeProfile, file);
    c.intakeProfileValid = ReadBoolLine(file);
    ReadProfile(c.exhaustProfile, file);
    c.exhaustProfileValid = ReadBoolLine(file);
    for (CFloatPtSpec* p :
         {&c.intakeLash, &c.intakeRockerRatio, &c.exhaustLash, &c.exhaustRockerRatio,
          &c.trueIntakeCenterline, &c.trueExhaustCenterline})
        p->Read(file);
    c.SetUnits(metric);
    c.modified = false;
    *this = c;
}

void CCam::ReadLegacyCamRecord(CTextReader& file) { ReadLegacy(file, false); }

void CCam::ReadLegacyCamRecordSingleAdvance(CTextReader& file) { ReadLegacy(file, true); }

void CCam::ReadLegacy(CTextReader& file, bool bSingleAdvance) {
    const std::string version = cam_file::ReadVersionLine(file);
    if (!cam_file::IsLegacyCamVersion(version))
        throw CFileException(CamMessage::WrongCamFileVersion);
    const bool bHasSetB = cam_file::LegacyCamHasSetB(version);

    CCam c(*this);
    const int metric = ReadUnitsLine(file);
    c.SetUnits(0);
    spec_lines::ReadChoice(c.camshaftType, file);
    spec_lines::ReadChoice(c.lifterType, file);
    spec_lines::ReadChoice(c.timingMethodA, file);
    c.intakeAdvance.Read(file);
    if (bSingleAdvance) c.exhaustAdvance = c.intakeAdvance;
    else c.exhaustAdvance.Read(file);
    c.intakeValveLift.Read(file);
    c.exhaustValveLift.Read(file);
    c.liftsFromCamType = ReadBoolLine(file);
    ReadEventsOfMethod(c, true, file);
    if (bHasSetB) {
        spec_lines::ReadChoice(c.timingMethodB, file);
        ReadEventsOfMethod(c, false, file);
        c.rampRate.Read(file);
        c.autoRampRate = ReadBoolLine(file);
        ReadDescriptions(c.descriptions, file, false);
    } else {
        // The oldest records hold one set only; set B is then the other method.
        const bool bASeat = c.timingMethodA.IsValid() && c.timingMethodA.GetValue() == kSeatToSeat;
        const int methodB = bASeat ? kFiftyThou : kSeatToSeat;
        c.SetTimingMethodB(methodB);
        c.SetLimitsB(methodB);
    }
    c.SetUnits(metric);
    c.modified = false;
    *this = c;
}

void CCam::ReadAnySingleCamRecord(CTextReader& file) {
    // The header alone tells the generations apart; the record readers check it again.
    CTextReader probe(file);
    if (cam_file::ReadVersionLine(probe) == cam_file::kCurrentVersion) ReadCamRecord(file);
    else ReadLegacyCamRecordSingleAdvance(file);
}

bool CCam::SaveCamFile(const std::filesystem::path& path, std::uint16_t& nMessage) {
    try {
        CTextWriter writer;
        WriteCamRecord(writer);
        writer.SaveToFile(path);
    } catch (const CFileException& e) {
        nMessage = e.GetMessageNumber();
        return false;
    }
    modified = false;
    nMessage = 0;
    return true;
}

bool CCam::SaveCamFile(const std::filesystem::path& path) {
    std::uint16_t nMessage = 0;
    if (SaveCamFile(path, nMessage)) return true;
    ShowFileErrorMessage(CFileException(nMessage), path, true);
    return false;
}

bool CCam::LoadCamFile(const std::filesystem::path& path, std::uint16_t& nMessage) {
    try {
        CTextReader reader = CTextReader::FromFile(path, CamMessage::WrongCamFileVersion);
        ReadAnySingleCamRecord(reader);
    } catch (const CFileException& e) {
        nMessage = e.GetMessageNumber();
        return false;
    }
    nMessage = 0;
    return true;
}

bool CCam::LoadCamFile(const std::filesystem::path& path) {
    std::uint16_t nMessage = 0;
    if (LoadCamFile(path, nMessage)) return true;
    ShowFileErrorMessage(CFileException(nMessage), path, false);
    return false;
}

}  // namespace kst
