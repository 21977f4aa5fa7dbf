#pragma once
// CSimInterface: the one way callers start a run and read its results. Each
// interface wraps one engine model and exists once for the whole program
// (Instance() of each derived class); the document picks one by its model
// selector (ForModel).
//
// Results are copied out array by array: per RPM point (index 0 .. count-1)
// for the eighteen result kinds, and per RPM point and crank-angle sample for
// the ten traces. A caller that passes a null pointer, a buffer smaller than
// the interface's size, a point outside the run or asks for something the
// interface does not offer has a programming error (assertion); what a user
// can enter (an RPM range, a missing record) comes back as a message number.

#include <cstdint>
#include <iterator>

#include "sim/CompressorState.h"

namespace kst {

class CEngineSource;

// Per-RPM results: the one numbering from a model's result row through the
// interface to the document's store and the results tables. The numbers
// are the store's result types (the engine file and the charts keep them);
// SlotOf gives the interface slot that offers each. RPM comes from slot 2;
// the angle of the minimum intake pressure is kept by the wave-action
// models but offered by no slot.
enum class SimResult : int {
    Rpm = 1,                // rev/min
    BrakePower = 2,         // hp
    Torque = 3,             // lb ft
    MinIntakePressure = 4,  // psia
    Boost = 5,              // psi
    VolEff = 6,             // %
    Imep = 7,               // psi
    Bmep = 8,               // psi
    FrictionMep = 9,        // psi (part A)
    IndicatedPower = 10,    // hp
    FrictionPower = 11,     // hp (part A)
    LossPower = 12,         // hp
    MechEff = 13,           // %
    Airflow = 14,           // cfm
    ImepForce = 15,         // lbf
    PistonSpeed = 16,       // ft/min
    LossMep = 17,           // psi
    BrakePower85 = 18,      // hp x 0.85 (wheel power)
    MinIntakeAngle = 19,    // deg after overlap TDC, no slot
    Torque85 = 23,          // lb ft x 0.85 (wheel torque)
};
inline constexpr int kSimResultRange = 24;  // the numbers above are below this

// The results of slots 3 to 20, in slot order.
inline constexpr SimResult kSimResultSlots[] = {
    SimResult::BrakePower,
    SimResult::BrakePower85,
    SimResult::Torque,
    SimResult::Torque85,
    SimResult::MinIntakePressure,
    SimResult::Boost,
    SimResult::VolEff,
    SimResult::Bmep,
    SimResult::IndicatedPower,
    SimResult::LossPower,
    SimResult::FrictionPower,
    SimResult::MechEff,
    SimResult::Airflow,
    SimResult::ImepForce,
    SimResult::PistonSpeed,
    SimResult::Imep,
    SimResult::LossMep,
    SimResult::FrictionMep,
};
inline constexpr int kFirstSimResultSlot = 3;

// The interface slot of a result (2 for the RPM, 0 for none).
constexpr int SlotOf(SimResult what) {
    if (what == SimResult::Rpm) return 2;
    for (int i = 0; i < static_cast<int>(std::size(kSimResultSlots)); ++i) {
        if (kSimResultSlots[i] == what) return kFirstSimResultSlot + i;
    }
    return 0;
}

// Crank-angle traces, numbered by their slot.
enum class SimTrace : int {
    CrankAngle = 24,           // deg
    IntakePortPressure = 25,   // ratio to one atmosphere
    ExhaustPortPressure = 26,  // ratio
    CylinderPressure = 27,     // atm
    CylinderMass = 28,         // lb
    IntakeVelocity = 29,       // non-dimensional, into the cylinder positive
    ExhaustVelocity = 30,      // non-dimensional
    DisplacedVolume = 31,      // in^3
    IntakeLift = 32,           // in
    ExhaustLift = 33,          // in
};
inline constexpr int kFirstSimTrace = 24;
inline constexpr int kLastSimTrace = 33;

inline constexpr int kSimMaxRpmPoints = 68;  // wave-action interfaces
inline constexpr int kSimGridPoints = 28;    // the fixed grid, 1000 to 14500 rpm
inline constexpr int kSimMaxCrankSamples = 720;
// "The Maximum RPM value must be larger than Minimum RPM value ..."
inline constexpr std::uint16_t kMsgRpmRangeReversed = 67;
// The status of a run that ended after the model showed the message that
// says why (the compressor's map cannot be read: its own warning): the
// caller shows nothing more. No message has this number.
inline constexpr std::uint16_t kSimStatusShown = 0xFFFF;

class CSimInterface {
public:
    virtual ~CSimInterface() = default;

    // The interface of a model selector: 1 and 4 the wave-action model, 2 the
    // fixed-grid model, 3 the hybrid, 5 the older wave-action model; nullptr
    // for any other value.
    static CSimInterface* ForModel(int nSelector);

    // Slot 0: loads the model from the engine and runs it. 0 on success,
    // kSimStatusShown when the model has shown why it failed, otherwise the
    // number of the message the caller shows.
    virtual std::uint16_t Run(const CEngineSource* pDoc);
    // Slot 1: first and last RPM and the point count; returns the count
    // (0 for a range the run would refuse).
    virtual int GetRpmRange(const CEngineSource* pDoc, float* pfFirst, float* pfLast, int* pnCount);
    // Slot 2: the RPM of each point; returns the number copied.
    virtual int GetRpm(float* pOut, int nSize, float fLo, float fHi);
    // Slots 3 to 20: one per-RPM result (one of kSimResultSlots); returns the
    // number copied.
    virtual int GetResult(SimResult what, float* pOut, int nSize, float fLo, float fHi);
    // Slot 21: three values of the last run (peak power, its RPM, peak torque).
    virtual void GetRunSummary(float* pf1, float* pf2, float* pf3);
    // Slot 22: whether slots 23 to 33 are offered.
    virtual bool HasCrankAngleData();
    // Slot 23: the number of samples recorded at each of the first n points.
    virtual void GetCrankAngleCounts(int* pOut, int n);
    // Slots 24 to 33: n samples of a trace at one RPM point.
    virtual void GetCrankAngleTrace(SimTrace what, float* pOut, int nPoint, int n);
    // The compressor indicators of the last run; all normal for a model
    // that drives no compressor.
    virtual CompressorState GetCompressorState() { return {}; }

    // The named result slots.
    int GetBrakePower(float* p, int n, float lo, float hi) {
        return GetResult(SimResult::BrakePower, p, n, lo, hi);
    }
    int GetTorque(float* p, int n, float lo, float hi) {
        return GetResult(SimResult::Torque, p, n, lo, hi);
    }
    int GetVolEff(float* p, int n, float lo, float hi) {
        return GetResult(SimResult::VolEff, p, n, lo, hi);
    }

protected:
    CSimInterface() = default;
    CSimInterface(const CSimInterface&) = delete;
    CSimInterface& operator=(const CSimInterface&) = delete;
};

// Reads and checks the RPM range of an engine's simulation records: 0 with
// first, last and count (count = (finish - start) / step + 1) when the run
// can use it, else the number of the message that names the fault.
std::uint16_t CheckRpmRange(const CEngineSource& doc, int& nFirst, int& nLast, int& nCount);

}  // namespace kst
