#pragma once
// Constants that shape the wave-action scheme of both wave models, gathered
// in one place.
// Gas properties and conversion factors stay next to the formulas that use
// them; these are the numbers a maintainer tunes or checks first.

#include <cstdint>

namespace kst::wave {

// Statuses of a run or RPM point (numbers of the message catalogue).
inline constexpr std::uint16_t kStatusOk = 0;
inline constexpr std::uint16_t kStatusNoProgress = 42;  // crank angle stopped or blew up
inline constexpr std::uint16_t kStatusTableLeft = 239;  // boundary lookup left its table
inline constexpr std::uint16_t kStatusBadRange = 191;   // start RPM above finish RPM

// Perfect gas of the pipes: gamma = 1.4, so A = p^(1/7), rho ~ A^5, U = 2.5 (lambda - beta).
inline constexpr float kGammaR = 406.84f;          // gamma x R, J/(kg K)
inline constexpr float kGasR = 290.6f;             // J/(kg K), pipes and cylinder
inline constexpr float kRefPressure = 101325.01f;  // Pa, pressure of A = 1

// Mesh spacing and shock-limiter constants (k1, k2) by accuracy level 1..3.
// Level 2 (5, 6) is the exact normal shock for gamma = 1.4.
struct MeshLevel {
    float fSpacingMm;  // nominal node spacing, mm
    float fK1;
    float fK2;
};
inline constexpr MeshLevel kMeshLevels[3] = {
    {20.0f, 3.0f, 5.0f},  // 1 fine
    {35.0f, 5.0f, 6.0f},  // 2 coarse
    {10.0f, 0.0f, 3.0f},  // 3 superfine
};

// Time loop guards: zero crank steps tolerated in a point, and a cap on the
// steps of one cycle (a finite mesh needs a few thousand at most) so that a
// collapsing step ends the point instead of looping.
inline constexpr int kZeroStepLimit = 20;
inline constexpr int kMaxStepsPerCycle = 200000;

// Every pipe keeps at least two nodes so that its spacing L / (n - 1) exists.
inline constexpr int kMinPipeNodes = 2;

// Storage of results and traces.
inline constexpr int kMaxRpmPoints = 100;    // points the RPM list may name
inline constexpr int kMaxStoredPoints = 68;  // rows of the result block and traces
inline constexpr int kMaxSamples = 720;      // crank-angle samples per point
inline constexpr int kTraceCount = 10;
inline constexpr int kResultCount = 24;  // cells of a row, indexed by SimResult

// Boundary table of the partially open pipe end: rows psi = (g - 1) x 0.05 for
// g = 1..21, columns e = 0.6 + 0.02 (f - 1) for f = 1..41; row 0 and column 0
// are zero and only pad the index arithmetic.
inline constexpr int kTableRows = 22;
inline constexpr int kTableColumns = 42;
inline constexpr float kTableEMin = 0.6f;
inline constexpr float kTableEMax = 1.4f;
inline constexpr float kMaxAreaRatio = 0.95f;

}  // namespace kst::wave
