#include "sim/EngKest.h"

#include <algorithm>
#include <cmath>

#include "base/ErrCode.h"
#include "base/Paths.h"
#include "sim/EngKestThermo.h"
#include "sim/EngineSource.h"
#include "sim/PeakPressureList.h"
#include "sim/Supercharger.h"

namespace kst {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPaPerPsi = 6894.7573;
constexpr double kPaPerInHg = 3386.389;
constexpr double kMetrePerInch = 0.0254;
constexpr double kSqMetrePerSqInch = 0.00064516;
constexpr double kAmbientPsia = 14.7;
constexpr double kAmbientTempK = 539.67 / 1.8;  // 80 deg F
constexpr double kWallTempK = 800.0 / 1.8;      // combustion-chamber wall
constexpr double kStartTempK = 2000.0 / 1.8;    // gas at exhaust opening
constexpr double kExhaustPortTempK = 1999.67 / 1.8;
constexpr double kStartPressurePsia = 29.4;

// Scheme constants
constexpr double kStepStability = 0.9;   // lambda * step kept below this per substep (AB2: 1)
constexpr int kMaxSubsteps = 64;
constexpr double kTablePerDeg = 2.0;     // crank tables: entries per degree
constexpr int kTableEntries = 720 * 2 + 1;
constexpr double kBurnStart = 700.0;     // deg, start of heat release (20 deg before firing TDC),
                                         // half burnt about 11 deg after TDC as at best timing
constexpr double kBurnDuration = 60.0;   // deg
constexpr double kWiebeA = 5.0;          // Wiebe efficiency parameter (Heywood 9.4)
constexpr double kWiebeM = 2.0;          // Wiebe form factor
constexpr double kCombustionEff = 0.95;  // fraction of the burnable fuel's heat released
constexpr double kAnnandA = 0.4;         // Annand's constant a (0.35 to 0.8), Re^0.7
constexpr double kRunnerLossK = 1.0;     // velocity heads lost along the intake runner
constexpr double kHeaderLossK = 1.0;     // velocity heads lost along the exhaust primary
// A lumped column of length L and section A with a port volume 4 A L / pi^2
// rings at the open pipe's quarter-wave frequency pi a / (2 L).
constexpr double kPortVolumeFactor = 4.0 / (kPi * kPi);

struct FuelProps {
    double fHeating;  // J/kg, lower heating value
    double fStoich;   // stoichiometric air/fuel ratio
};

// Lower heating values and stoichiometric ratios (Heywood, table D.4).
FuelProps FuelFor(int nCode) {
    if (nCode >= 10 && nCode <= 18) return {19.9e6, 6.47};  // methanol
    if (nCode == 19) return {26.9e6, 9.0};                 // ethanol
    if (nCode == 20) return {46.4e6, 15.7};                // propane
    if (nCode == 21) return {50.0e6, 17.2};                // natural gas (methane)
    if (nCode == 22) return {11.3e6, 1.7};                 // nitromethane
    return {43.4e6, 14.6};                                 // gasoline
}

// Effective flow area of the valves of one side at a lift (all SI).
double ValveArea(double fLift, double fDia, int nValves, const EngKestFlowTable& table,
                 double fPortCap) {
    if (fLift <= 0.0 || fDia <= 0.0) return 0.0;
    const double cd = CEngKest::FlowCoefficient(table, static_cast<float>(fLift / fDia));
    double a = cd * kPi * fDia * fLift * nValves;
    if (table.nPoints == 0 && fPortCap > 0.0) a = std::min(a, fPortCap);
    return a;
}

// Lift between the seat events of one valve: L sin^1.5 of the lobe phase.
// Fuller than a harmonic lobe; a 270 deg seat-to-seat lobe of 0.45 in then
// measures about 230 deg at 0.050 in, as production cams do.
double LobeLift(double fTheta, double fOpen, double fClose, double fMaxLift) {
    const double dur = fClose - fOpen;
    if (dur <= 0.0) return 0.0;
    double phase = std::fmod(fTheta - fOpen, 720.0);
    if (phase < 0.0) phase += 720.0;
    if (phase >= dur) return 0.0;
    const double s = std::sin(kPi * phase / dur);
    return fMaxLift * s * std::sqrt(s);
}

// Wiebe burn rate (fraction per degree), normalised to burn all of it within
// the window, tabulated at 0.1 deg.
constexpr int kBurnTablePerDeg = 10;
constexpr int kBurnTableEntries = static_cast<int>(kBurnDuration) * kBurnTablePerDeg + 1;
const double* BurnTable() {
    static const struct Table {
        double af[kBurnTableEntries];
        Table() {
            const double norm = 1.0 - std::exp(-kWiebeA);
            for (int i = 0; i < kBurnTableEntries; ++i) {
                const double phi = static_cast<double>(i) / (kBurnTableEntries - 1);
                af[i] = kWiebeA * (kWiebeM + 1.0) / kBurnDuration * std::pow(phi, kWiebeM) *
                        std::exp(-kWiebeA * std::pow(phi, kWiebeM + 1.0)) / norm;
            }
        }
    } s_table;
    return s_table.af;
}

// Geometry and valve areas at one crank angle.
struct Station {
    double fTheta = 0.0;
    double fVolume = 0.0;   // m^3
    double fVolRate = 0.0;  // m^3/deg
    double fIntakeArea = 0.0;   // m^2 effective
    double fExhaustArea = 0.0;  // m^2 effective
};

// State: cylinder mass and temperature, intake runner flow and port mass,
// exhaust primary flow and port mass.
struct State {
    double m = 0.0, T = 0.0, qi = 0.0, mpi = 0.0, qe = 0.0, mpe = 0.0;
};

struct Flows {
    double fIntake = 0.0;   // kg/deg into the cylinder through the intake valve
    double fExhaust = 0.0;  // kg/deg out of the cylinder through the exhaust valve
};

}  // namespace

struct CEngKest::PointResult {
    double fWork = 0.0;         // J per cylinder and cycle
    double fIntakeMass = 0.0;   // kg, net through the intake valve
    double fPeakPa = 0.0;
    double fEndPa = 0.0;
    double fMinPortPa = 0.0;
    double fIntakeTempK = 0.0;
    double fInletPa = 0.0;      // intake (plenum supply) pressure
    double fDrivePsi = 0.0;     // supercharger drive as a mean pressure
};

namespace {

// |dPhi/dr| of the flow function, taken no lower than at r = 0.9. Near
// balance Phi goes as sqrt(1 - r), whose slope is Phi / (2 (1 - r)).
double FlowSlope(double r) {
    const double linear = detail::PhiTable().fLinearSlope;
    if (r >= kKestLinearRatio) return linear;
    const double x = std::max(r, 0.9);
    return std::min(linear, KestFlowFunction(x) / (2.0 * (1.0 - x)));
}

// The cycle of one grid point.
class CCycle {
public:
    const CEngKestCylinder* pCyl = nullptr;
    double fRpm = 0.0;
    double fSecPerDeg = 0.0;
    double fPlenumPa = 0.0, fChargeT = 0.0, fCollectorPa = 0.0;
    double fRunnerA = 0.0, fRunnerL = 0.0, fRunnerV = 0.0;
    double fHeaderA = 0.0, fHeaderL = 0.0, fHeaderV = 0.0;
    double fPistonSpeed = 0.0;  // m/s, mean
    double fHeatTotal = 0.0;    // J released by the burn
    double fChargeEnthalpy = 0.0;    // J/kg of the fresh charge
    double fBackflowEnthalpy = 0.0;  // J/kg of exhaust flowing back
    double fColumnRate = 0.0;        // 1/s, ringing of the faster gas column
    // Per-point factors of the rates (per crank degree)
    double fIntakePortPerKg = 0.0, fExhaustPortPerKg = 0.0;  // Pa/kg of the port volumes
    double fWallBase = 0.0, fWallPerVolume = 0.0;            // m^2, m^2/m^3
    double fRunnerDrive = 0.0, fRunnerLoss = 0.0;
    double fHeaderDrive = 0.0, fHeaderLoss = 0.0, fHeaderLossFloor = 0.0;
    void SetPointConstants() {
        fIntakePortPerKg = kKestGasConstant * fChargeT / fRunnerV;
        fExhaustPortPerKg = kKestGasConstant * kExhaustPortTempK / fHeaderV;
        const double ap = pCyl->PistonArea();
        fWallPerVolume = kPi * pCyl->Bore() / ap;
        fWallBase = 2.0 * ap - fWallPerVolume * pCyl->ClearanceVolume();
        const double rhoI = fPlenumPa / (kKestGasConstant * fChargeT);
        fRunnerDrive = fRunnerA / fRunnerL * fSecPerDeg;
        fRunnerLoss = kRunnerLossK / (2.0 * rhoI * fRunnerA * fRunnerL) * fSecPerDeg;
        // rho of the primary = port mass / port volume
        fHeaderDrive = fHeaderA / fHeaderL * fSecPerDeg;
        fHeaderLoss = kHeaderLossK * fHeaderV / (2.0 * fHeaderA * fHeaderL) * fSecPerDeg;
        fHeaderLossFloor = 0.05 * fHeaderV;  // density floor 0.05 kg/m^3
        fChargeEnthalpy = KestInternalEnergy(fChargeT) + kKestGasConstant * fChargeT;
        fBackflowEnthalpy = KestInternalEnergy(kExhaustPortTempK) + kKestGasConstant * kExhaustPortTempK;
        const double a2 = kKestFlowGamma * kKestGasConstant;
        const double wi = std::sqrt(a2 * fChargeT * fRunnerA / (fRunnerL * fRunnerV));
        const double we = std::sqrt(a2 * kExhaustPortTempK * fHeaderA / (fHeaderL * fHeaderV));
        fColumnRate = std::max(wi, we);
        SetHeatScale();
    }
    bool bBurnSet = false;

    // Crank tables of the pass (volume, its rate and the valve areas of the
    // cam set), linear between their half-degree entries.
    const double* pfVolume = nullptr;
    const double* pfVolumeRate = nullptr;
    const double* pfIntakeArea = nullptr;
    const double* pfExhaustArea = nullptr;

    Station At(double th) const {
        double x = th;
        while (x >= 720.0) x -= 720.0;
        while (x < 0.0) x += 720.0;
        const double u = x * kTablePerDeg;
        const int i = std::min(static_cast<int>(u), kTableEntries - 2);
        const double f = u - i;
        auto lerp = [&](const double* t) { return t[i] + f * (t[i + 1] - t[i]); };
        Station s;
        s.fTheta = th;
        s.fVolume = lerp(pfVolume);
        s.fVolRate = lerp(pfVolumeRate);
        s.fIntakeArea = lerp(pfIntakeArea);
        s.fExhaustArea = lerp(pfExhaustArea);
        return s;
    }

    // Annand: h = a k/B Re^0.7, Re = rho Sp B / mu, with k = 0.0263 (T/300)^0.76
    // and mu = 1.846e-5 (T/300)^0.7 for air; so h = C rho^0.7 (T/300)^0.27.
    double fHeatScale = 0.0;  // C of the point
    void SetHeatScale() {
        const double b = pCyl->Bore();
        fHeatScale = kAnnandA * 0.0263 / b * std::pow(fPistonSpeed * b / 1.846e-5, 0.7);
    }
    double HeatCoefficient(const State& y, double fVolume) const {
        const float rho = static_cast<float>(y.m / fVolume);
        const float tr = static_cast<float>(y.T / 300.0);
        return fHeatScale * std::exp(0.7f * std::log(rho) + 0.27f * std::log(tr));
    }

    double BurnRate(double th) const {
        const double u = (th - kBurnStart) * kBurnTablePerDeg;
        if (u <= 0.0 || u >= kBurnTableEntries - 1) return 0.0;
        const int i = static_cast<int>(u);
        const double f = u - i;
        const double* t = BurnTable();
        return t[i] + f * (t[i + 1] - t[i]);
    }

    State Rates(const Station& s, const State& y, double fHeatCoeff, Flows& flows) const {
        const double p = CEngKestCylinder::Pressure({y.m, y.T}, s.fVolume);
        const double ppi = y.mpi * fIntakePortPerKg;
        const double ppe = y.mpe * fExhaustPortPerKg;
        const double mi = KestOrificeFlow(s.fIntakeArea, ppi, fChargeT, p, y.T);     // kg/s in
        const double me = KestOrificeFlow(s.fExhaustArea, p, y.T, ppe, kExhaustPortTempK);  // out

        KestStreamRates st;
        if (mi > 0.0) {
            st.fMassIn += mi;
            st.fEnthalpyIn += mi * fChargeEnthalpy;
        } else {
            st.fMassOut -= mi;
        }
        if (me > 0.0) {
            st.fMassOut += me;
        } else {
            st.fMassIn -= me;
            st.fEnthalpyIn -= me * fBackflowEnthalpy;
        }
        st.fMassIn *= fSecPerDeg;
        st.fMassOut *= fSecPerDeg;
        st.fEnthalpyIn *= fSecPerDeg;

        // Wall: head and piston crown plus the liner the piston has uncovered.
        const double wallArea = fWallBase + fWallPerVolume * s.fVolume;
        const double heat = fHeatCoeff * wallArea * (kWallTempK - y.T) * fSecPerDeg +
                            fHeatTotal * BurnRate(s.fTheta);
        const KestGasRates g = CEngKestCylinder::Rates({y.m, y.T}, s.fVolume, s.fVolRate, heat, st);

        // Lumped runner and primary: momentum of the gas column (pressure
        // difference less the velocity heads lost), mass of the port volume.
        State d;
        d.m = g.fMass;
        d.T = g.fTemp;
        d.qi = fRunnerDrive * (fPlenumPa - ppi) - fRunnerLoss * y.qi * std::fabs(y.qi);
        d.mpi = (y.qi - mi) * fSecPerDeg;
        d.qe = fHeaderDrive * (ppe - fCollectorPa) -
               fHeaderLoss * y.qe * std::fabs(y.qe) / std::max(y.mpe, fHeaderLossFloor);
        d.mpe = (me - y.qe) * fSecPerDeg;
        flows.fIntake = mi * fSecPerDeg;
        flows.fExhaust = me * fSecPerDeg;
        return d;
    }


    // Fastest rate (1/s) of the linearised system over a step from a to b:
    // the valve flows' response to the pressures they equalise, and the
    // ringing of the gas columns. A valve far from balance (below r = 0.9)
    // is credited with the slope at 0.9, so a step that ends nearer balance
    // stays stable.
    double Stiffness(const Station& a, const Station& b, const State& y) const {
        const double ai = std::max(a.fIntakeArea, b.fIntakeArea);
        const double ae = std::max(a.fExhaustArea, b.fExhaustArea);
        double lam = fColumnRate;
        if (ai > 0.0 || ae > 0.0) {
            const double v = std::min(a.fVolume, b.fVolume);
            const double p = CEngKestCylinder::Pressure({y.m, y.T}, a.fVolume);
            const double rootRT = std::sqrt(kKestGasConstant * std::max(y.T, fChargeT));
            if (ai > 0.0) {
                const double pp = y.mpi * fIntakePortPerKg;
                lam += FlowSlope(std::min(p, pp) / std::max(p, pp)) * kKestFlowGamma * rootRT * ai *
                       (1.0 / v + 1.0 / fRunnerV);
            }
            if (ae > 0.0) {
                const double pp = y.mpe * fExhaustPortPerKg;
                lam += FlowSlope(std::min(p, pp) / std::max(p, pp)) * kKestFlowGamma * rootRT * ae *
                       (1.0 / v + 1.0 / fHeaderV);
            }
        }
        return lam;
    }

};

// A lumped port volume that a gas column drains would fall through vacuum;
// the real port cannot, so its mass stops at a small floor (the column is
// then braked by the full pressure difference).
struct PortFloor {
    double fIntake = 0.0;
    double fExhaust = 0.0;
};
void LimitPorts(State& y, const PortFloor& f) {
    if (y.mpi < f.fIntake) y.mpi = f.fIntake;
    if (y.mpe < f.fExhaust) y.mpe = f.fExhaust;
}

bool Finite(const State& y) {
    return std::isfinite(y.m) && std::isfinite(y.T) && std::isfinite(y.qi) &&
           std::isfinite(y.mpi) && std::isfinite(y.qe) && std::isfinite(y.mpe) && y.m > 0.0 &&
           y.T > 0.0 && y.mpi > 0.0 && y.mpe > 0.0;
}

}  // namespace

CEngKest::CEngKest() { ResetResults(); }

void CEngKest::SetInputs(const EngKestInputs& inputs) {
    m_in = inputs;
    m_pDoc = nullptr;
}

void CEngKest::ResetResults() {
    m_rows.fill(EngKestRow{});
    for (int i = 0; i < kRows; ++i) m_rows[static_cast<std::size_t>(i)].fRpm = RowRpm(i);
    m_afPeak.fill(0.0f);
    m_nRows = 0;
    m_nPointsComputed = 0;
    m_fPeakPower = m_fPeakPowerRpm = m_fPeakTorque = 0.0f;
    m_compressor = CompressorState{};
}

std::filesystem::path CEngKest::PeakListPath() { return UserDataDir() / "pmaxlist.txt"; }

float CEngKest::LifterAdvanceTerm(float d) {
    if (d >= 1.0f && d < 2.0f) return 34.0f - 7.0f * (d - 1.0f);
    if (d >= 2.0f && d < 3.0f) return 27.0f - 6.0f * (d - 2.0f);
    if (d >= 3.0f && d < 4.0f) return 21.0f - 3.0f * (d - 3.0f);
    if (d >= 4.0f && d < 5.0f) return 18.0f - 2.0f * (d - 4.0f);
    return 16.0f - (d - 5.0f);
}

EngKestCamSet CEngKest::CamSetFromCard(float fIvoBtdc, float fIvcAbdc, float fEvoBbdc,
                                       float fEvcAtdc, float h, float fIntakeOffset,
                                       float fExhaustOffset) {
    EngKestCamSet c;
    c.fIntakeOpen = 360.0f - (fIvoBtdc + h) - fIntakeOffset;
    c.fIntakeClose = 540.0f + fIvcAbdc + h - fIntakeOffset;
    c.fExhaustOpen = 180.0f - (fEvoBbdc + h) - fExhaustOffset;
    c.fExhaustClose = 360.0f + fEvcAtdc + h - fExhaustOffset;
    return c;
}

float CEngKest::FlowCoefficient(const EngKestFlowTable& t, float ld) {
    if (t.nPoints <= 0) {
        // Curtain-area coefficient of a plain poppet valve: about 0.7 at low
        // lift, falling as the flow separates from the seat (Heywood fig. 6-20).
        const float cd = 0.7f - 1.2f * std::max(0.0f, ld - 0.1f);
        return std::max(cd, 0.25f);
    }
    const int n = t.nPoints;
    if (ld <= t.afLiftRatio[0]) return t.afCoefficient[0];
    for (int i = 1; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (ld <= t.afLiftRatio[k]) {
            const float f = (ld - t.afLiftRatio[k - 1]) / (t.afLiftRatio[k] - t.afLiftRatio[k - 1]);
            return t.afCoefficient[k - 1] + f * (t.afCoefficient[k] - t.afCoefficient[k - 1]);
        }
    }
    // Past the last measured lift the port, not the curtain, sets the flow.
    const auto last = static_cast<std::size_t>(n - 1);
    return t.afCoefficient[last] * t.afLiftRatio[last] / ld;
}

float CEngKest::FrictionMep(float fRpm) const {
    const float ratio = m_in.fStroke * 0.5f / std::max(m_in.fRodLength, 0.1f);
    // Rod angularity raises the side load; a pin offset toward the thrust
    // side (positive) lowers it, the other way raises it.
    const float offsetFactor = std::fabs(m_in.fPinOffset) / std::max(m_in.fStroke, 0.1f);
    float sum = 0.0f;
    for (int deg = 0; deg <= 180; ++deg) {
        const float s = std::sin(static_cast<float>(deg) * 0.017453292f) * ratio;
        float term = 1.0f / std::sqrt(std::max(1.0f - s * s, 1e-6f));
        term *= m_in.fPinOffset >= 0.0f ? 1.0f - 0.5f * offsetFactor : 1.0f + 0.5f * offsetFactor;
        sum += term;
    }
    // A mean pressure cannot grow with the number of cylinders: the size
    // term is taken per cylinder (0.2 psi per cubic inch, which is 0.025 of
    // the whole displacement of the eight-cylinder engines it was set on).
    const float cylinderDisp = m_in.fBore * m_in.fBore * m_in.fStroke * 0.7853982f;
    const float s = fRpm * m_in.fStroke * 0.17241378f;
    return (s * 6.5476e-7f + 0.0030476f) * s + sum * 0.001f + cylinderDisp * 0.2f +
           fRpm * 0.000475f * (m_in.fCompressionRatio - 5.0f) * 0.068947576f;
}

std::uint16_t CEngKest::Run() {
    std::uint16_t status = RunPass(0);
    if (status != kStatusOk || !m_in.bForcedInduction) return status;
    // Second pass: the compressor works at the first pass's volumetric
    // efficiencies, and its results replace the first pass's.
    return RunPass(1);
}

std::uint16_t CEngKest::RunPass(int nPass) {
    // The first pass keeps its volumetric efficiencies for the compressor.
    if (nPass == 0) m_afFirstPassVolEff.fill(0.0f);
    const auto firstPass = m_afFirstPassVolEff;
    ResetResults();
    m_afFirstPassVolEff = firstPass;
    m_nPass = nPass;
    m_airfilter.SetSettings(CAirfilter::Settings::FromRating(std::max(m_in.fInductionFlow, 1.0f),
                                                             std::max(m_in.fRatingDrop, 0.1f)));
    m_supercharger.SetSettings(m_in.supercharger);
    m_intercooler.SetSettings(m_in.intercooler);
    // A compressor that refuses its settings (or its map) is reported with the
    // warning that names the supercharger, and the pass cannot complete.
    if (!m_airfilter.Reset() || !m_intercooler.Reset()) return kStatusFailed;
    if (!m_supercharger.Reset()) {
        ShowWarningMessage(211);
        return kStatusFailed;
    }
    m_fVolEff = 40.0f;
    m_nEndPressures = 0;
    m_cyl.SetGeometry(m_in.fBore * kMetrePerInch, m_in.fStroke * kMetrePerInch,
                      m_in.fRodLength * kMetrePerInch, m_in.fPinOffset * kMetrePerInch,
                      m_in.fCompressionRatio);

    BuildCrankTables();

    std::uint16_t status = kStatusOk;
    for (int i = 0; i < kGridPoints; ++i) {
        if (m_pDoc) m_pDoc->ReportProgress(i * 100 / kGridPoints);
        const float rpm = static_cast<float>(kGridStepRpm * (i + 1));
        PointResult res;
        status = RunPoint(i, rpm, res);
        if (status != kStatusOk) break;
        StorePoint(i, rpm, res);
    }
    if (m_bPeakList) {
        // A list that cannot be written is skipped; the run stands.
        CPeakPressureList::Write(PeakListPath(), 1, m_afPeak.data(), m_nPointsComputed,
                                 kGridStepRpm);
    }
    return status;
}

void CEngKest::BuildCrankTables() {
    const EngKestInputs& in = m_in;
    m_afVolume.resize(kTableEntries);
    m_afVolumeRate.resize(kTableEntries);
    for (int i = 0; i < kTableEntries; ++i)
        m_afVolume[static_cast<std::size_t>(i)] =
            m_cyl.Volume(i / kTablePerDeg, m_afVolumeRate[static_cast<std::size_t>(i)]);
    const double di = in.fIntakeValveDia * kMetrePerInch;
    const double de = in.fExhaustValveDia * kMetrePerInch;
    const double capI = 0.9 * in.fIntakePortArea * kSqMetrePerSqInch;
    const double capE = 0.9 * in.fExhaustPortArea * kSqMetrePerSqInch;
    for (int set = 0; set < 2; ++set) {
        const EngKestCamSet& cam = in.cams[set];
        auto& ai = m_afIntakeArea[static_cast<std::size_t>(set)];
        auto& ae = m_afExhaustArea[static_cast<std::size_t>(set)];
        ai.resize(kTableEntries);
        ae.resize(kTableEntries);
        for (int i = 0; i < kTableEntries; ++i) {
            const double th = i / kTablePerDeg;
            const auto k = static_cast<std::size_t>(i);
            ai[k] = ValveArea(LobeLift(th, cam.fIntakeOpen, cam.fIntakeClose,
                                       cam.fIntakeLift * kMetrePerInch),
                              di, in.nIntakeValves, in.intakeFlow, capI);
            ae[k] = ValveArea(LobeLift(th, cam.fExhaustOpen, cam.fExhaustClose,
                                       cam.fExhaustLift * kMetrePerInch),
                              de, in.nExhaustValves, in.exhaustFlow, capE);
        }
    }
}

std::uint16_t CEngKest::RunPoint(int nIndex, float fRpm, PointResult& out) {
    const EngKestInputs& in = m_in;
    const bool bSecond = in.nChangeoverRpm > 0 && fRpm >= static_cast<float>(in.nChangeoverRpm);
    const EngKestCamSet& cam = in.cams[bSecond ? 1 : 0];
    if (cam.fIntakeClose <= cam.fIntakeOpen || cam.fExhaustClose <= cam.fExhaustOpen ||
        cam.fIntakeClose - cam.fIntakeOpen >= 720.0f ||
        cam.fExhaustClose - cam.fExhaustOpen >= 720.0f || cam.fIntakeLift <= 0.0f ||
        cam.fExhaustLift <= 0.0f)
        return kStatusFailed;

    // Crank step: 0.3 deg per 1000 rpm for a stroke of 3 in or more.
    float w = 0.3f;
    if (in.fStroke < 1.0f) w = 0.1f;
    else if (in.fStroke < 3.0f) w = in.fStroke * 0.1f;
    const double stepDeg = w * fRpm * 0.001f;
    const int nSteps = std::max(1, static_cast<int>(std::ceil(720.0 / stepDeg)));
    const double h = 720.0 / nSteps;

    // Induction: the air filter and carburettor rating take their drop at the
    // airflow of the previous point; with forced induction (pass 1) the
    // compressor and intercooler follow at this point's first-pass
    // volumetric efficiency.
    const double disp = static_cast<double>(in.nCylinders) * in.fBore * in.fBore * in.fStroke *
                        0.7853982;  // in^3
    const double ambientPa = kAmbientPsia * kPaPerPsi;
    const float displacementM3 = static_cast<float>(m_cyl.SweptVolume()) * in.nCylinders;
    const float airflow = m_fVolEff * 0.01f * displacementM3 *
                          static_cast<float>(ambientPa / (kKestGasConstant * kAmbientTempK)) *
                          fRpm / 120.0f;
    m_airfilter.SetInlet(static_cast<float>(ambientPa), static_cast<float>(kAmbientTempK));
    m_airfilter.Compute(airflow);
    double inletPa = m_airfilter.GetOutletPressure();
    double inletK = m_airfilter.GetOutletTemperature();
    double drivePsi = 0.0, backPa = 0.0;
    if (m_nPass == 1 && in.bForcedInduction) {
        CSupercharger::Input sc;
        sc.fEngineRpm = fRpm;
        sc.fDisplacement = displacementM3;
        sc.fVolumetricEfficiency = m_afFirstPassVolEff[static_cast<std::size_t>(nIndex)];
        sc.fExhaustTemperature = static_cast<float>(kExhaustPortTempK);
        sc.fTurbineOutletPressure = static_cast<float>(ambientPa);
        sc.fAirFuelRatio = in.fAirFuelRatio;
        m_supercharger.SetInlet(static_cast<float>(inletPa), static_cast<float>(inletK));
        m_supercharger.Compute(sc, &m_intercooler);
        // The 500 rpm point only starts the pressure history: the indicators
        // read the stored rows.
        if (nIndex > 0) m_compressor.Include(m_supercharger.GetCompressorState());
        m_intercooler.SetInlet(m_supercharger.GetOutletPressure(), m_supercharger.GetOutletTemperature());
        m_intercooler.Compute(m_supercharger.GetMassFlow());
        inletPa = m_intercooler.GetOutletPressure();
        inletK = m_intercooler.GetOutletTemperature();
        // Drive power as a mean pressure on the pistons, back pressure at the turbine.
        drivePsi = m_supercharger.GetDrivePower() / 745.69987 * 792000.0 / (disp * fRpm);
        backPa = m_supercharger.GetExhaustBackPressure();
    }
    if (!(inletPa > 0.0) || !(inletK > 0.0) || !std::isfinite(inletPa) || !std::isfinite(inletK))
        return kStatusFailed;
    const double plenumPa = inletPa;

    // Charge heating by the manifold, fading with speed.
    double chargeR = inletK * 1.8;
    if (in.nManifoldType < 10 && fRpm < 5500.0f) chargeR += 70.0 - fRpm * 0.01272;
    else if (in.nManifoldType >= 20) chargeR += 20.0;

    CCycle c;
    c.pCyl = &m_cyl;
    c.fRpm = fRpm;
    c.fSecPerDeg = 1.0 / (6.0 * fRpm);
    c.fPlenumPa = plenumPa;
    c.fChargeT = chargeR / 1.8;
    c.pfVolume = m_afVolume.data();
    c.pfVolumeRate = m_afVolumeRate.data();
    c.pfIntakeArea = m_afIntakeArea[bSecond ? 1 : 0].data();
    c.pfExhaustArea = m_afExhaustArea[bSecond ? 1 : 0].data();
    c.fRunnerA = std::max(in.fRunnerArea, 0.2f) * kSqMetrePerSqInch;
    // Open-end correction of the runner: 0.6 of its radius (Levine & Schwinger).
    c.fRunnerL = std::max(in.fRunnerLength, 1.0f) * kMetrePerInch +
                 0.6 * std::sqrt(c.fRunnerA / kPi);
    c.fRunnerV = kPortVolumeFactor * c.fRunnerA * c.fRunnerL;
    c.fHeaderA = std::max(in.fHeaderArea, 0.2f) * kSqMetrePerSqInch;
    c.fHeaderL = std::max(in.fHeaderLength, 3.0f) * kMetrePerInch;
    c.fHeaderV = kPortVolumeFactor * c.fHeaderA * c.fHeaderL;
    c.fPistonSpeed = 2.0 * in.fStroke * kMetrePerInch * fRpm / 60.0;
    c.SetPointConstants();
    // Collector back pressure: velocity heads of the mean exhaust flow,
    // more of them for the more restrictive systems (code 1 the most).
    {
        const double massFlow = in.nCylinders * m_fVolEff * 0.01 * m_cyl.SweptVolume() *
                                (plenumPa / (kKestGasConstant * c.fChargeT)) * fRpm / 120.0;
        const double outletPa = ambientPa + backPa;
        const double rhoEx = outletPa / (kKestGasConstant * 900.0);
        const int nCollectors = std::max(1, in.nCylinders / 4);
        const double area = std::max(in.fCollectorArea, 0.5f) * kSqMetrePerSqInch * nCollectors;
        const double u = massFlow / (rhoEx * area);
        const int code = std::clamp(in.nExhaustSystem, 1, 10);
        const double heads = 6.0 / code + 0.4;
        c.fCollectorPa = outletPa + heads * 0.5 * rhoEx * u * u;
    }

    // Start at exhaust opening from the mean end pressure of earlier points.
    const double startPsia = nIndex == 0 ? kStartPressurePsia : m_fNextStartPsia;
    const double theta0 = cam.fExhaustOpen;
    Station s0 = c.At(theta0);
    State y;
    y.T = kStartTempK;
    y.m = startPsia * kPaPerPsi * s0.fVolume / (kKestGasConstant * y.T);
    y.qi = 0.0;
    y.mpi = plenumPa * c.fRunnerV / (kKestGasConstant * c.fChargeT);
    y.qe = 0.0;
    y.mpe = c.fCollectorPa * c.fHeaderV / (kKestGasConstant * kExhaustPortTempK);

    const PortFloor portFloor{0.02 * y.mpi, 0.02 * y.mpe};
    double intakeMass = 0.0, work = 0.0;
    State dPrev;
    Flows fPrev;
    double hPrev = 0.0;
    double p0 = CEngKestCylinder::Pressure({y.m, y.T}, s0.fVolume);
    double peak = p0, minPort = 1e30;
    const FuelProps fuel = FuelFor(in.nFuelCode);
    double hCoeff = 0.0, nextHeatAt = theta0;
    // The cycle runs from exhaust opening (before 360) to 720 deg later, so
    // the burn lies inside it unwrapped.
    const double burnFrom = kBurnStart - h;
    // The lowest intake-port pressure is sought from 350 deg of the frame on.
    const double seekFrom = theta0 <= 350.0 ? 350.0 : 1070.0;
    const double seekTo = theta0 <= 350.0 ? 720.0 : 1440.0;

    for (int n = 0; n < nSteps; ++n) {
        const double th = theta0 + n * h;
        const double thEnd = theta0 + (n + 1) * h;
        // Heat release is fixed by the charge inducted before the burn starts.
        if (!c.bBurnSet && th >= burnFrom) {
            const double mix = std::max(intakeMass, 0.0);
            const double afr = std::max(static_cast<double>(in.fAirFuelRatio), 0.5);
            const double air = mix * afr / (afr + 1.0);
            const double fuelMass = mix / (afr + 1.0);
            const double burnable = std::min(fuelMass, air / fuel.fStoich);
            double q = kCombustionEff * fuel.fHeating * burnable;
            if (in.fNitrousFlow > 0.0f) {
                // Nitrous oxide per cylinder and cycle: its oxygen (36.4 % by
                // mass) burns extra fuel, and it releases 1.86 MJ/kg itself.
                const double n2o = in.fNitrousFlow * 0.45359237 / 60.0 /
                                   (in.nCylinders * fRpm / 120.0);
                q += n2o * (0.364 / 0.232 / fuel.fStoich * fuel.fHeating * kCombustionEff + 1.86e6);
            }
            c.fHeatTotal = q;
            c.bBurnSet = true;
        }
        // The wall coefficient changes over tens of degrees: renewed every 2.
        if (th >= nextHeatAt) {
            hCoeff = c.HeatCoefficient(y, s0.fVolume);
            nextHeatAt = th + 2.0;
        }
        const Station s1 = c.At(thEnd);
        const double lam = c.Stiffness(s0, s1, y);
        const int nSub = std::clamp(
            static_cast<int>(std::ceil(lam * h * c.fSecPerDeg / kStepStability)), 1, kMaxSubsteps);
        const double hs = h / nSub;
        Station a = s0;
        for (int k = 0; k < nSub; ++k) {
            const Station b = (k + 1 == nSub) ? s1 : c.At(th + (k + 1) * hs);
            Flows f;
            const State d = c.Rates(a, y, hCoeff, f);
            // Two-step Adams-Bashforth for a step of any length: weights
            // 1 + r/2 and -r/2 with r the ratio to the previous step; the
            // first step of the cycle is Euler's.
            const double r = hPrev > 0.0 ? hs / hPrev : 0.0;
            const double w1 = hs * (1.0 + 0.5 * r), w0 = -hs * 0.5 * r;
            const double pa = CEngKestCylinder::Pressure({y.m, y.T}, a.fVolume);
            State yn;
            yn.m = y.m + w1 * d.m + w0 * dPrev.m;
            yn.T = y.T + w1 * d.T + w0 * dPrev.T;
            yn.qi = y.qi + w1 * d.qi + w0 * dPrev.qi;
            yn.mpi = y.mpi + w1 * d.mpi + w0 * dPrev.mpi;
            yn.qe = y.qe + w1 * d.qe + w0 * dPrev.qe;
            yn.mpe = y.mpe + w1 * d.mpe + w0 * dPrev.mpe;
            LimitPorts(yn, portFloor);
            if (!Finite(yn)) return kStatusFailed;
            intakeMass += w1 * f.fIntake + w0 * fPrev.fIntake;
            y = yn;
            dPrev = d;
            fPrev = f;
            hPrev = hs;
            const double pb = CEngKestCylinder::Pressure({y.m, y.T}, b.fVolume);
            work += 0.5 * (pa + pb) * (b.fVolume - a.fVolume);
            peak = std::max(peak, pb);
            if ((b.fTheta >= seekFrom && b.fTheta < seekTo) || b.fTheta >= seekFrom + 720.0) {
                minPort = std::min(minPort, y.mpi * kKestGasConstant * c.fChargeT / c.fRunnerV);
            }
            a = b;
        }
        s0 = s1;
    }

    out.fWork = work;
    out.fIntakeMass = intakeMass;
    out.fPeakPa = peak;
    out.fEndPa = CEngKestCylinder::Pressure({y.m, y.T}, s0.fVolume);
    out.fMinPortPa = minPort < 1e29 ? minPort : plenumPa;
    out.fIntakeTempK = c.fChargeT;
    // Boost is the compressor's: naturally aspirated, the supply ahead of the
    // carburettor is the atmosphere (its drop shows in the port pressure).
    out.fInletPa = (m_nPass == 1 && in.bForcedInduction) ? inletPa : ambientPa;
    out.fDrivePsi = drivePsi;
    return kStatusOk;
}

void CEngKest::StorePoint(int nIndex, float fRpm, const PointResult& res) {
    const EngKestInputs& in = m_in;
    const double swept = m_cyl.SweptVolume();
    const double refMass = swept * kAmbientPsia * kPaPerPsi / (kKestGasConstant * kAmbientTempK);
    const float ve = static_cast<float>(std::max(res.fIntakeMass, 0.0) / refMass * 100.0);
    const float disp = static_cast<float>(in.nCylinders) * in.fBore * in.fBore * in.fStroke *
                       0.7853982f;

    float imep = static_cast<float>(std::max(res.fWork, 0.0) / swept / kPaPerPsi);
    if (in.fPowerAdder != 0.0f && imep != 0.0f) imep += in.fPowerAdder * 792000.0f / (disp * fRpm);
    const float fmep = FrictionMep(fRpm) + static_cast<float>(res.fDrivePsi);
    float power = (imep - fmep) * disp * fRpm * 1.2626263e-6f;

    // Overlap corrections: a lobe separation past 115 deg and lobe centres far
    // apart lose power that the single-cycle balance does not see.
    const EngKestCamSet& cam =
        in.cams[(in.nChangeoverRpm > 0 && fRpm >= static_cast<float>(in.nChangeoverRpm)) ? 1 : 0];
    const float icl = 0.5f * (cam.fIntakeOpen + cam.fIntakeClose) - 360.0f;
    const float ecl = 360.0f - 0.5f * (cam.fExhaustOpen + cam.fExhaustClose);
    const float lsa = 0.5f * (icl + ecl);
    const float d = static_cast<float>(std::min(nIndex, 15));
    if (lsa > 115.0f) power *= 1.0f - (1.0f - 115.0f / lsa) * d * 0.06666667f;
    const float spread = std::fabs(icl - ecl);
    if (spread > 8.0f) power *= 1.0f - d * (1.0f - 8.0f / spread) * 0.0046666665f;

    m_afPeak[static_cast<std::size_t>(nIndex)] = static_cast<float>(res.fPeakPa / kPaPerPsi);
    m_nPointsComputed = nIndex + 1;
    m_fVolEff = ve;
    if (m_nPass == 0) m_afFirstPassVolEff[static_cast<std::size_t>(nIndex)] = std::max(ve * 0.01f, 0.0f);
    // Start pressure of the next point: mean of the last three end pressures
    // with the newest counted three times more.
    {
        const float endPsia = static_cast<float>(res.fEndPa / kPaPerPsi);
        float sum = 3.0f * endPsia;
        for (int k = 0; k < m_nEndPressures; ++k) sum += m_afEndPressure[static_cast<std::size_t>(k)];
        m_fNextStartPsia = sum / static_cast<float>(m_nEndPressures + 3);
        if (m_nEndPressures == 3) {
            m_afEndPressure[0] = m_afEndPressure[1];
            m_afEndPressure[1] = m_afEndPressure[2];
            m_nEndPressures = 2;
        }
        m_afEndPressure[static_cast<std::size_t>(m_nEndPressures++)] = endPsia;
    }

    if (nIndex == 0) return;  // 500 rpm only starts the pressure history
    EngKestRow r;
    r.fRpm = fRpm;
    if (power < 0.0f) power = 0.0f;
    const float bmep = power * 792000.0f / (disp * fRpm);
    imep = std::max(bmep + fmep, 0.0f);
    r.fPower = power;
    r.fTorque = power * 5252.0f / fRpm;
    r.fBmep = bmep;
    r.fImep = imep;
    r.fFmep = fmep;
    r.fFrictionMepA = 0.4f * fmep;
    r.fLossMep = 0.6f * fmep;
    r.fIndicatedPower = imep * disp * fRpm / 792000.0f;
    r.fFrictionPowerA = r.fFrictionMepA * disp * fRpm / 792000.0f;
    r.fLossPower = r.fLossMep * disp * fRpm / 792000.0f;
    r.fMechEff = (bmep != 0.0f && imep > 0.0f) ? bmep / imep * 100.0f : 0.0f;
    r.fVolEff = ve;
    r.fAirflow = disp * fRpm * ve * 2.8935185e-6f;
    r.fPistonForce = imep * in.fBore * in.fBore * 0.7853982f;
    r.fPistonSpeed = in.fStroke * fRpm * 0.16666667f;
    r.fMinIntakePressure = static_cast<float>(res.fMinPortPa / kPaPerPsi);
    r.fBoost = static_cast<float>(res.fInletPa / kPaPerPsi - kAmbientPsia);
    r.fPeakPressure = static_cast<float>(res.fPeakPa / kPaPerPsi);
    r.fIntakeTemp = static_cast<float>(res.fIntakeTempK * 1.8);
    m_rows[static_cast<std::size_t>(nIndex - 1)] = r;
    m_nRows = nIndex;
    if (r.fPower > m_fPeakPower) {
        m_fPeakPower = r.fPower;
        m_fPeakPowerRpm = fRpm;
    }
    m_fPeakTorque = std::max(m_fPeakTorque, r.fTorque);
}

}  // namespace kst
