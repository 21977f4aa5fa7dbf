// The sibling engine files, section by section (record names are the
// native engine file's):
//
//  version line; unit flag (0/1, applied at the end); "Auto Calculate Valve
//  Sizes" and "Auto Run" flags; short block type, bore, stroke, cylinders;
//  [newer than 4.06] rod length, rod ratio, rod-ratio mode flag; head type,
//  valves, valve diameters, compression ratio, induction flow, pressure
//  drop; manifold type (translated), a fuel type, nitrous flow; forced
//  induction type (above 31 raised by 4), kind code, map number, blower
//  flow, two blower constants and the eight blower and intercooler
//  records; the fuel type (translated); cam file, cam group, airflow file,
//  flow block; [newer than 3.05] compression calculator flag, mode and ten
//  records; combustion space; [newer than 3.07] nitrous flag, a count N and
//  2N result lines; notes; two chart views; [newer than 4.05] report block.

#include "app/VardelImport.h"

#include <memory>
#include <string>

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
constexpr std::string_view kVersions[] = {"4.2",  "4.11", "4.10", "4.06", "4.05",
                                          "3.10", "3.08", "3.07", "3.06", "3.05"};
constexpr int kRank410 = 2, kRank406 = 3, kRank405 = 4, kRank307 = 7, kRank305 = 9;
constexpr int kCustomHeadType = 25;
constexpr int kMaxBlowerMap = 999;
constexpr int kForcedTypeShiftFrom = 31;  // the sibling lacks four of our blowers below this
constexpr int kForcedTypeShift = 4;

constexpr int kSvdManifolds[] = {-1, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                 23, 24, 25, 26, 27, 28, 29, 30, 31};
constexpr int kSvdFuels[] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kVrdManifolds[] = {-1, 3, 5, 10, 32, 11, 12, -1, 2, 6, 7, 9, 1, 4, 8, 28, 30, 13};
constexpr int kVrdFuels[] = {-1, 1, 2, 4, 6, 7, 9, 10};

// A part-type record whose number the sibling counts its own way: read as
// the sibling wrote it, translated, then stored through the record's own
// reader so its name and has-value rules are the usual ones. 47 for a
// number without translation or outside the record's range.
template <typename Translate>
void ReadTranslatedPart(CTextReader& file, CPartTypeSpec& spec, Translate translate) {
    CPartTypeSpec sibling(spec.GetLabel(), 1, 32767);
    sibling.Read(file);
    std::string number = std::string(spec_lines::kNoValue);
    if (sibling.HasValue()) {
        const std::optional<int> ours = translate(sibling.GetValue());
        if (!ours) throw CFileException(FileError::InvalidValue);
        number = StrFormat("%d", *ours);
    }
    const std::string name = sibling.GetText().empty() ? "*** No Value ***" : sibling.GetText();
    CTextReader lines(name + "\n" + number + "\n");
    spec.Read(lines);
}

struct Sections {
    VardelFileKind kind;
    int rank;  // 0 newest
    bool Newer(int olderRank) const { return rank < olderRank; }
};

void ReadShortBlockAndHeads(CTextReader& file, const Sections& s, CKestDoc& d) {
    d.shortBlockType.Read(file);
    d.bore.Read(file);
    d.stroke.Read(file);
    d.cylinders.Read(file);
    if (s.Newer(kRank406)) {
        d.rodLength.Read(file);
        d.rodRatio.Read(file);
        d.bRodRatioMaster = ReadBoolLine(file);
    }
    d.headType.Read(file);
    // Custom flow data: the valve sizes are the user's, not the head type's.
    if (d.headType.HasValue() && d.headType.GetValue() == kCustomHeadType)
        d.bAutoValveSizes = false;
    d.intakeValves.Read(file);
    d.exhaustValves.Read(file);
    d.intakeValveDia.Read(file);
    d.exhaustValveDia.Read(file);
    d.compressionRatio.Read(file);
    d.inductionFlow.Read(file);
    d.pressureDrop.Read(file);
}

void ReadInductionAndFuel(CTextReader& file, const Sections& s, CKestDoc& d) {
    const std::span<const int> manifolds = VardelManifoldTable(s.kind);
    ReadTranslatedPart(file, d.manifoldType,
                       [&](int n) { return TranslateVardelType(manifolds, n); });
    d.ConvertInductionFlow();
    // The first fuel line is the sibling's own number; the translated one
    // further down replaces it, so it is only checked to be readable.
    CPartTypeSpec firstFuel(d.fuelType.GetLabel(), 1, 32767);
    firstFuel.Read(file);
    // Older versions counted nitrous in other units; the import ends with no
    // nitrous either way, so the value read is only range-checked.
    d.fuel.nitrousFlow.Read(file);

    ReadTranslatedPart(file, d.forcedType, [](int n) -> std::optional<int> {
        return n > kForcedTypeShiftFrom ? n + kForcedTypeShift : n;
    });
    d.nBlowerKind = spec_lines::ReadIntInRange(file, 0, 4);
    d.nBlowerMap = spec_lines::ReadIntInRange(file, 0, kMaxBlowerMap);
    d.blowerFlow.Read(file);
    d.fBlowerConst1 = spec_lines::ReadFiniteReal(file);
    d.fBlowerConst2 = spec_lines::ReadFiniteReal(file);
    for (CFloatPtSpec* spec : {&d.turbineDia, &d.turbineAR}) spec->Read(file);
    d.turbos.Read(file);
    for (CFloatPtSpec* spec :
         {&d.internalRatio, &d.beltRatio, &d.boostLimit, &d.intercoolerEff, &d.intercoolerDrop})
        spec->Read(file);
    // The screw compressor's value is the catalog entry's own.
    d.fScrewConst = 0.0f;
    if (d.nBlowerKind == 4 && d.forcedType.HasValue()) {
        for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::ForcedInduction)) {
            if (entry.m_nPartNum == d.forcedType.GetValue()) d.fScrewConst = entry.m_fValues[11];
        }
    }

    const std::span<const int> fuels = VardelFuelTable(s.kind);
    ReadTranslatedPart(file, d.fuelType, [&](int n) { return TranslateVardelType(fuels, n); });
}

void ReadCamsAndFlow(CTextReader& file, const Sections& s, CKestDoc& d) {
    d.camFile.Read(file);
    // Camshafts with two cams came with version 4.10; older files hold one cam.
    if (s.rank <= kRank410) d.camshaft.ReadLegacyCamshaftRecord(file);
    else d.camshaft.ReadLegacySingleCam(file);
    d.airflowFile.Read(file);
    if (s.kind == VardelFileKind::SportCompact) d.headFlow.ReadSportCompactBlock(file);
    else d.headFlow.ReadSiblingBlock(file);
    d.headFlow.SetUnits(0);
}

void ReadCompressionAndResults(CTextReader& file, const Sections& s, CKestDoc& d) {
    if (s.Newer(kRank305)) {
        d.bCompressionFromCalc = ReadBoolLine(file);
        d.nCompressionMethod = spec_lines::ReadIntInRange(file, 1, 2);
        for (CFloatPtSpec* spec :
             {&d.chamberVolume, &d.gasketBore, &d.gasketThickness, &d.domeVolume, &d.reliefVolume,
              &d.deckDistance, &d.downBoreDistance, &d.deckMeasuredVolume, &d.gasketVolume,
              &d.deckVolume})
            spec->Read(file);
    }
    d.combustionSpace.Read(file);
    if (s.Newer(kRank307)) {
        spec_lines::ReadIntLine(file);  // the nitrous flag: follows from the nitrous record
        const long long n = spec_lines::ReadIntInRange(file, 1, 0x7FFFFFFF);
        for (long long i = 0; i < 2 * n; ++i) spec_lines::SkipNumbersLine(file, 3);
    }
}

void ReadNotesChartsReport(CTextReader& file, const Sections& s, CKestDoc& d) {
    d.notes.Read(file);
    d.chartSettings[0].Read(file);
    d.chartSettings[1].Read(file);
    if (s.Newer(kRank405)) {
        d.reportSpecs.SetDefaults("");
        d.reportSpecs.ReadBlock(file);
    }
}

std::unique_ptr<CKestDoc> ReadIntoFresh(const std::filesystem::path& path, VardelFileKind kind) {
    CTextReader reader = CTextReader::FromFile(path);
    auto fresh = std::make_unique<CKestDoc>();
    ReadVardelEngine(reader, kind, *fresh);
    return fresh;
}

void CommitImport(const CKestDoc& fresh, CKestDoc& into) {
    const std::string title = into.GetTitle();
    into.ClearComponents();
    into.CopyEngine(fresh);
    into.SetTitle(title);
    into.SetModifiedFlag(true);
    into.RecalculateEngine();
    into.UpdateAllViews();
}
}  // namespace

int VardelVersionRank(std::string_view version) {
    for (int i = 0; i < static_cast<int>(std::size(kVersions)); ++i) {
        if (kVersions[i] == version) return i;
    }
    return -1;
}

std::span<const int> VardelManifoldTable(VardelFileKind kind) {
    if (kind == VardelFileKind::SportCompact) return kSvdManifolds;
    return kVrdManifolds;
}

std::span<const int> VardelFuelTable(VardelFileKind kind) {
    if (kind == VardelFileKind::SportCompact) return kSvdFuels;
    return kVrdFuels;
}

std::optional<int> TranslateVardelType(std::span<const int> table, int nSiblingType) {
    if (nSiblingType < 0 || static_cast<std::size_t>(nSiblingType) >= table.size())
        return std::nullopt;
    const int ours = table[static_cast<std::size_t>(nSiblingType)];
    if (ours < 0) return std::nullopt;
    return ours;
}

void ReadVardelEngine(CTextReader& file, VardelFileKind kind, CKestDoc& d) {
    d.SetMetricUnits(0);
    const Sections s{kind, VardelVersionRank(spec_lines::ReadVersionLine(file))};
    if (s.rank < 0) throw CFileException(kind == VardelFileKind::SportCompact ? 227 : 228);

    const int nUnits = spec_lines::ReadIntInRange(file, 0, 1);
    d.bAutoValveSizes = ReadBoolLine(file);
    d.bAutoRun = ReadBoolLine(file);
    ReadShortBlockAndHeads(file, s, d);
    ReadInductionAndFuel(file, s, d);
    ReadCamsAndFlow(file, s, d);
    ReadCompressionAndResults(file, s, d);
    ReadNotesChartsReport(file, s, d);

    d.fuel.nitrousFlow.SetValueInUnits(0.0f, true);
    d.SetSimulationModel(SimModel::kFillingEmptying);
    d.SetMetricUnits(nUnits);
}

bool ImportVardelEngineFile(const std::filesystem::path& path, VardelFileKind kind, CKestDoc& into,
                            std::uint16_t& nMessage) {
    nMessage = 0;
    std::unique_ptr<CKestDoc> fresh;
    try {
        fresh = ReadIntoFresh(path, kind);
    } catch (const CFileException& e) {
        nMessage = e.GetMessageNumber();
        return false;
    }
    CommitImport(*fresh, into);
    return true;
}

bool ImportVardelEngineFile(const std::filesystem::path& path, VardelFileKind kind,
                            CKestDoc& into) {
    std::uint16_t nMessage = 0;
    if (!ImportVardelEngineFile(path, kind, into, nMessage)) {
        ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
        return false;
    }
    ShowImportantMessage(128);
    return true;
}

}  // namespace kst
