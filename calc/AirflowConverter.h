#pragma once
// The airflow pressure-drop converter: an airflow measured at one pressure
// drop, scaled to the airflow of the same restriction at another drop
// (flow grows with the root of the drop). With a carburetor rating
// standard chosen (two-barrel at 3.0 inHg, four-barrel at 1.5 inHg) the
// converted airflow and the standard's drop become the engine's
// "Induction Flow" and "Pressure Drop".
//
// Each pressure record shows one pressure in two forms: its water column
// (inH2O or cmH2O, the record's domestic unit) and its mercury column (inHg
// or cmHg, the record's foreign unit, 0.0738 inHg per inH2O).

#include <cstdint>

#include "sim/FloatPtSpec.h"

namespace kst {

class CAirflowConverter {
public:
    enum Standard { kNoStandard = 0, kTwoBarrel = 1, kFourBarrel = 2 };

    // The standards' drops (13.55 inH2O per inHg, 2.54 cm per inch).
    static constexpr float kTwoBarrelInHg = 3.0f;
    static constexpr float kTwoBarrelInH2O = 40.65f;
    static constexpr float kTwoBarrelCmHg = 7.62f;
    static constexpr float kTwoBarrelCmH2O = 103.251f;
    static constexpr float kFourBarrelInHg = 1.5f;
    static constexpr float kFourBarrelInH2O = 20.325f;
    static constexpr float kFourBarrelCmHg = 3.81f;
    static constexpr float kFourBarrelCmH2O = 51.6255f;
    // The induction airflow ratings a run accepts, cfm.
    static constexpr float kMinRating = 40.0f;
    static constexpr float kMaxRating = 7000.0f;

    // nUnits: 0 inch pressures, 1 centimetre pressures (any other value is
    // a programming error). The known pressure starts in its water column,
    // the calculated one in its mercury column at the four-barrel standard.
    explicit CAirflowConverter(int nUnits);

    int Units() const { return m_nUnits; }
    CFloatPtSpec& KnownAirflow() { return m_knownAirflow; }
    CFloatPtSpec& KnownPressure() { return m_nUnits == 0 ? m_knownInch : m_knownMetric; }
    CFloatPtSpec& CalculatedPressure() { return m_nUnits == 0 ? m_calcInch : m_calcMetric; }
    const CFloatPtSpec& CalculatedAirflow() const { return m_calcAirflow; }

    int GetStandard() const { return m_nStandard; }
    // 1 and 2 set the calculated pressure to the standard's drop in the
    // unit it shows and recalculate; 0 leaves the pressure free to edit.
    void SetStandard(int nStandard);

    // Shows a pressure in its mercury (true) or water (false) column.
    void SetKnownPressureMercury(bool bMercury);
    void SetCalculatedPressureMercury(bool bMercury);
    bool IsKnownPressureMercury() const;
    bool IsCalculatedPressureMercury() const;

    // The calculated airflow from the known airflow and the two pressures,
    // to one decimal; no value while one of the three has none.
    void Recalculate();

    // What OK needs: 0 when the rating may be taken, else the message that
    // refuses it (98 no known pressure, 97 no known airflow, 99 a rating
    // outside 40 to 7000 cfm). Meaningless for "No Ratings Standard".
    std::uint16_t CheckRating();
    // The converted airflow (cfm) and the standard's drop (inHg).
    void GetRating(float& fAirflow, float& fPressure) const;

    // A pressure record's value in its water column, whatever it shows.
    static float WaterColumn(const CFloatPtSpec& pressure);

private:
    int m_nUnits;
    int m_nStandard = kFourBarrel;
    CFloatPtSpec m_knownAirflow;
    CFloatPtSpec m_knownInch, m_knownMetric;
    CFloatPtSpec m_calcAirflow;
    CFloatPtSpec m_calcInch, m_calcMetric;
};

}  // namespace kst
