/*
 * Supplies the vector helpers and 4x4 matrices that place, view and project the scene. Points are
 * row vectors multiplied from the left, so translation sits in the fourth row and a chain reads in
 * the order it is applied: model, view, projection, then the change to OpenGL's depth range.
 */
#include "display3d/SceneMath.h"

#include <cmath>

namespace kst::display3d {

namespace {

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Normalised(const Vec3& a) {
    const float f = std::sqrt(Dot(a, a));
    // A zero or NaN length returns the input unchanged instead of dividing by it.
    if (!(f > 0.0f)) return a;
    return {a.x / f, a.y / f, a.z / f};
}

}  // namespace

Mat4 Mat4::Identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

// Left-handed rotations for row vectors: a positive angle turns y towards z
// (about x), z towards x (about y) and x towards y (about z).
Mat4 Mat4::RotationX(float a) {
    Mat4 r = Identity();
    const float c = std::cos(a), s = std::sin(a);
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Mat4 Mat4::RotationY(float a) {
    Mat4 r = Identity();
    const float c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Mat4 Mat4::RotationZ(float a) {
    Mat4 r = Identity();
    const float c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Mat4 Mat4::Scaling(float f) {
    Mat4 r = Identity();
    r.m[0][0] = f;
    r.m[1][1] = f;
    r.m[2][2] = f;
    return r;
}

Mat4 Mat4::Translation(float x, float y, float z) {
    Mat4 r = Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Mat4 Mat4::PerspectiveLH(float fYScale, float fAspect, float fNear, float fFar) {
    Mat4 r;
    // Depth runs from 0 at the near plane to 1 at the far plane after division by w, which carries
    // the view-space z. The planes must differ and the aspect must not be 0.
    const float q = fFar / (fFar - fNear);
    r.m[0][0] = fYScale / fAspect;
    r.m[1][1] = fYScale;
    r.m[2][2] = q;
    r.m[2][3] = 1.0f;
    r.m[3][2] = -q * fNear;
    return r;
}

Mat4 Mat4::LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
    const Vec3 z = Normalised(Sub(at, eye));
    const Vec3 x = Normalised(Cross(up, z));
    // Two perpendicular unit vectors give a unit vector, so y needs no normalising. If up is
    // parallel to the view direction, x and y collapse to zero.
    const Vec3 y = Cross(z, x);
    Mat4 r = Identity();
    r.m[0][0] = x.x;
    r.m[1][0] = x.y;
    r.m[2][0] = x.z;
    r.m[0][1] = y.x;
    r.m[1][1] = y.y;
    r.m[2][1] = y.z;
    r.m[0][2] = z.x;
    r.m[1][2] = z.y;
    r.m[2][2] = z.z;
    // These terms bring the eye to the origin.
    r.m[3][0] = -Dot(x, eye);
    r.m[3][1] = -Dot(y, eye);
    r.m[3][2] = -Dot(z, eye);
    return r;
}

Mat4 Mat4::ToGlClip() {
    Mat4 r = Identity();
    // Depth 0 becomes -w and depth w stays w, so this matrix goes to the right of the projection.
    r.m[2][2] = 2.0f;
    r.m[3][2] = -1.0f;  // z' = 2z - w (row vectors: w's row feeds z)
    // With row vectors, z' = x m02 + y m12 + z m22 + w m32.
    return r;
}

Mat4 Mat4::operator*(const Mat4& b) const {
    // The separate result lets a matrix be multiplied by itself.
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float f = 0.0f;
            for (int k = 0; k < 4; ++k) f += m[i][k] * b.m[k][j];
            r.m[i][j] = f;
        }
    return r;
}

Vec4 Mat4::Transform(const Vec4& p) const {
    const float v[4] = {p.x, p.y, p.z, p.w};
    float o[4] = {0, 0, 0, 0};
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) o[j] += v[k] * m[k][j];
    // No division by w happens here; projected points come back in clip space.
    return {o[0], o[1], o[2], o[3]};
}

}  // namespace kst::display3d
