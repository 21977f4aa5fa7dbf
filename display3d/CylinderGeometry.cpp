/*
 * Builds a closed cylinder around the y axis, centred on the origin, as one vertex list: the side
 * first, then the top cap and the bottom cap.
 */
#include "display3d/CylinderGeometry.h"

#include <cmath>

#include "base/Units.h"

namespace kst::display3d {

std::vector<SceneVertex> FillCylinder(float H, float R, int n) {
    std::vector<SceneVertex> v;
    // Also keeps the divisions by n below away from zero.
    if (n < 1) return v;
    // For n = 8 this is 38: 18 side vertices and 10 for each cap.
    v.reserve(static_cast<std::size_t>(4 * n + 6));
    const float step = 2.0f * units::kPiF / static_cast<float>(n);
    const float fn = static_cast<float>(n);
    // Running to n inclusive repeats the first position at the seam, once with u = 1 and once with
    // u = 0, so the texture does not run backwards across the last segment.
    for (int i = 0; i <= n; ++i) {
        const float a = static_cast<float>(i) * step;
        const float s = std::sin(a) * R, c = std::cos(a) * R;
        const float u = 1.0f - static_cast<float>(i) / fn;
        v.push_back({s, H / 2.0f, c, s, 0.0f, c, u, 0.0f});
        v.push_back({s, -H / 2.0f, c, s, 0.0f, c, u, 1.0f});
    }
    auto rim = [&](int i, float y, float ny) {
        const float a = static_cast<float>(i) * step;
        v.push_back({std::sin(a) * R, y, std::cos(a) * R, 0.0f, ny, 0.0f, std::sin(a) * 0.5f + 0.5f,
                     std::cos(a) * 0.5f + 0.5f});
    };
    v.push_back({0.0f, H / 2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f});
    for (int i = 0; i <= n; ++i) rim(i, H / 2.0f, 1.0f);
    v.push_back({0.0f, -H / 2.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.5f, 0.5f});
    for (int i = n; i >= 0; --i) rim(i, -H / 2.0f, -1.0f);
    return v;
}

}  // namespace kst::display3d
