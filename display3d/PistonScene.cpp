/*
 * Turns a crank angle and the simulation's samples into a list of draw items, and supplies the
 * camera and projection they are viewed with. BuildScene clamps the angle, finds the current and
 * next rows, samples both, gathers the cycle ranges and computes the piston pose before it adds
 * items, because their transforms and colours read those results. An item's place in the list also
 * decides whether it stays solid in wireframe mode, so the order of the insertions matters.
 * Transforms are written for row vectors: in a product the left factor acts first.
 */
#include "display3d/PistonScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Units.h"

namespace kst::display3d {

namespace {

constexpr float kSparkPlugTilt = -0.48869219f;  // rad, 28° towards the viewer side
constexpr float kValveTilt = 0.43633232f;       // rad, 25° valve angle

float Clamp1(float f) { return std::clamp(f, -1.0f, 1.0f); }

DrawItem MeshItem(int nRow, MeshId mesh, const Mat4& world) {
    DrawItem item;
    item.nRow = nRow;
    item.kind = DrawKind::Mesh;
    item.mesh = mesh;
    item.world = world;
    return item;
}

// Clearing bOwnMaterials is what makes the given material count; with the flag left true the item
// would keep the mesh's own colours.
DrawItem TintedItem(int nRow, MeshId mesh, const Mat4& world, const Material& material) {
    DrawItem item = MeshItem(nRow, mesh, world);
    item.bOwnMaterials = false;
    item.material = material;
    return item;
}

DrawItem TextItem(int nRow, std::string text, float x, float y, float r, float g, float b) {
    DrawItem item;
    item.nRow = nRow;
    item.kind = DrawKind::Text;
    item.text = std::move(text);
    // The half turn makes text run towards -x from its anchor. The camera starts on the +z side,
    // where -x is to the right of the screen, so the text reads forwards.
    item.world = Mat4::RotationY(units::kPiF) * Mat4::Translation(x, y, 0.0f);
    item.bOwnMaterials = false;
    item.material = FlatMaterial(r, g, b, 1.0f);
    return item;
}

// The maximum comes before the minimum, and swapped arguments would still compile. The running
// value is the first argument of std::max and std::min, so a NaN sample compares false and leaves
// both bounds as they were.
void Widen(float fValue, float& fMax, float& fMin) {
    fMax = std::max(fMax, fValue);
    fMin = std::min(fMin, fValue);
}

// A port-flow arrow: green along its rest direction's reverse (the flow's
// normal sense: into the cylinder on the intake side, out of it on the
// exhaust side), red for reverse flow, grey while the valve is shut.
DrawItem PortArrow(int nRow, float x, float fVelocity, float fMagnitude, float fLift) {
    const bool bForward = fVelocity >= 0.0f;
    const float fTurn = bForward ? units::kPiF : 0.0f;
    // With velocity -50 and magnitude 200 the arrow is unturned, red and scaled to 0.625. A
    // velocity of exactly 0 counts as forward. A shut valve changes only the colour, not the turn
    // or the size.
    const float s = ArrowScale(fVelocity, fMagnitude);
    Rgba c = bForward ? Rgba{0.0f, 1.0f, 0.0f, 1.0f} : Rgba{1.0f, 0.0f, 0.0f, 1.0f};
    if (fLift == 0.0f) c = {0.7f, 0.7f, 0.7f, 1.0f};
    return TintedItem(nRow, MeshId::Arrow,
                      Mat4::RotationZ(fTurn) * Mat4::Scaling(s) * Mat4::Translation(x, 10.9f, 0.0f),
                      FlatMaterial(c.r, c.g, c.b, 1.0f));
}

}  // namespace

const std::array<const char*, kMeshCount>& MeshFileNames() {
    // The position is the MeshId value, so both lists must change together. A name left out would
    // still compile and leave a null pointer at the end.
    static const std::array<const char*, kMeshCount> names = {
        "Piston.x",       "Pin.x",           "ConRod.x",      "Crank.x",        "Bore Inside.x",
        "Head Inside.x",  "Spark Plug.x",    "SparkFire.x",   "Intake Valve.x", "Exhaust Valve.x",
        "Head Outside.x", "Block Outside.x", "Intake Port.x", "Exhaust Port.x", "Arrow.x",
    };
    return names;
}

PistonPose PoseAt(float fCrankDegrees) {
    const float theta = fCrankDegrees * kDegToRad;
    PistonPose pose;
    // The sine scales the largest rod angle instead of going inside asin. This equals the exact
    // angle at 0, 90, 180 and 270 degrees and is a close approximation between them.
    pose.fRodAngle = std::asin(kCrankRadius / kRodLength) * std::sin(theta);
    pose.fPinHeight = kCrankRadius * std::cos(theta) + kRodLength * std::cos(pose.fRodAngle);
    pose.crankPin = {-kCrankRadius * std::sin(theta), kCrankRadius * std::cos(theta), 0.0f};
    // At 0 degrees the pin stands at 7.249 and the column is 0; at 90 it is about 1.98 and at 180
    // it is 3.414. The max keeps rounding near top dead centre from giving a negative height.
    pose.fGasHeight = std::max(0.0f, (kRodLength + kCrankRadius) - pose.fPinHeight);
    return pose;
}

Material FlatMaterial(float r, float g, float b, float a) {
    Material m;
    m.diffuse = {r, g, b, a};
    m.ambient = {r, g, b, a};
    m.specular = {0.0f, 0.0f, 0.0f, a};
    m.emissive = {0.0f, 0.0f, 0.0f, a};
    m.fPower = 0.0f;
    return m;
}

Material GasColumnMaterial(int nCrankAngle) {
    Rgba c;
    // Each bound belongs to the later stroke: 179 is still power, 180 is already exhaust.
    if (nCrankAngle < 180) c = {0.5f, 0.0f, 0.0f, 0.75f};       // power stroke
    else if (nCrankAngle < 360) c = {0.5f, 0.5f, 0.0f, 0.75f};  // exhaust stroke
    else if (nCrankAngle < 540) c = {0.0f, 0.5f, 0.0f, 0.75f};  // intake stroke
    else c = {0.0f, 0.0f, 0.5f, 0.75f};                         // compression stroke
    Material m;
    m.diffuse = c;
    m.ambient = {0.0f, 0.0f, 0.0f, 0.5f};
    m.specular = {1.0f, 1.0f, 1.0f, 0.75f};
    m.emissive = {0.0f, 0.0f, 0.0f, 0.75f};
    m.fPower = 1.0f;
    return m;
}

float PortTint(float fValue, float fMin, float fMax) {
    const float fSpan = fMax - fMin;
    // The negated test also catches a NaN span and the inverted start values of CycleRanges, where
    // the span is -2000. Otherwise 15 in a range of 10 to 20 gives 0.5.
    if (!(fSpan > 0.0f) || !std::isfinite(fValue)) return 0.0f;
    return std::clamp((fValue - fMin) / fSpan, 0.0f, 1.0f);
}

float VelocityMagnitude(float fMax, float fMin) {
    // Reverse flow may hold the peak: a maximum of 80 and a minimum of -200 give 200.
    return std::max(std::fabs(fMax), std::fabs(fMin));
}

float ArrowScale(float fVelocity, float fMagnitude) {
    if (!(fMagnitude > 0.0f) || !std::isfinite(fVelocity)) return 0.5f;
    // The limit of 1 keeps the scale between 0.5 and 1 even when the velocity exceeds the
    // magnitude.
    const float f = std::min(std::fabs(fVelocity) / fMagnitude, 1.0f);
    return (f * 50.0f + 50.0f) * 0.01f;
}

int FindNextRow(int nAngle, int nRow, const std::function<int(int)>& rowOfAngle) {
    // One cycle at most: a point without crank-angle data maps every angle
    // to one row, and the search would otherwise never end.
    int a = nAngle;
    // The search starts one past nAngle and wraps from 719 to 0, so the 720th step tests nAngle
    // itself.
    for (int i = 0; i < 720; ++i) {
        ++a;
        if (a >= 720) a = 0;
        const int r = rowOfAngle(a);
        if (r != nRow) return r;
    }
    return nRow;
}

CycleRanges ComputeCycleRanges(const SceneData& data) {
    CycleRanges c;
    // Without the callbacks each maximum stays at -1000 and each minimum at 1000; calling an empty
    // std::function would throw.
    if (!data.rowOfAngle || !data.sample) return c;
    // Angles 0 and 719 do not feed the ranges, so their samples may lie outside them; the limits
    // in PortTint and ArrowScale absorb that.
    for (int a = 1; a <= 718; ++a) {
        const CrankSample s = data.sample(data.rowOfAngle(a));
        Widen(s.fIntakePortPressure, c.fIntakePressureMax, c.fIntakePressureMin);
        Widen(s.fExhaustPortPressure, c.fExhaustPressureMax, c.fExhaustPressureMin);
        Widen(s.fIntakePortVelocity, c.fIntakeVelocityMax, c.fIntakeVelocityMin);
        Widen(s.fExhaustPortVelocity, c.fExhaustVelocityMax, c.fExhaustVelocityMin);
    }
    return c;
}

SceneFrame BuildScene(int nCrankAngle, const SceneFlags& flags, const SceneData& data) {
    SceneFrame f;
    // Out-of-range angles stop at the ends and do not wrap: 720 becomes 719, not 0.
    nCrankAngle = std::clamp(nCrankAngle, 0, 719);
    const bool bCrankData =
        (data.nModel == 1 || data.nModel == 3) && data.rowOfAngle && data.sample;
    if (bCrankData) {
        f.nShownAngle = nCrankAngle;
        f.nRow = data.rowOfAngle(nCrankAngle);
        f.nNextRow =
            data.nRpmPoints > 0 ? FindNextRow(nCrankAngle, f.nRow, data.rowOfAngle) : f.nRow;
    }
    // Without crank data both rows are still 0, so current and next hold the same sample.
    if (data.sample) {
        f.current = data.sample(f.nRow);
        f.next = data.sample(f.nNextRow);
    }
    f.ranges = ComputeCycleRanges(data);
    // The pose follows the requested angle even without crank data, so the mechanism still moves
    // while the text shows 0.
    f.pose = PoseAt(static_cast<float>(nCrankAngle));

    const float theta = static_cast<float>(nCrankAngle) * kDegToRad;
    const float y = f.pose.fPinHeight;
    const float h = f.pose.fGasHeight;
    auto& v = f.items;
    // At top dead centre 7.249 + 1.65 = 8.899, which brings the piston's origin level with the
    // deck at 8.9.
    v.push_back(MeshItem(1, MeshId::Piston, Mat4::Translation(0.0f, y + 1.65f, 0.0f)));
    // The rod is turned about its own origin first and then carried to the crank pin. The negative
    // angle leans it back towards the bore axis, where the piston pin sits.
    v.push_back(
        MeshItem(2, MeshId::ConRod,
                 Mat4::RotationZ(-f.pose.fRodAngle) *
                     Mat4::Translation(f.pose.crankPin.x, f.pose.crankPin.y, f.pose.crankPin.z)));
    // This turn takes the point (0, r) to (-r sin theta, r cos theta), the same place as
    // pose.crankPin, so crank and rod stay joined.
    v.push_back(MeshItem(3, MeshId::Crank, Mat4::RotationZ(theta)));
    v.push_back(MeshItem(4, MeshId::Pin,
                         Mat4::RotationZ(theta) * Mat4::Translation(0.0f, y + 0.05f, 0.0f)));
    v.push_back(MeshItem(5, MeshId::BoreInside, Mat4::Translation(0.0f, kDeckHeight, 0.0f)));
    v.push_back(MeshItem(6, MeshId::HeadInside, Mat4::Translation(0.0f, kDeckHeight, 0.0f)));
    v.push_back(MeshItem(7, MeshId::SparkPlug,
                         Mat4::RotationX(kSparkPlugTilt) * Mat4::Translation(0.0f, 9.4f, -1.1f)));
    if (nCrankAngle >= kSparkStart && nCrankAngle < kSparkStart + kSparkDuration)
        v.push_back(MeshItem(8, MeshId::SparkFire, Mat4::Translation(0.0f, 8.65f, 0.0f)));
    // The valves are placed first and then turned about the model origin,
    // which sets them at the head's valve angle.
    v.push_back(MeshItem(9, MeshId::ExhaustValve,
                         Mat4::Translation(3.12f, 9.04f - f.current.fExhaustLift, 0.0f) *
                             Mat4::RotationZ(kValveTilt)));
    // Lift is taken off before the turn, so the valve slides along its tilted axis. Shut, (-3.07,
    // 9.0) ends near (1.02, 9.45), on the +x side like the intake port and its arrow.
    v.push_back(MeshItem(10, MeshId::IntakeValve,
                         Mat4::Translation(-3.07f, 9.0f - f.current.fIntakeLift, 0.0f) *
                             Mat4::RotationZ(-kValveTilt)));

    // From here on the scene is drawn solid, also in wireframe mode.
    const std::size_t nFirstSolid = v.size();
    if (flags.bCycleIndicator) {
        DrawItem gas;
        gas.nRow = 11;
        gas.kind = DrawKind::GasColumn;
        // Half the height below the deck is the column's middle. Its lower end, deck - h, then
        // follows the piston's origin to within 0.001.
        gas.world = Mat4::Translation(0.0f, kDeckHeight - h / 2.0f, 0.0f);
        gas.bOwnMaterials = false;
        gas.material = GasColumnMaterial(nCrankAngle);
        gas.fGasHeight = h;
        gas.fGasRadius = kBore / 2.0f;
        v.push_back(gas);
    }
    if (bCrankData) {
        const CycleRanges& r = f.ranges;
        v.push_back(TintedItem(12, MeshId::IntakePort, Mat4::Translation(1.9f, 9.1f, 0.0f),
                               FlatMaterial(0.0f, 0.0f,
                                            PortTint(f.current.fIntakePortPressure,
                                                     r.fIntakePressureMin, r.fIntakePressureMax),
                                            0.5f)));
        v.push_back(TintedItem(13, MeshId::ExhaustPort, Mat4::Translation(-1.8f, 9.25f, 0.0f),
                               FlatMaterial(PortTint(f.current.fExhaustPortPressure,
                                                     r.fExhaustPressureMin, r.fExhaustPressureMax),
                                            0.0f, 0.0f, 0.5f)));
    }
    if (f.current.fIntakeLift != 0.0f || f.current.fExhaustLift != 0.0f) {
        // The trapped mass falling (gas leaving through the head) points the
        // arrow up and red, rising (charge coming in) down and green.
        const bool bFalling = f.current.fTrappedMass >= f.next.fTrappedMass;
        // Equal masses count as falling, which includes the case where the next row is the current
        // one.
        v.push_back(
            TintedItem(14, MeshId::Arrow,
                       Mat4::RotationZ(bFalling ? units::kPiF / 2.0f : -units::kPiF / 2.0f) *
                           Mat4::Translation(5.0f, 5.5f, 0.0f),
                       bFalling ? FlatMaterial(1.0f, 0.0f, 0.0f, 1.0f)
                                : FlatMaterial(0.0f, 1.0f, 0.0f, 1.0f)));
        v.push_back(TextItem(15, "Mass", 5.0f, 3.0f, 0.0f, 0.0f, 1.0f));
        v.push_back(TextItem(16, "Flow", 5.0f, 2.0f, 0.0f, 0.0f, 1.0f));
    }
    const CycleRanges& r = f.ranges;
    v.push_back(PortArrow(17, -6.5f, f.current.fExhaustPortVelocity,
                          VelocityMagnitude(r.fExhaustVelocityMax, r.fExhaustVelocityMin),
                          f.current.fExhaustLift));
    v.push_back(PortArrow(18, 6.5f, f.current.fIntakePortVelocity,
                          VelocityMagnitude(r.fIntakeVelocityMax, r.fIntakeVelocityMin),
                          f.current.fIntakeLift));
    v.push_back(TextItem(19, "Exhaust", -6.0f, 9.4f, 1.0f, 0.0f, 0.0f));
    v.push_back(TextItem(20, "Intake", 5.5f, 9.4f, 0.0f, 1.0f, 0.0f));
    char szAngle[32];
    std::snprintf(szAngle, sizeof szAngle, "Crank Angle: %3d", f.nShownAngle);
    v.push_back(TextItem(21, szAngle, -0.5f, -3.0f, 1.0f, 1.0f, 0.0f));
    // Only the items from the gas column to the angle text are marked. The exterior parts are
    // added after this loop and so still follow wireframe mode.
    for (std::size_t i = nFirstSolid; i < v.size(); ++i) v[i].bSolid = true;

    if (flags.bExterior) {
        v.push_back(MeshItem(22, MeshId::HeadOutside, Mat4::Translation(0.0f, kDeckHeight, 0.0f)));
        v.push_back(MeshItem(23, MeshId::BlockOutside, Mat4::Translation(0.0f, kDeckHeight, 0.0f)));
    }
    return f;
}

Vec3 Camera::Eye() const {
    const float a = fAzimuth * kDegToRad;
    // The eye shares the look-at height, so the view stays level and a vertical drag moves both
    // together.
    return {std::cos(a) * fDistance, lookAt.y, std::sin(a) * fDistance};
}

Mat4 Camera::View() const { return Mat4::LookAtLH(Eye(), lookAt, up); }

void Camera::LeftDrag(int dx, int dy) {
    // One call turns at most 10 degrees, reached at 10 pixels; 5 pixels give 5 degrees. The
    // azimuth may grow past 360, since only its sine and cosine are used.
    fAzimuth += Clamp1(static_cast<float>(dx) * 0.1f) * 10.0f;
    lookAt.y += Clamp1(static_cast<float>(dy) * 0.05f);
}

void Camera::RightDrag(int dy) {
    fDistance += Clamp1(static_cast<float>(dy) * 0.1f) * 0.5f;
    fDistance = std::clamp(fDistance, 3.0f, 30.0f);
}

Mat4 Projection(int nWidth, int nHeight) {
    // An area without width or height gets aspect 1, which avoids a division by zero here and in
    // PerspectiveLH.
    const float fAspect =
        nHeight > 0 && nWidth > 0 ? static_cast<float>(nWidth) / static_cast<float>(nHeight) : 1.0f;
    // Depth terms 1.0004 and -1.0004: a near plane of 1 and a far plane of
    // 1.0004 / 0.0004 ≈ 2501.
    const float fNear = 1.0f;
    const float fFar = 1.0004f / 0.0004f;
    return Mat4::PerspectiveLH(1.0f / std::tan(0.785f), fAspect, fNear, fFar);
}

}  // namespace kst::display3d
