/*
 * Tabulates the compressible orifice flow function between the critical ratio and 0.99 on the
 * first call to PhiTable, so that KestFlowFunction can interpolate there instead of calling pow
 * each time.
 */
#include "sim/EngKestThermo.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {
double ExactFlowFunction(double r) {
    // sqrt(2g/(g-1) (r^(2/g) - r^((g+1)/g))) with g = 1.4
    const double r1 = std::pow(r, 1.0 / kKestFlowGamma);  // r^(1/g)
    const double r2 = r1 * r1;                               // r^(2/g)
    const double r3 = r2 * r / r1;                           // r^((g+1)/g)
    return std::sqrt(std::max(0.0, 7.0 * (r2 - r3)));
}
const double kChokedPhiValue = ExactFlowFunction(kKestCriticalRatio);
const double kLinearPhiSlope = ExactFlowFunction(kKestLinearRatio) / (1.0 - kKestLinearRatio);
}  // namespace

namespace detail {
const KestPhiTable& PhiTable() {
    static const KestPhiTable s_table = [] {
        KestPhiTable t{};
        t.fChoked = kChokedPhiValue;
        t.fLinearSlope = kLinearPhiSlope;
        // The last index is included: entry 2048 falls on 0.99, where the straight line to zero
        // takes over at the same value.
        for (int i = 0; i <= KestPhiTable::kIntervals; ++i)
            t.afValue[i] = ExactFlowFunction(kKestCriticalRatio + i * KestPhiTable::kStep);
        return t;
    }();
    return s_table;
}
}  // namespace detail

}  // namespace kst
