// The native engine file ".kvr": version "3.0", then the engine group by
// group, always in domestic units. Records, cams, flow data, charts and
// report settings write and read their own lines.

#include <string>
#include <string_view>

#include "app/DocUnitsGuard.h"
#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "catalog/PartCat.h"
#include "sim/SpecLines.h"

namespace kst {

namespace {
// Written as the first line and compared for equality on reading, before anything else is taken
// from the file. A change to the sequence of lines needs a new string here, or older files would
// pass the check and be read out of step.
constexpr std::string_view kVersion = "3.0";
// One past the 24 built-in head types for which RecalculateValveSizes holds valve shares.
constexpr int kCustomHeadType = 25;
constexpr int kMaxBlowerMap = 999;  // compressor map numbers are small list positions
}  // namespace

// --- writing --------------------------------------------------------------------------

void CKestDoc::WriteEngine(CTextWriter& file) {
    // Has to be in place before the first record is written: ReadEngine takes all numbers as
    // domestic ones, whatever units the user works in.
    CDocUnitsGuard units(*this);
    const int nUnits = units.Units();

    file.WriteLine(kVersion);
    // Selectors 4 and 5 name wave-action models that files store as 1.
    const int nModel = (nSimModel >= 1 && nSimModel <= 3) ? nSimModel : SimModel::kWaveAction;
    file.WriteLine(StrFormat("%d", nModel));
    file.WriteLine(StrFormat("%d", results.nCurrentIndex));
    // Stores only the user's choice of units, not the units of the numbers below. ReadEngine
    // applies it as its last step.
    file.WriteLine(StrFormat("%d", nUnits));
    WriteBoolLine(bAutoValveSizes, file);
    WriteBoolLine(bAutoRun, file);

    // From here on a value is known by its place in the sequence. ReadEngine asks for the same
    // records in the same order, so one added, dropped or moved here needs the same change there;
    // otherwise the reads after it take the wrong lines.
    cycles.Write(file);
    accuracyMode.Write(file);
    startRpm.Write(file);
    finishRpm.Write(file);
    rpmStep.Write(file);

    shortBlockType.Write(file);
    bore.Write(file);
    stroke.Write(file);
    cylinders.Write(file);
    rodLength.Write(file);
    rodRatio.Write(file);
    WriteBoolLine(bRodRatioMaster, file);
    pinOffset.Write(file);

    headType.Write(file);
    intakeValves.Write(file);
    exhaustValves.Write(file);
    intakeValveDia.Write(file);
    exhaustValveDia.Write(file);
    compressionRatio.Write(file);
    inductionFlow.Write(file);
    pressureDrop.Write(file);
    manifoldType.Write(file);
    carburetors.Write(file);
    cylindersPerCarb.Write(file);
    throttleBore.Write(file);
    throttleStyle.Write(file);
    runnerLength.Write(file);
    runnerBeginArea.Write(file);
    runnerMinArea.Write(file);

    forcedType.Write(file);
    file.WriteLine(StrFormat("%d", nBlowerKind));
    file.WriteLine(StrFormat("%d", nBlowerMap));
    blowerFlow.Write(file);
    file.WriteLine(StrFormat("%f", fBlowerConst1));
    file.WriteLine(StrFormat("%f", fBlowerConst2));
    turbineDia.Write(file);
    turbineAR.Write(file);
    turbos.Write(file);
    internalRatio.Write(file);
    beltRatio.Write(file);
    boostLimit.Write(file);
    intercoolerEff.Write(file);
    intercoolerDrop.Write(file);

    fuelType.Write(file);
    fuel.Write(file);

    exhaustSystem.Write(file);
    exhaustStyle.Write(file);
    exhaustPortArea.Write(file);
    headerPipes.Write(file);
    headerLength.Write(file);
    headerInlet.Write(file);
    headerExit.Write(file);
    collectorLength.Write(file);
    collectorInlet.Write(file);
    collectorExit.Write(file);
    megaphoneLength.Write(file);
    megaphoneEnd.Write(file);

    camFile.Write(file);
    camshaft.Write(file);
    intakeLash.Write(file);
    exhaustLash.Write(file);
    intakeRocker.Write(file);
    exhaustRocker.Write(file);

    airflowFile.Write(file);
    headFlow.Write(file);

    WriteBoolLine(bCompressionFromCalc, file);
    file.WriteLine(StrFormat("%d", nCompressionMethod));
    for (const CFloatPtSpec* spec :
         {&chamberVolume, &gasketBore, &gasketThickness, &domeVolume, &reliefVolume, &deckDistance,
          &downBoreDistance, &deckMeasuredVolume, &gasketVolume, &deckVolume, &combustionSpace})
        spec->Write(file);

    // A nitrous record without value counts as no nitrous, the same as a flow of zero. ReadEngine
    // passes over this flag.
    const bool bNitrous = fuel.nitrousFlow.IsValid() && fuel.nitrousFlow.GetValue() > 0.0f;
    file.WriteLine(StrFormat("%d", bNitrous ? 1 : 0));
    // Power and torque of the configured range, for programs that read
    // the format; points without results are written as zero.
    const int nPoints = ConfiguredPointCount();
    // ReadEngine uses this count to know how many lines to skip before the notes, so the loop
    // below must write exactly this many. It accepts 1 to CSimResults::kMaxPoints.
    file.WriteLine(StrFormat("%d", nPoints));
    const int nStep = rpmStep.IsValid() ? rpmStep.GetValue() : 500;
    // The filling-and-emptying model has a fixed grid that ignores the sweep settings: its points
    // are 1000, 1500, 2000 and so on. The other models use the configured sweep: with a start of
    // 2000 and a step of 250, point i = 3 is 2000 + 3 * 250 = 2750 rpm.
    const int nStart = nSimModel == SimModel::kFillingEmptying
                           ? 1000
                           : (startRpm.IsValid() ? startRpm.GetValue() : 1000);
    for (int i = 0; i < nPoints; ++i) {
        float fRpm = static_cast<float>(
            nStart + i * (nSimModel == SimModel::kFillingEmptying ? 500 : nStep));
        float fPower = 0.0f, fTorque = 0.0f;
        // There may be fewer results than configured points, for instance none before the first
        // run. A point with a result takes its rpm from the result too, so that the three numbers
        // of a line belong together; the rest keep the computed rpm with zero power and torque.
        if (i < results.Count()) {
            fRpm = results.Curve(1)[i];
            fPower = results.Curve(2)[i];
            fTorque = results.Curve(3)[i];
        }
        file.WriteLine(StrFormat("%.0f %f %f", fRpm, fPower, fTorque));
    }

    notes.Write(file);
    for (const CChartViewSettings& chart : chartSettings) chart.Write(file);
    reportSpecs.WriteBlock(file);
}

// The engine is first written in full to the writer and only then saved to the path, so a file
// error raised while the text is put together comes before the target is touched. Shows nothing to
// the user: nMessage is 0 on success and the error's message number on failure.
bool CKestDoc::WriteEngineFile(const std::filesystem::path& path, bool bAppend,
                               std::uint16_t& nMessage) {
    nMessage = 0;
    try {
        CTextWriter writer;
        WriteEngine(writer);
        writer.SaveToFile(path, bAppend);
        return true;
    } catch (const CFileException& error) {
        nMessage = error.GetMessageNumber();
        return false;
    }
}

// The variant for the user interface: it turns the message number back into an exception object to
// show the error. The last argument is true here and false in the reading counterpart.
bool CKestDoc::WriteEngineFile(const std::filesystem::path& path, bool bAppend) {
    std::uint16_t nMessage = 0;
    if (WriteEngineFile(path, bAppend, nMessage)) return true;
    ShowFileErrorMessage(CFileException(nMessage), path, true);
    return false;
}

// --- reading ------------------------------------------------------------------------------

void CKestDoc::ReadEngine(CTextReader& file) {
    // Comes before the limits and the records, since both are domestic figures.
    SetMetricUnits(0);

    if (spec_lines::ReadVersionLine(file) != kVersion)
        throw CFileException(FileError::WrongVersion);
    // WriteEngine maps any other selector to the wave-action model, so 1 to 3 covers what it
    // writes.
    nSimModel = spec_lines::ReadIntInRange(file, 1, 3);
    const int nIndex = spec_lines::ReadIntInRange(file, 0, CSimResults::kMaxPoints - 1);
    const int nUnits = spec_lines::ReadIntInRange(file, 0, 1);
    bAutoValveSizes = ReadBoolLine(file);
    bAutoRun = ReadBoolLine(file);

    startRpm.SetLimits(1000, 8500);
    finishRpm.SetLimits(2500, 14500);
    bore.SetLimits(2.0f, 7.5f);
    stroke.SetLimits(1.5f, 11.0f);
    cycles.Read(file);
    spec_lines::ReadChoice(accuracyMode, file);
    startRpm.Read(file);
    finishRpm.Read(file);
    rpmStep.Read(file);

    spec_lines::ReadChoice(shortBlockType, file);
    bore.Read(file);
    stroke.Read(file);
    cylinders.Read(file);
    rodLength.Read(file);
    rodRatio.Read(file);
    bRodRatioMaster = ReadBoolLine(file);
    pinOffset.Read(file);

    spec_lines::ReadChoice(headType, file);
    // Custom flow data: the valve sizes are the user's, not the head type's.
    if (headType.GetValue() == kCustomHeadType) bAutoValveSizes = false;
    intakeValves.Read(file);
    exhaustValves.Read(file);
    intakeValveDia.Read(file);
    exhaustValveDia.Read(file);
    compressionRatio.Read(file);
    inductionFlow.Read(file);
    pressureDrop.Read(file);
    spec_lines::ReadChoice(manifoldType, file);
    // The induction factor is not in the file, so it is worked out as soon as flow and pressure
    // drop are both read. A flow of 600 gives 600 * 0.00005387931 = 0.0323 at a drop of 1.5, and
    // 600 * 0.00003810418 = 0.0229 at 3.0 or more.
    ConvertInductionFlow();
    carburetors.Read(file);
    spec_lines::ReadChoice(cylindersPerCarb, file);
    throttleBore.Read(file);
    spec_lines::ReadChoice(throttleStyle, file);
    runnerLength.Read(file);
    runnerBeginArea.Read(file);
    runnerMinArea.Read(file);

    spec_lines::ReadChoice(forcedType, file);
    nBlowerKind = spec_lines::ReadIntInRange(file, 0, 4);
    nBlowerMap = spec_lines::ReadIntInRange(file, 0, kMaxBlowerMap);
    blowerFlow.Read(file);
    fBlowerConst1 = spec_lines::ReadFiniteReal(file);
    fBlowerConst2 = spec_lines::ReadFiniteReal(file);
    turbineDia.Read(file);
    turbineAR.Read(file);
    turbos.Read(file);
    internalRatio.Read(file);
    beltRatio.Read(file);
    boostLimit.Read(file);
    intercoolerEff.Read(file);
    intercoolerDrop.Read(file);
    // The screw compressor's value is the catalog entry's own.
    fScrewConst = 0.0f;
    // This constant is not in the file either. It stays zero for the other blower kinds and for a
    // part number the catalog group does not list.
    if (nBlowerKind == 4 && forcedType.HasValue()) {
        const auto& group = PartCatGroupEntries(PartCatGroup::ForcedInduction);
        for (const PartCatEntry& entry : group) {
            if (entry.m_nPartNum == forcedType.GetValue()) fScrewConst = entry.m_fValues[11];
        }
    }

    spec_lines::ReadChoice(fuelType, file);
    fuel.Read(file);

    spec_lines::ReadChoice(exhaustSystem, file);
    spec_lines::ReadChoice(exhaustStyle, file);
    exhaustPortArea.Read(file);
    headerPipes.Read(file);
    headerLength.Read(file);
    headerInlet.Read(file);
    headerExit.Read(file);
    collectorLength.Read(file);
    collectorInlet.Read(file);
    collectorExit.Read(file);
    megaphoneLength.Read(file);
    megaphoneEnd.Read(file);

    camFile.Read(file);
    camshaft.Read(file);
    intakeLash.Read(file);
    exhaustLash.Read(file);
    intakeRocker.Read(file);
    exhaustRocker.Read(file);

    airflowFile.Read(file);
    headFlow.Read(file);
    headFlow.SetUnits(0);

    bCompressionFromCalc = ReadBoolLine(file);
    nCompressionMethod = spec_lines::ReadIntInRange(file, 1, 2);
    // Same list in the same order as in WriteEngine. The last three are results that
    // RecalculateEngine can work out again after opening, but their lines must still be read to
    // keep the place.
    for (CFloatPtSpec* spec :
         {&chamberVolume, &gasketBore, &gasketThickness, &domeVolume, &reliefVolume, &deckDistance,
          &downBoreDistance, &deckMeasuredVolume, &gasketVolume, &deckVolume, &combustionSpace})
        spec->Read(file);

    spec_lines::ReadIntLine(file);  // the nitrous flag: follows from the nitrous record
    const int nPoints = spec_lines::ReadIntInRange(file, 1, CSimResults::kMaxPoints);
    for (int i = 0; i < nPoints; ++i) spec_lines::SkipNumbersLine(file, 3);  // rpm power torque

    notes.Read(file);
    for (CChartViewSettings& chart : chartSettings) chart.Read(file);
    reportSpecs.SetDefaults("");
    reportSpecs.ReadBlock(file);

    results.nCurrentIndex = nIndex;
    // Must stay last: switching earlier would have the remaining domestic numbers read into a
    // document set to metric.
    SetMetricUnits(nUnits);
}

bool CKestDoc::ReadEngineFile(const std::filesystem::path& path, std::uint16_t& nMessage) {
    nMessage = 0;
    try {
        // A file with NUL bytes (a binary file, an older program's record)
        // is a file of another kind, as one with another version line.
        CTextReader reader = CTextReader::FromFile(path, FileError::WrongVersion);
        // Read into a fresh engine and take it whole: a bad file leaves this
        // document as it was.
        auto fresh = std::make_unique<CKestDoc>();
        // Throws on a bad file, before any member of this document has been changed.
        fresh->ReadEngine(reader);
        const std::string title = m_strTitle;
        const CSimResults keptResults = results;
        CopyEngine(*fresh);
        // The file holds no results of its own: those of this document stay
        // until the next run replaces them.
        results = keptResults;
        // The selected point does come from the file, so it is set after the kept results are put
        // back, which would otherwise overwrite it.
        results.nCurrentIndex = fresh->results.nCurrentIndex;
        m_strTitle = title;
        return true;
    } catch (const CFileException& error) {
        nMessage = error.GetMessageNumber();
        return false;
    }
}

bool CKestDoc::ReadEngineFile(const std::filesystem::path& path) {
    std::uint16_t nMessage = 0;
    if (ReadEngineFile(path, nMessage)) return true;
    ShowFileErrorMessage(CFileException(nMessage), path, false);
    return false;
}

// Old results are dropped before RecalculateEngine, because that may start a run when bAutoRun is
// set and its results must survive. The modified flag is cleared after it, since the recalculation
// can set the flag when it changes the simulation model.
bool CKestDoc::OnOpenDocument(const std::filesystem::path& path) {
    if (!ReadEngineFile(path)) return false;
    ResetResults();
    SetPathName(path);
    RecalculateEngine();
    SetModifiedFlag(false);
    UpdateAllViews();
    return true;
}

// An incomplete engine is not saved; the user sees the first missing item that ValidateEngine
// meets. The path and the modified flag change only after the file is written, so a failed or
// cancelled save leaves the document marked as it was.
bool CKestDoc::OnSaveDocument(const std::filesystem::path& path) {
    std::uint16_t nCode = 0;
    if (!ValidateEngine(nCode)) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return false;
    }
    // Without results the power and torque lines would all be zero, so the user has to confirm;
    // any answer but OK cancels the save.
    if (results.Count() == 0 && ShowWarningMessage(204) != IDOK) return false;
    if (!WriteEngineFile(path, false)) return false;
    SetModifiedFlag(false);
    SetPathName(path);
    return true;
}

}  // namespace kst
