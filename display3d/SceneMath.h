#pragma once
// Matrices of the three-dimensional engine display.
//
// The scene is described in a left-handed frame (x right, y up, z away from
// the viewer), with row vectors: a point p is transformed as p × M, so a
// chain "rotate, then translate" is the product R × T. The projection is the
// left-handed perspective whose depth runs 0 (near) to 1 (far); ToGlClip
// turns it into OpenGL's -1 to 1 without touching x, y or w, so the picture
// is not mirrored and the screen winding of every face is kept.

#include <array>

#include "base/Units.h"

namespace kst::display3d {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

// Row-major 4 × 4, m[row][column]; the translation sits in row 3.
struct Mat4 {
    std::array<std::array<float, 4>, 4> m{};

    static Mat4 Identity();
    static Mat4 RotationX(float fRadians);
    static Mat4 RotationY(float fRadians);
    static Mat4 RotationZ(float fRadians);
    static Mat4 Scaling(float fScale);
    static Mat4 Translation(float x, float y, float z);
    // Left-handed perspective: y scale as given, x scale = y scale / aspect,
    // depth terms zf / (zf - zn) and -zn × zf / (zf - zn).
    static Mat4 PerspectiveLH(float fYScale, float fAspect, float fNear, float fFar);
    // Left-handed look-at view from the eye to the target.
    static Mat4 LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
    // Depth 0..1 (w-scaled) to OpenGL's -1..1: z' = 2z - w.
    static Mat4 ToGlClip();

    Mat4 operator*(const Mat4& rhs) const;
    Vec4 Transform(const Vec4& p) const;  // p × M
    Vec4 TransformPoint(const Vec3& p) const { return Transform({p.x, p.y, p.z, 1.0f}); }
};

inline constexpr float kDegToRad = units::kDegToRadF;  // the display's radians per degree

}  // namespace kst::display3d
