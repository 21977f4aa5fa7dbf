#pragma once
// A part of the three-dimensional display read from its ".x" model file in
// memory: vertices with recomputed normals, one subset of triangles per
// material, and the materials with their ambient colour set to the diffuse
// one. A file that cannot be read or parsed, or whose geometry is not
// finite, gives an empty mesh, which draws nothing.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "display3d/CylinderGeometry.h"
#include "display3d/PistonScene.h"

namespace kst::display3d {

struct MeshSubset {
    unsigned nMaterial = 0;
    std::vector<std::uint32_t> indices;  // triangles, three a face
};

struct MeshData {
    std::vector<SceneVertex> vertices;
    std::vector<MeshSubset> subsets;
    std::vector<Material> materials;

    bool Empty() const { return vertices.empty() || subsets.empty(); }
    std::size_t FaceCount() const;
    // Bounds of the vertices (model units); all zero when empty.
    Vec3 Min() const;
    Vec3 Max() const;
};

// Parses an ".x" file's bytes. The vertex positions and the face winding are
// taken as the file stores them (left-handed, clockwise front faces); the
// normals are the average of the normals of the faces each vertex belongs
// to, as a renderer without adjacency information computes them.
MeshData LoadXMesh(const std::string& bytes);

// The display's parts from their files in `folder` (MeshFileNames order). A
// part whose file is missing or damaged is empty and draws nothing;
// `nMessage` is then the message for the first such part (its file's open
// or read message, 45 for a file that holds no model the display can draw),
// else 0, so the window says so once for the whole set.
std::array<MeshData, kMeshCount> LoadMeshFiles(const std::filesystem::path& folder,
                                               std::uint16_t& nMessage);

}  // namespace kst::display3d
