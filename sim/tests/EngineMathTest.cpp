/*
 * Checks the engine geometry and flow formulas against figures worked out by hand, then checks
 * that arguments they cannot work with raise an assertion. The formulas are unit neutral where the
 * table mixes inches, millimetres and centimetres, as long as one call keeps to one system.
 */
#include <gtest/gtest.h>

#include "base/Assert.h"
#include "sim/EngineMath.h"

namespace kst {
namespace {

TEST(EngineMath, GeometryAgainstHandFigures) {
    struct Case {
        const char* what;
        float got, want, tol;
    } cases[] = {
        // 4.000 in x 3.480 in: 43.73 ci a cylinder, 349.85 ci for eight (a 350).
        {"cylinder ci", CylinderVolume(4.0f, 3.48f), 43.7310f, 1e-3f},
        {"cylinder mm3", CylinderVolume(86.0f, 86.0f), 499556.0f, 2.0f},
        {"cylinder cc", CylinderVolumeCc(4.0f, 3.48f), 716.615f, 1e-2f},
        {"bore from 350 ci", BoreFromDisplacement(349.85f, 8, 3.48f), 4.0f, 1e-4f},
        {"stroke from 350 ci", StrokeFromDisplacement(349.85f, 8, 4.0f), 3.48f, 1e-4f},
        {"bore 2 l four", BoreFromDisplacement(1998.2f, 4, 8.6f), 8.6f, 1e-4f},
        // 43.73 ci swept over 4.373 ci clearance: 11:1.
        {"compression", CompressionRatioOf(43.73f, 4.373f), 11.0f, 1e-5f},
        {"compression no swept", CompressionRatioOf(0.0f, 5.0f), 1.0f, 0.0f},
        // 250 cfm at 28 inH2O is 149.4 cfm at 10 and 500 cfm at 112.
        {"flow to 10", ConvertFlowToPressure(250.0f, 28.0f, 10.0f), 149.404f, 1e-3f},
        {"flow to 112", ConvertFlowToPressure(250.0f, 28.0f, 112.0f), 500.0f, 1e-3f},
        {"flow zero drop", ConvertFlowToPressure(250.0f, 28.0f, 0.0f), 0.0f, 0.0f},
    };
    // Flow goes with the root of the pressure drop: 250 * sqrt(10 / 28) = 149.4, and four times
    // the drop gives twice the flow. The label names the failing row.
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, c.tol) << c.what;
}

TEST(EngineMath, BrokenPreconditionsAssert) {
    // The reporter is shared by the whole program, so the previous one is put back at the end;
    // EXPECT_THROW carries on after a failure, so that line is still reached.
    const AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
    EXPECT_THROW(BoreFromDisplacement(0.0f, 8, 3.48f), AssertionFailureException);
    EXPECT_THROW(BoreFromDisplacement(350.0f, 0, 3.48f), AssertionFailureException);
    EXPECT_THROW(StrokeFromDisplacement(350.0f, 8, 0.0f), AssertionFailureException);
    EXPECT_THROW(CompressionRatioOf(43.7f, 0.0f), AssertionFailureException);
    EXPECT_THROW(ConvertFlowToPressure(-1.0f, 28.0f, 10.0f), AssertionFailureException);
    EXPECT_THROW(ConvertFlowToPressure(250.0f, 0.0f, 10.0f), AssertionFailureException);
    SetAssertionReporter(previous);
}

}  // namespace
}  // namespace kst
