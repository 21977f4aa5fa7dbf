#include "app/FuelSpecs.h"

#include <cmath>
#include <string>
#include <string_view>

#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "calc/AirFuelTable.h"
#include "sim/SpecLines.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {
// Nitrous is rated by the power it adds; the catalog's kits go to 500 HP.
constexpr float kNitrousMaxHp = 500.0f;
// Wide enough for every fuel of the catalog (methanol 6.5, lean petrol 15.6)
// and for nitromethane mixtures, which run near 2.
constexpr float kAirFuelMin = 1.0f;
constexpr float kAirFuelMax = 25.0f;
constexpr float kNewAirFuelRatio = 12.5f;
}  // namespace

CFuelSpecs::CFuelSpecs()
    : nitrousFlow("Nitrous Flow Rate", kUnitHorsepower, 0.0f, kNitrousMaxHp, kUnitHorsepower, 1.0f),
      airFuelRatio("Air Fuel Ratio", kUnitNone, kAirFuelMin, kAirFuelMax, kUnitNone, 1.0f) {
    Reset();
}

void CFuelSpecs::Reset() {
    nitrousFlow.SetValueInUnits(0.0f, true);
    airFuelRatio.SetValueInUnits(kNewAirFuelRatio, true);
    bCustomTable = false;
    table.fill(TablePair{});
}

void CFuelSpecs::SetUnits(int nMetric) {
    nitrousFlow.ConvertUnits(nMetric == 0);
    airFuelRatio.ConvertUnits(nMetric == 0);
}

bool CFuelSpecs::Validate(std::uint16_t& nCode) const {
    if (!nitrousFlow.IsValid()) {
        nCode = 15;
        return false;
    }
    if (!airFuelRatio.IsValid()) {
        nCode = 195;
        return false;
    }
    return true;
}

void CFuelSpecs::Write(CTextWriter& file) const {
    nitrousFlow.Write(file);
    WriteBoolLine(bCustomTable, file);
    airFuelRatio.Write(file);
    for (const TablePair& pair : table) file.WriteLine(StrFormat("%f %f", pair.fRpm, pair.fRatio));
}

void CFuelSpecs::Read(CTextReader& file) {
    CFuelSpecs copy(*this);
    copy.nitrousFlow = nitrousFlow;
    copy.airFuelRatio = airFuelRatio;
    copy.nitrousFlow.Read(file);
    copy.bCustomTable = ReadBoolLine(file);
    copy.airFuelRatio.Read(file);
    for (TablePair& pair : copy.table) {
        const std::string line = file.ReadLineOrThrow();
        std::string_view first, second;
        double rpm = 0.0, ratio = 0.0;
        if (!spec_lines::SplitTwo(line, first, second) || !ParseDoubleToken(first, rpm) ||
            !ParseDoubleToken(second, ratio))
            throw CFileException(FileError::Read);
        if (!std::isfinite(static_cast<float>(rpm)) || !std::isfinite(static_cast<float>(ratio)))
            throw CFileException(FileError::InvalidValue);
        // A ratio of 0 marks an unused pair (the run takes the single ratio
        // there); any other ratio is held to the table's own limits, the
        // ones its editor enforces, so every table it writes opens again.
        const auto fRatio = static_cast<float>(ratio);
        if (ratio != 0.0 && !CAirFuelTable::IsRatioInRange(fRatio))
            throw CFileException(FileError::InvalidValue);
        pair.fRpm = static_cast<float>(rpm);
        pair.fRatio = fRatio;
    }
    *this = copy;
}

bool CFuelSpecs::operator==(const CFuelSpecs& other) const {
    auto same = [](const CFloatPtSpec& a, const CFloatPtSpec& b) {
        return a.HasValue() == b.HasValue() && a.GetValue() == b.GetValue() &&
               a.GetUnits() == b.GetUnits();
    };
    if (!same(nitrousFlow, other.nitrousFlow) || !same(airFuelRatio, other.airFuelRatio) ||
        bCustomTable != other.bCustomTable)
        return false;
    for (int i = 0; i < kTableSize; ++i) {
        if (table[i].fRpm != other.table[i].fRpm || table[i].fRatio != other.table[i].fRatio)
            return false;
    }
    return true;
}

}  // namespace kst
