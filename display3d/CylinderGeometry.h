#pragma once
// The gas column's cylinder: a side strip and two capping fans in one vertex
// array, refilled whenever the column's height or radius changes.

#include <vector>

namespace kst::display3d {

// Position, normal and texture coordinates: 8 floats, 32 bytes a vertex.
struct SceneVertex {
    float px = 0.0f, py = 0.0f, pz = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(SceneVertex) == 32);

struct CylinderLayout {
    int nSegments = 0;
    int VertexCount() const { return 4 * nSegments + 6; }
    int SideTriangles() const { return 2 * nSegments; }  // strip from vertex 0
    int CapTriangles() const { return nSegments; }       // each fan
    int TopFanFirst() const { return 2 * nSegments + 2; }
    int BottomFanFirst() const { return 3 * nSegments + 4; }
    int TrianglesDrawn() const { return 4 * nSegments; }
};

// Side strip i = 0..n (top, bottom), top fan (centre, rim 0..n), bottom fan
// (centre, rim n..0 so it faces down). The side normals are radial and left
// at length R; the shader normalises them, and a height of 0 gives defined
// normals (never NaN).
std::vector<SceneVertex> FillCylinder(float fHeight, float fRadius, int nSegments);

}  // namespace kst::display3d
