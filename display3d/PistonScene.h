#pragma once
// What the three-dimensional engine display draws at one crank angle: the
// piston kinematics, the 23 objects of the scene with their transforms,
// conditions and materials, the cycle ranges of the port series, the camera
// and its mouse rules. Pure functions and plain data; the window only hands
// the result to OpenGL.
//
// Model units are those of the shipped mesh files (one unit = one inch of
// the pictured engine); the user's own bore and stroke do not scale it.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "display3d/SceneMath.h"

namespace kst::display3d {

// Geometry of the pictured engine.
inline constexpr float kBore = 3.83f;  // model units
inline constexpr float kCrankRadius = 1.707f;
inline constexpr float kRodLength = 5.542f;
inline constexpr float kDeckHeight = 8.9f;  // head face above the crank centre
inline constexpr int kSparkDuration = 10;   // crank degrees
inline constexpr int kSparkStart = 345;     // crank degrees

// The fifteen mesh files, in load order.
enum class MeshId : int {
    Piston,
    Pin,
    ConRod,
    Crank,
    BoreInside,
    HeadInside,
    SparkPlug,
    SparkFire,
    IntakeValve,
    ExhaustValve,
    HeadOutside,
    BlockOutside,
    IntakePort,
    ExhaustPort,
    Arrow,
};
inline constexpr int kMeshCount = 15;
// The file names below "Manuals & Videos/AnimData" of the data root.
const std::array<const char*, kMeshCount>& MeshFileNames();

struct PistonPose {
    float fRodAngle = 0.0f;   // rad, phi = asin(r / l) × sin(theta)
    float fPinHeight = 0.0f;  // piston-pin height above the crank centre
    Vec3 crankPin;            // (-r sin theta, r cos theta, 0)
    float fGasHeight = 0.0f;  // gas column, (l + r) - pin height
};
PistonPose PoseAt(float fCrankDegrees);

// Colour with alpha (red, green, blue, alpha).
struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct Material {
    Rgba diffuse, ambient, specular, emissive;
    float fPower = 0.0f;
};
// (c, a): diffuse and ambient c with alpha a, specular and emissive black
// with alpha a, power 0.
Material FlatMaterial(float r, float g, float b, float a);

// One crank-angle sample of the selected RPM point.
struct CrankSample {
    float fIntakePortPressure = 0.0f;
    float fExhaustPortPressure = 0.0f;
    float fTrappedMass = 0.0f;
    float fIntakePortVelocity = 0.0f;
    float fExhaustPortVelocity = 0.0f;
    float fIntakeLift = 0.0f;  // model units (the simulation's inches)
    float fExhaustLift = 0.0f;
};

struct CycleRanges {
    float fIntakePressureMax = -1000.0f, fIntakePressureMin = 1000.0f;
    float fExhaustPressureMax = -1000.0f, fExhaustPressureMin = 1000.0f;
    float fIntakeVelocityMax = -1000.0f, fIntakeVelocityMin = 1000.0f;
    float fExhaustVelocityMax = -1000.0f, fExhaustVelocityMin = 1000.0f;
};

// What the scene reads of the document: the row of an angle and a row's
// sample. A document without crank-angle data gives the model code only.
struct SceneData {
    int nModel = 0;      // simulation model code; 1 and 3 give crank-angle data
    int nRpmPoints = 0;  // RPM points the results hold
    std::function<int(int nAngle)> rowOfAngle;    // FindCrankAngleRow of the point
    std::function<CrankSample(int nRow)> sample;  // the row's values
};

struct SceneFlags {
    bool bWireframe = false;
    bool bExterior = false;
    bool bCycleIndicator = true;
};

enum class DrawKind { Mesh, GasColumn, Text };

struct DrawItem {
    int nRow = 0;  // 1 .. 23, the scene's drawing order
    DrawKind kind = DrawKind::Mesh;
    MeshId mesh = MeshId::Piston;
    Mat4 world;
    bool bOwnMaterials = true;  // else `material`
    Material material;
    bool bSolid = false;      // drawn solid even in wireframe mode
    std::string text;         // Text rows
    float fGasHeight = 0.0f;  // GasColumn: height and radius of the cylinder
    float fGasRadius = 0.0f;
};

struct SceneFrame {
    int nShownAngle = 0;  // the angle the text shows (0 without crank data)
    int nRow = 0;
    int nNextRow = 0;
    CrankSample current;
    CrankSample next;
    CycleRanges ranges;
    PistonPose pose;
    std::vector<DrawItem> items;
};

// The rows of the scene at a crank angle 0..719. Never loops for ever and
// never divides by a zero span: a flat cycle tints a port at 0, a port series
// without magnitude gives the arrows their half size.
SceneFrame BuildScene(int nCrankAngle, const SceneFlags& flags, const SceneData& data);

// The row after `nRow` from the angle upward, one cycle at most; `nRow` when
// every angle of the cycle maps to it.
int FindNextRow(int nAngle, int nRow, const std::function<int(int)>& rowOfAngle);
CycleRanges ComputeCycleRanges(const SceneData& data);

Material GasColumnMaterial(int nCrankAngle);
// v = (value - min) / (max - min), 0 over a flat cycle, limited to 0..1.
float PortTint(float fValue, float fMin, float fMax);
// The larger magnitude of the series' cycle extremes.
float VelocityMagnitude(float fMax, float fMin);
// Uniform arrow scale (|v| / m × 50 + 50) × 0.01; 0.5 when m is 0.
float ArrowScale(float fVelocity, float fMagnitude);

// The camera: distance and azimuth about the look-at point.
struct Camera {
    Vec3 lookAt{0.0f, 5.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    float fDistance = 10.0f;  // kept within 3 .. 30
    float fAzimuth = 100.0f;  // degrees

    Vec3 Eye() const;
    Mat4 View() const;
    // Left drag by (dx, dy) pixels: azimuth += clamp(dx × 0.1, -1, 1) × 10°,
    // look-at height += clamp(dy × 0.05, -1, 1).
    void LeftDrag(int dx, int dy);
    // Right drag: distance += clamp(dy × 0.1, -1, 1) × 0.5, kept in 3 .. 30.
    void RightDrag(int dy);
};

// The display's projection for a render area of width × height pixels:
// left-handed, y scale cot(0.785), near 1, depth terms ±1.0004.
Mat4 Projection(int nWidth, int nHeight);

}  // namespace kst::display3d
