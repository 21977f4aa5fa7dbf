#pragma once
// The fuel and nitrous group of an engine: the nitrous flow, the single
// air/fuel ratio and the custom air/fuel table (100 pairs of RPM and ratio)
// with the flag that puts the table in use. Values are domestic.

#include <array>
#include <cstdint>

#include "sim/FloatPtSpec.h"

namespace kst {

class CTextReader;
class CTextWriter;

class CFuelSpecs {
public:
    static constexpr int kTableSize = 100;
    struct TablePair {
        float fRpm = 0.0f;  // rev/min
        float fRatio = 0.0f;
    };

    CFuelSpecs();

    // Nitrous 0 HP, ratio 12.5, table cleared and not in use.
    void Reset();
    void SetUnits(int nMetric);
    // The nitrous flow (15) and the air/fuel ratio (195) must have values.
    bool Validate(std::uint16_t& nCode) const;

    // "Nitrous Flow Rate", the table flag, "Air Fuel Ratio", then the 100
    // pairs "%f %f". Reading raises 45 for a line that cannot be read and 47
    // for a value outside its record's limits, a pair that is not finite or
    // a table ratio other than 0 (unused) outside the table's limits (those
    // of the table's editor, 1 to 36, wider than the single ratio's).
    // The group is read into a copy and taken on success.
    void Write(CTextWriter& file) const;
    void Read(CTextReader& file);

    bool operator==(const CFuelSpecs& other) const;

    CFloatPtSpec nitrousFlow;   // HP, 0..500
    CFloatPtSpec airFuelRatio;  // ratio, 1..25
    bool bCustomTable = false;  // the table below is in use instead of the ratio
    std::array<TablePair, kTableSize> table{};
};

}  // namespace kst
