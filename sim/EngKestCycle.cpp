// CEngKest::RunCycle: one cycle of 720 crank degrees of the fixed-grid
// model's cylinder, from exhaust opening to the next exhaust opening.
//
// Each step: valve areas; exhaust pressure (level plus the header's wave);
// intake-port pressure (plenum less the velocity head of the port flow, plus
// the runner's ram pulse); the two orifice flows; wall heat and burn; the
// first-law rates of pressure, temperature and mass, advanced by the
// two-step Adams-Bashforth rule; the trapezoid work.

#include <algorithm>
#include <cmath>

#include "base/Units.h"
#include "sim/EngKest.h"

namespace kst {

namespace {

constexpr float kExhaustRankine = 1999.67f;
constexpr float kGasConstant = 0.06857f;   // BTU/(lb deg R), air
constexpr float kSoundFactor = 2405.018f;  // gamma g R, ft^2/(s^2 deg R): a = sqrt(kSoundFactor T)
constexpr float kFlowFactor =
    0.018744143f;  // 1 / 53.35, lb deg R/(ft lbf) with the in^2 / psi pair
constexpr float kBtuPerInLbf = 0.00010711225f;
constexpr float kInLbfPerBtu = 9336.0f;
constexpr float kWallRankine = 800.0f;

// Mass flow (lb per crank degree) through an effective area `area` (in^2)
// from the upstream state to the downstream pressure; psi and a are left
// for the next step's velocity head. False on a state no flow can have.
bool OrificeFlow(float area, float pUp, float pDown, float tUp, float fRpm, float& flow, float& psi,
                 float& a) {
    flow = 0.0f;
    psi = 0.0f;
    a = 0.0f;
    if (!(pUp > 0.0f)) return true;
    const float r = pDown / pUp;
    if (r < 0.0f || !(tUp > 0.0f)) return false;
    psi = CEngKest::FlowFunction(r);
    if (psi < 0.0f) return false;
    a = std::sqrt(kSoundFactor * tUp);
    flow = std::sqrt(psi) * a * pUp * kFlowFactor / tUp * area * 0.16666667f / fRpm;
    return true;
}

// Mixes dm lb of gas of enthalpy h (BTU/lb) into the cylinder at constant
// volume: the internal energy of the mixture is the cylinder's plus the
// enthalpy brought in, and the pressure follows p V = m R T.
void AddCharge(float dm, float h, float& p, float& T, float& m) {
    const float mNew = m + dm;
    const float target = (m * CEngKest::InternalEnergy(T) + dm * h) / mNew;
    float t = T;
    for (int k = 0; k < 6; ++k)
        t -= (CEngKest::InternalEnergy(t) - target) / CEngKest::SpecificHeat(t);
    if (!(t > 0.0f) || !std::isfinite(t)) return;
    p *= mNew * t / (m * T);
    T = t;
    m = mNew;
}

}  // namespace

std::uint16_t CEngKest::RunCycle(float fRpm, float fStartPressure, float fAmplitude,
                                 const PointInduction& ind, CycleResult& out) const {
    const FixedGridInputs& in = m_in;
    const FixedGridCamSet& cam = *m_pCam;
    const float dth = CrankStep(in.fStroke, fRpm);
    const float theta0 = cam.fExhaustOpen;

    // Starting state at exhaust opening.
    float dV = 0.0f;
    float V = PistonPosition(theta0, dV);
    out = CycleResult{};
    out.fRefMass = V * 0.00004357242f;
    float p = fStartPressure;
    float m = V * p * 7.8104307e-7f;
    float T = 2000.0f;
    const float tCharge = ind.fChargeTemp;
    const float hIn = InternalEnergy(tCharge) + kGasConstant * tCharge;
    const float hBack = InternalEnergy(kExhaustRankine) + 137.11739f;
    const float period = 24000.0f / fRpm;

    // Exhaust: the header's wave on a level that keeps the mean port
    // pressure of the open valve at or above the atmosphere the system
    // discharges into; a turbine's back pressure adds to it.
    const float exhaustBase =
        ind.fBackPressure + ExhaustLevel(m_exhaust, fRpm, theta0, cam.fExhaustClose, dth);

    // Velocity head of the port: the mean speed of the intake flow in the
    // throats of the intake valves' ports, each 85 % of its valve's diameter.
    const float throat = 0.7853982f * (0.85f * in.fIntakeValveDia) * (0.85f * in.fIntakeValveDia) *
                         static_cast<float>(std::max(in.nIntakeValves, 1));
    // Wall heat: the liner the piston uncovers (4 V / bore counts the
    // clearance too) plus the piston crown and the head's fire deck, one bore
    // area each; one film coefficient for the whole cycle.
    const float wallFixed = 2.0f * m_fSweptArea;
    const float wallPerVolume = 4.0f / in.fBore;
    const float heatScale = 0.000017f / (6.0f * fRpm) * 17.0f;
    // Heat of the charge's fuel, mass / (AFR + 1) x heating value; a rich
    // charge burns only the fuel its air has oxygen for.
    const float fuelPerCharge = m_fHeatingValue / (in.fAirFuelRatio + 1.0f) *
                                std::min(in.fAirFuelRatio / m_fStoichiometric, 1.0f);
    // Nitrous oxide of the cycle (lb per cylinder): 36.4 % of it is oxygen
    // against air's 23.2 %, so each pound burns the fuel that 1.569 lb of air
    // burns at the stoichiometric ratio (the kit's fuel jet supplies it),
    // and its own break-up into nitrogen and oxygen adds 800 BTU/lb. It
    // burns with the charge.
    const float nitrous = in.fNitrousFlow > 0.0f && in.nCylinders > 0
                              ? in.fNitrousFlow / (static_cast<float>(in.nCylinders) * fRpm * 0.5f)
                              : 0.0f;
    const float nitrousHeat =
        nitrous * (0.364f / 0.232f * m_fHeatingValue / m_fStoichiometric + 800.0f);
    // The nitrous and its fuel are gas in the cylinder too: they join the
    // charge by the time the intake closes, at the charge's temperature.
    const float nitrousMass = nitrous * (1.0f + 0.364f / 0.232f / m_fStoichiometric);

    float dp0 = 0.0f, dT0 = 0.0f, dm0 = 0.0f;
    float lastPort = ind.fPlenumPressure;
    float lastPsi = 0.0f, lastSound = 0.0f, lastUpTemp = tCharge;
    float tune = 0.0f;
    float intakeMass = 0.0f, work = 0.0f;
    // Fresh charge in the cylinder (lb), fully mixed with the residual. What
    // the cylinder pushes back into the intake port waits there (portBack lb,
    // portFresh lb of it fresh) and is the first to come back in. The charge
    // the burn takes is the fresh charge trapped when the intake closes.
    float fresh = 0.0f, portBack = 0.0f, portFresh = 0.0f, trapped = -1.0f;
    float peak = p, peakTemp = 0.0f, minPort = ind.fPlenumPressure;
    bool bPortSeen = false;

    const float thetaEnd = theta0 + 720.0f;
    for (float theta = theta0; theta <= thetaEnd;) {
        // Intake closing: the fresh charge is trapped (the nitrous joins it).
        if (trapped < 0.0f && theta >= cam.fIntakeClose) {
            trapped = std::clamp(fresh, 0.0f, m);
            if (nitrousMass > 0.0f) AddCharge(nitrousMass, hIn, p, T, m);
        }

        // (a) valve areas, the intake's with last step's port/cylinder ratio
        float ai = 0.0f, ae = 0.0f;
        if (theta > cam.fIntakeOpen && theta < cam.fIntakeClose)
            ai = IntakeValveArea(theta, p > 0.0f ? lastPort / p : 1.0e6f);
        if (theta > cam.fExhaustOpen && theta < cam.fExhaustClose) ae = ExhaustValveArea(theta);

        // (b) exhaust pressure: level plus the header's wave
        float pe = exhaustBase;
        if (ae > 0.0f) pe += ExhaustWave(m_exhaust, fRpm, theta0, theta);

        // (d) intake ram pulse of the runner
        if (theta > 510.0f && theta <= 540.0f) tune = (theta - 510.0f) * fAmplitude * 0.028571429f;
        else if (theta > 540.0f && theta < 650.0f)
            tune = std::sin((theta - 540.0f) * period * units::kDegToRadF) * fAmplitude;
        else if (theta <= 510.0f) tune = 0.0f;

        // (e) intake-port pressure: plenum less the velocity head, plus the pulse
        float pi = lastPort;
        if (ai > 0.0f) {
            const float rho = lastPort * 144.0f / (lastUpTemp * 1716.0f);
            const float u = std::sqrt(lastPsi) * lastSound * ai / throat;
            pi = (ind.fPlenumPressure * 144.0f - 0.5f * rho * u * u) * 0.0069444445f + tune;
            if (pi < 0.0f) pi = 0.0f;
        } else {
            pi = ind.fPlenumPressure + tune;
        }

        // (f) intake flow, positive into the cylinder
        float mi = 0.0f;
        if (ai > 0.0f) {
            const bool bIn = pi >= p;
            const float tUp = bIn ? tCharge : T;
            float flow = 0.0f;
            if (!OrificeFlow(ai, bIn ? pi : p, bIn ? p : pi, tUp, fRpm, flow, lastPsi, lastSound))
                return kStatusFailed;
            lastUpTemp = tUp;
            mi = bIn ? flow : -flow;
            minPort = bPortSeen ? std::min(minPort, pi) : pi;
            bPortSeen = true;
        } else {
            lastPsi = 0.0f;
        }
        // (g) exhaust flow, positive out of the cylinder
        float me = 0.0f;
        if (ae > 0.0f) {
            const bool bOut = p >= pe;
            float flow = 0.0f, psi = 0.0f, a = 0.0f;
            if (!OrificeFlow(ae, bOut ? p : pe, bOut ? pe : p, bOut ? T : kExhaustRankine, fRpm,
                             flow, psi, a))
                return kStatusFailed;
            me = bOut ? flow : -flow;
        }

        // (h) energy of the streams, wall heat, burn
        const float cv = SpecificHeat(T);
        const float uT = InternalEnergy(T);
        const float hOut = uT + kGasConstant * T;
        const float hi = mi >= 0.0f ? hIn : hOut;
        const float he = me >= 0.0f ? hOut : hBack;
        const float q = heatScale * (wallPerVolume * V + wallFixed) * (kWallRankine - T);
        const float charge = trapped >= 0.0f ? trapped : std::clamp(fresh, 0.0f, m);
        const float release = BurnRate(theta) * (charge * fuelPerCharge + nitrousHeat);

        // (i) first-law rates per degree; the pressure's divides by the volume
        const float rr = cv * 14.587893f;
        const float pdv = p * dV * kBtuPerInLbf;
        const float dm = mi - me;
        const float dp = (q + release - pdv + mi * hi - me * he - rr * pdv + (T * cv - uT) * dm) /
                         (rr * V) * kInLbfPerBtu;
        const float dT =
            ((p * dV + dp * V) * kBtuPerInLbf - T * dm * kGasConstant) / (m * kGasConstant);
        float pNew = p + dth * (1.5f * dp - 0.5f * dp0);
        const float tNew = T + dth * (1.5f * dT - 0.5f * dT0);
        const float mNew = m + dth * (1.5f * dm - 0.5f * dm0);
        if (pNew < 0.0f) pNew = 0.0f;
        intakeMass += mi * dth;
        {
            // Fresh charge: in through the intake (port gas first), out with
            // the mixture through either valve; exhaust backflow is burnt gas.
            const float x = m > 0.0f ? std::clamp(fresh / m, 0.0f, 1.0f) : 0.0f;
            const float inflow = mi * dth, outflow = me * dth;
            if (inflow >= 0.0f) {
                const float back = std::min(inflow, portBack);
                const float backFresh = portBack > 0.0f ? portFresh * back / portBack : 0.0f;
                portBack -= back;
                portFresh -= backFresh;
                fresh += backFresh + (inflow - back);
            } else {
                portBack -= inflow;
                portFresh -= inflow * x;
                fresh += inflow * x;
            }
            if (outflow > 0.0f) fresh -= outflow * x;
            fresh = std::clamp(fresh, 0.0f, mNew);
        }
        if (!std::isfinite(pNew) || !std::isfinite(tNew) || !(tNew > 0.0f) || !(mNew > 0.0f) ||
            !std::isfinite(intakeMass))
            return kStatusFailed;

        // (j) trapezoid work over the step
        float dV1 = 0.0f;
        const float V1 = PistonPosition(theta + dth, dV1);
        work += 0.5f * (p + pNew) * (V1 - V);
        p = pNew;
        T = tNew;
        m = mNew;
        dp0 = dp;
        dT0 = dT;
        dm0 = dm;
        V = V1;
        dV = dV1;
        lastPort = pi;
        peak = std::max(peak, p);
        if (theta >= 700.0f) peakTemp = std::max(peakTemp, T);
        theta += dth;
    }
    out.fWork = work;
    out.fIntakeMass = intakeMass;
    out.fEndPressure = p;
    out.fPeakPressure = peak;
    out.fPeakTemp = peakTemp;
    out.fMinPort = minPort;
    return kStatusOk;
}

}  // namespace kst
