#pragma once
// The induction flow calculator: the engine's total induction airflow and
// its flow coefficient, either from the throttle bore of one throttle per
// cylinder (a butterfly in the bore passes three quarters of what an open
// flat slide does) or from the rated airflow of each carburetor or
// throttle body.
//
// The calculator works on its own records; the window that runs it reads
// them from the engine and writes the result back only on Apply.

#include <cstdint>

#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"

namespace kst {

// cfm that one square foot of open throttle passes at the 1.5 inHg rating
// drop.
inline constexpr float kThrottleFlowPerSqFt = 12914.3f;
// Flow coefficient per cfm at the 1.5 inHg and 3.0 inHg rating drops (the
// two differ by the square root of two).
inline constexpr float kCoefficientAt1_5InHg = 0.0000538793101f;
inline constexpr float kCoefficientAt3_0InHg = 0.0000381041791f;

// Total flow of nThrottles throttles of fBoreIn inches.
float ThrottleBoreFlow(float fBoreIn, int nThrottles, bool bButterfly);
// fTotal x the coefficient per cfm of the rating drop (inHg).
float InductionFlowCoefficient(float fTotal, float fTestPressure);
// The bore of one throttle per cylinder that passes fFlow cfm, kept within
// 0.25 to 5.0 in.
float ThrottleBoreForFlow(float fFlow, int nCylinders);

// What the calculator starts from: the engine's own records.
struct InductionFlowSource {
    const CFloatPtSpec& inductionFlow;  // "Induction Flow", cfm
    const CFloatPtSpec& throttleBore;   // "Throttle Bore Diameter"
    const CIntegerSpec& carburetors;    // "Number of Carburetors"
    const CIntegerSpec& cylinders;      // "Number of Cylinders"
    const CFloatPtSpec& pressureDrop;   // "Pressure Drop", inHg
    int nThrottleStyle;                 // "Throttle Style" id: 1 butterfly, 2 flat slide
    int nCylindersPerCarb;              // "Cylinders per Carburetor" id
};

class CInductionFlowCalc {
public:
    struct Result {
        float fTotal = 0.0f;        // cfm, limited to 40 .. 7000
        float fCoefficient = 0.0f;  // of the total before limiting
        bool bLimited = false;      // the total had to be limited (warning 212)
    };

    explicit CInductionFlowCalc(const InductionFlowSource& source);

    CFloatPtSpec& ThrottleBore() { return m_throttleBore; }
    CIntegerSpec& Carburetors() { return m_carburetors; }
    CIntegerSpec& Throttles() { return m_throttles; }
    CFloatPtSpec& AirflowPerCarb() { return m_airflowPerCarb; }

    bool IsBoreMode() const { return m_bBoreMode; }
    // Bore mode rates at 1.5 inHg; the carburetor mode at the chosen drop.
    void SetBoreMode(bool bBore);
    // 0 butterfly, 1 flat slide.
    int StyleIndex() const { return m_nStyle; }
    void SetStyleIndex(int nIndex);
    // The drop the carburetor mode's list holds (1.5 or 3.0 inHg).
    float ListedPressure() const { return m_fListedPressure; }
    void SetListedPressure(float fInHg);
    // The drop the results are rated at.
    float TestPressure() const { return m_bBoreMode ? 1.5f : m_fListedPressure; }

    float TotalFlow() const;
    float FlowCoefficient(float fTotal) const;
    // What Apply writes.
    Result ApplyResult() const;

private:
    CFloatPtSpec m_throttleBore;
    CIntegerSpec m_carburetors;
    CIntegerSpec m_throttles;
    CFloatPtSpec m_airflowPerCarb;
    int m_nStyle = 0;
    bool m_bBoreMode = false;
    float m_fListedPressure = 1.5f;
};

}  // namespace kst
