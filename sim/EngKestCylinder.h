#pragma once

#include "sim/EngKestThermo.h"
// The single cylinder of the fixed-grid model: slider-crank geometry and the
// first law of an open, single-zone, ideal-gas system (SI units).
//
// Crank angle in degrees: 0 firing top dead centre, 360 overlap top dead
// centre, 720 the next firing top dead centre.

namespace kst {

// Rates of the gas streams through the valves during one crank degree.
struct KestStreamRates {
    double fMassIn = 0.0;      // kg/deg entering the cylinder
    double fEnthalpyIn = 0.0;  // J/deg carried by the entering streams (sum of m' h)
    double fMassOut = 0.0;     // kg/deg leaving (at the cylinder's own state)
};

// State of the cylinder gas.
struct KestGasState {
    double fMass = 0.0;  // kg
    double fTemp = 0.0;  // K
};

struct KestGasRates {
    double fMass = 0.0;      // kg/deg
    double fTemp = 0.0;      // K/deg
    double fPressure = 0.0;  // Pa/deg
};

class CEngKestCylinder {
public:
    // Bore, stroke, rod length and pin offset in metres; compression ratio > 1.
    void SetGeometry(double fBore, double fStroke, double fRod, double fPinOffset,
                     double fCompressionRatio);

    double Bore() const { return m_fBore; }
    double PistonArea() const { return m_fPistonArea; }      // m^2
    double SweptVolume() const { return m_fSwept; }           // m^3
    double ClearanceVolume() const { return m_fClearance; }   // m^3

    // Distance of the piston from top dead centre (m) and its rate (m/deg).
    double PistonPosition(double fCrankDeg, double& fRate) const;
    // Cylinder volume (m^3) and dV/dtheta (m^3/deg).
    double Volume(double fCrankDeg, double& fRate) const;

    // Pressure of the gas (Pa) from the equation of state.
    static double Pressure(const KestGasState& gas, double fVolume) {
        return gas.fMass * kKestGasConstant * gas.fTemp / fVolume;
    }

    // First law: rates per crank degree of mass, temperature and pressure for
    // the gas in volume V changing at dV, with heat dQ (J/deg, into the gas,
    // combustion included) and the valve streams.
    static KestGasRates Rates(const KestGasState& gas, double fVolume, double fVolumeRate,
                              double fHeatRate, const KestStreamRates& streams) {
        const double p = Pressure(gas, fVolume);
        const double u = KestInternalEnergy(gas.fTemp);
        const double cv = KestCv(gas.fTemp);
        // m c_v dT = dQ - p dV + sum_in m'(h_in - u) - m'_out (h - u), with h - u = R T.
        const double energy = fHeatRate - p * fVolumeRate + streams.fEnthalpyIn -
                              streams.fMassIn * u -
                              streams.fMassOut * kKestGasConstant * gas.fTemp;
        KestGasRates r;
        r.fMass = streams.fMassIn - streams.fMassOut;
        r.fTemp = energy / (gas.fMass * cv);
        // p = m R T / V, so dp/p = dm/m + dT/T - dV/V: the volume, not the
        // mass, carries the pressure.
        r.fPressure = p * (r.fMass / gas.fMass + r.fTemp / gas.fTemp - fVolumeRate / fVolume);
        return r;
    }

private:
    double m_fBore = 0.1;         // m
    double m_fCrankRadius = 0.05; // m
    double m_fRod = 0.15;         // m
    double m_fPinOffset = 0.0;    // m
    double m_fPistonArea = 0.0;   // m^2
    double m_fSwept = 0.0;        // m^3
    double m_fClearance = 0.0;    // m^3
    double m_fTopPosition = 0.0;  // m, crank-pin-to-piston-pin reach at top dead centre
};

}  // namespace kst
