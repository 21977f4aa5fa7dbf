// The document's cam import (see KestDocCams.h).

#include "app/KestDocCams.h"

#include <cmath>
#include <system_error>
#include <utility>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/Paths.h"
#include "base/Util.h"
#include "cam/ImportCam.h"

namespace kst {

namespace {

constexpr int kImportedProfileType = 14;
constexpr const char* kImportedProfileName = "Imported Profile";
// Both limits are in inches and are compared before any unit conversion, so they hold for a metric
// engine too.
constexpr float kMinValveLift = 0.05f;  // in
constexpr float kMaxValveLift = 1.5f;   // in

// One chooser serves every document. The function-local static is built on first use, so a chooser
// can be installed at any point of start-up.
CamLobeChooser& Chooser() {
    static CamLobeChooser chooser;
    return chooser;
}

// A value for a checked record, or the record's message.
bool Fits(const CFloatPtSpec& spec, float f) { return std::isfinite(f) && spec.IsValueInRange(f); }

}  // namespace

// Replaces any earlier chooser; an empty function uninstalls it, after which ImportCamData reports
// a cancel.
void SetCamLobeChooser(CamLobeChooser chooser) { Chooser() = std::move(chooser); }
bool HasCamLobeChooser() { return static_cast<bool>(Chooser()); }

std::filesystem::path ForeignCamFolder() {
    const std::filesystem::path folder = UserDataDir() / "Cam Files" / "CamFiles (Other)";
    std::error_code ec;
    // The error_code overload reports failure without throwing, and the code is ignored: the path
    // is returned even if the folder could not be created.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// Works in three stages: check the lift, fill and check a copy of the receiving cam, then copy it
// back. Each refusal returns before the copy back, so the document is still untouched.
std::uint16_t TransferToCam(CKestDoc& doc, const CamLobe& lobe) {
    KST_ASSERT(lobe.destination >= 0 && lobe.destination <= 3);
    const bool bIntake = lobe.IsIntakeDestination();
    CCam& target =
        lobe.IsHighSpeedDestination() ? doc.camshaft.highSpeedCam : doc.camshaft.lowSpeedCam;
    CCam& other =
        lobe.IsHighSpeedDestination() ? doc.camshaft.lowSpeedCam : doc.camshaft.highSpeedCam;

    const float fValveLift = lobe.MaxValveLift();
    // The isfinite test is needed because a NaN would pass both comparisons. The limits themselves
    // are accepted.
    if (!std::isfinite(fValveLift) || fValveLift < kMinValveLift || fValveLift > kMaxValveLift) {
        if (bIntake) {
            ShowErrorMessage(32);
            return 32;
        }
        ShowErrorMessage(33);
        return 33;
    }

    // The receiving cam in seat-to-seat timing, as the timing command sets
    // it (the sets change places, so the other lobe keeps both of its own),
    // on a copy: nothing changes until every value fits. Set B takes the
    // lobe's 0.050-inch events.
    CCam cam(target);
    cam.SelectTimingMethod(kSeatToSeat);
    // The method and limits of set B must be in place before the range checks below, which test
    // the 0.050-inch events against them. A set B already at 0.050 inch keeps its limits.
    if (!cam.timingMethodB.IsValid() || cam.timingMethodB.GetValue() != kFiftyThou) {
        cam.SetTimingMethodB(kFiftyThou);
        cam.SetLimitsB(kFiftyThou);
    }
    // These references point into the copy, not into the document's cam.
    CFloatPtSpec& openA = bIntake ? cam.ivoA : cam.evoA;
    CFloatPtSpec& closeA = bIntake ? cam.ivcA : cam.evcA;
    CFloatPtSpec& openB = bIntake ? cam.ivoB : cam.evoB;
    CFloatPtSpec& closeB = bIntake ? cam.ivcB : cam.evcB;
    CFloatPtSpec& trueCenterline = bIntake ? cam.trueIntakeCenterline : cam.trueExhaustCenterline;
    CFloatPtSpec& valveLift = bIntake ? cam.intakeValveLift : cam.exhaustValveLift;
    CFloatPtSpec& lash = bIntake ? cam.intakeLash : cam.exhaustLash;
    CFloatPtSpec& rocker = bIntake ? cam.intakeRockerRatio : cam.exhaustRockerRatio;
    // The record is checked and set in the units it shows, while the lobe is in inches: with a
    // factor of 25.4, a lift of 0.5 becomes 12.7.
    const float fLiftShown =
        valveLift.IsForeign() ? fValveLift * valveLift.GetFactor() : fValveLift;
    const float fLashShown = lash.IsForeign() ? lash.GetFactor() * lobe.lash : lobe.lash;

    // The order of the rows decides which message appears when several values are out of range, as
    // the first misfit ends the check. Both timing sets share the event messages.
    const struct {
        CFloatPtSpec* spec;
        float value;
        std::uint16_t message;
    } kValues[] = {
        {&openA, lobe.openA, static_cast<std::uint16_t>(bIntake ? 34 : 36)},
        {&closeA, lobe.closeA, static_cast<std::uint16_t>(bIntake ? 35 : 37)},
        {&openB, lobe.openB, static_cast<std::uint16_t>(bIntake ? 34 : 36)},
        {&closeB, lobe.closeB, static_cast<std::uint16_t>(bIntake ? 35 : 37)},
        {&trueCenterline, lobe.profileCenterline, static_cast<std::uint16_t>(bIntake ? 38 : 39)},
        {&valveLift, fLiftShown, static_cast<std::uint16_t>(bIntake ? 32 : 33)},
        {&lash, fLashShown, 47},
        {&rocker, lobe.rockerRatio, 47},
    };
    for (const auto& v : kValues) {
        if (!Fits(*v.spec, v.value)) {
            ShowErrorMessage(ErrorMsg::FromNumber(v.message));
            return v.message;
        }
    }
    for (const auto& v : kValues) v.spec->SetValue(v.value);

    if (bIntake) {
        cam.intakeProfile = lobe.lift;
        // The profile is stored even when the lobe is to be converted to 10-point timing; it is
        // then only marked as not valid.
        cam.intakeProfileValid = !lobe.convertToTenPoint;
    } else {
        cam.exhaustProfile = lobe.lift;
        cam.exhaustProfileValid = !lobe.convertToTenPoint;
    }
    cam.autoRampRate = true;
    cam.camshaftType.SetValue(kImportedProfileType, kImportedProfileName, false);
    cam.modified = true;
    // Runs after all the records are written, so the derived values rest on the new events, lift
    // and lash.
    cam.ComputeDerived();

    // The first change to the document; nothing after it can refuse the lobe.
    target.CopyFrom(cam);
    // The other cam takes only the type and name.
    other.camshaftType.SetValue(kImportedProfileType, kImportedProfileName, false);
    doc.nCamImportDestination = lobe.destination;
    return 0;
}

void ApplyCustomCamType(CKestDoc& doc, const std::string& description, bool bKeepData) {
    KST_ASSERT(!description.empty());
    // With bKeepData set, the cam file record and both cams' data stay and only the type and name
    // change.
    if (!bKeepData) {
        doc.camFile.ClearValue();
        doc.camshaft.lowSpeedCam.Clear();
        doc.camshaft.highSpeedCam.Clear();
    }
    constexpr int kCustomType = 13;
    doc.camshaft.lowSpeedCam.camshaftType.SetValue(kCustomType, description.c_str(), false);
    doc.camshaft.highSpeedCam.camshaftType.SetValue(kCustomType, description.c_str(), false);
}

// Does not recalculate or redraw the engine; RunTool does both when a tool hook returns true.
int ImportCamData(CKestDoc& doc, const std::filesystem::path& path) {
    std::uint16_t nMessage = 0;
    const std::optional<std::string> bytes = ReadWholeFile(path, nMessage);
    if (!bytes) {
        ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
        return cam_import_result::kNotRead;
    }
    const CamImportFormat format = CamImportFormatOf(path);
    std::unique_ptr<CImportCam> reader = MakeCamImporter(format, *bytes);
    // The empty test comes first so that Read never runs on an empty file, and a null reader
    // counts as an unknown format.
    const std::uint16_t nRead =
        bytes->empty() || !reader ? cam_import::kNotACamFile : reader->Read();
    if (nRead != 0) {
        // A damaged Cam Pro Plus file has a message of its own; every other
        // file that gives no lobe is not a cam file the import can read.
        if (nRead == cam_import::kInvalidCamProPlus) {
            ShowErrorMessage(222);
            return cam_import::kInvalidCamProPlus;
        }
        ShowErrorMessage(238);
        return cam_import::kNotACamFile;
    }
    std::vector<CamLobe>& lobes = reader->Lobes();
    int nChosen = 0;
    // The chooser edits the lobes in place, so the destination and events it sets are what
    // TransferToCam reads.
    if (!Chooser() || !Chooser()(doc, lobes, nChosen)) return cam_import_result::kCancelled;
    KST_ASSERT(nChosen >= 0 && nChosen < static_cast<int>(lobes.size()));
    // Refers into the reader's own list, so the reader must live until the transfer is done.
    const CamLobe& lobe = lobes[static_cast<std::size_t>(nChosen)];
    if (const std::uint16_t nRefused = TransferToCam(doc, lobe); nRefused != 0) return nRefused;
    CCam& receiving =
        lobe.IsHighSpeedDestination() ? doc.camshaft.highSpeedCam : doc.camshaft.lowSpeedCam;
    // TransferToCam leaves this flag alone, so it is cleared here, and only after a successful
    // transfer.
    receiving.liftsFromCamType = false;
    return cam_import_result::kImported;
}

}  // namespace kst
