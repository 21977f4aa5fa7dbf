#include "display3d/MeshData.h"

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <limits>

namespace kst::display3d {

namespace {

Rgba ColourOf(const aiMaterial& m, const char* key, unsigned type, unsigned index, Rgba fallback) {
    aiColor4D c;
    if (m.Get(key, type, index, c) != AI_SUCCESS) return fallback;
    return {c.r, c.g, c.b, c.a};
}

Material MaterialOf(const aiMaterial& m) {
    Material out;
    out.diffuse = ColourOf(m, AI_MATKEY_COLOR_DIFFUSE, {0.8f, 0.8f, 0.8f, 1.0f});
    float fOpacity = 1.0f;
    if (m.Get(AI_MATKEY_OPACITY, fOpacity) == AI_SUCCESS) out.diffuse.a = fOpacity;
    out.ambient = out.diffuse;  // the display lights every part by its diffuse colour
    out.specular = ColourOf(m, AI_MATKEY_COLOR_SPECULAR, {0.0f, 0.0f, 0.0f, 1.0f});
    out.emissive = ColourOf(m, AI_MATKEY_COLOR_EMISSIVE, {0.0f, 0.0f, 0.0f, 1.0f});
    float fPower = 0.0f;
    if (m.Get(AI_MATKEY_SHININESS, fPower) == AI_SUCCESS) out.fPower = fPower;
    return out;
}

void ComputeNormals(MeshData& mesh) {
    for (SceneVertex& v : mesh.vertices) v.nx = v.ny = v.nz = 0.0f;
    for (const MeshSubset& s : mesh.subsets)
        for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            SceneVertex& a = mesh.vertices[s.indices[i]];
            SceneVertex& b = mesh.vertices[s.indices[i + 1]];
            SceneVertex& c = mesh.vertices[s.indices[i + 2]];
            const float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
            const float wx = c.px - a.px, wy = c.py - a.py, wz = c.pz - a.pz;
            float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
            const float f = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (!(f > 0.0f)) continue;
            nx /= f, ny /= f, nz /= f;
            for (SceneVertex* v : {&a, &b, &c}) v->nx += nx, v->ny += ny, v->nz += nz;
        }
    for (SceneVertex& v : mesh.vertices) {
        const float f = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
        if (f > 0.0f) v.nx /= f, v.ny /= f, v.nz /= f;
    }
}

}  // namespace

std::size_t MeshData::FaceCount() const {
    std::size_t n = 0;
    for (const MeshSubset& s : subsets) n += s.indices.size() / 3;
    return n;
}

Vec3 MeshData::Min() const {
    if (vertices.empty()) return {};
    Vec3 r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::max()};
    for (const SceneVertex& v : vertices)
        r = {std::min(r.x, v.px), std::min(r.y, v.py), std::min(r.z, v.pz)};
    return r;
}

Vec3 MeshData::Max() const {
    if (vertices.empty()) return {};
    Vec3 r{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
    for (const SceneVertex& v : vertices)
        r = {std::max(r.x, v.px), std::max(r.y, v.py), std::max(r.z, v.pz)};
    return r;
}

MeshData LoadXMesh(const std::string& bytes) {
    MeshData out;
    if (bytes.empty()) return out;
    Assimp::Importer importer;
    // The importer turns the file's left-handed frame into a right-handed
    // one (z mirrored, faces rewound); converting back keeps positions and
    // winding as stored. Nothing joins vertices or makes normals: they are
    // computed below as the display defines them.
    const aiScene* scene = importer.ReadFileFromMemory(
        bytes.data(), bytes.size(), aiProcess_Triangulate | aiProcess_ConvertToLeftHanded, "x");
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || scene->mNumMeshes == 0) return out;

    for (unsigned i = 0; i < scene->mNumMaterials; ++i)
        out.materials.push_back(MaterialOf(*scene->mMaterials[i]));
    for (unsigned mi = 0; mi < scene->mNumMeshes; ++mi) {
        const aiMesh& mesh = *scene->mMeshes[mi];
        const auto nBase = static_cast<std::uint32_t>(out.vertices.size());
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            SceneVertex sv;
            sv.px = mesh.mVertices[v].x;
            sv.py = mesh.mVertices[v].y;
            sv.pz = mesh.mVertices[v].z;
            if (mesh.HasTextureCoords(0)) {
                sv.u = mesh.mTextureCoords[0][v].x;
                sv.v = mesh.mTextureCoords[0][v].y;
            }
            out.vertices.push_back(sv);
        }
        MeshSubset subset;
        subset.nMaterial = mesh.mMaterialIndex < out.materials.size() ? mesh.mMaterialIndex : 0;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices != 3) continue;
            for (unsigned k = 0; k < 3; ++k) {
                if (face.mIndices[k] >= mesh.mNumVertices) return MeshData{};
                subset.indices.push_back(nBase + face.mIndices[k]);
            }
        }
        if (!subset.indices.empty()) out.subsets.push_back(std::move(subset));
    }
    if (out.materials.empty()) out.materials.push_back(FlatMaterial(0.8f, 0.8f, 0.8f, 1.0f));
    for (const SceneVertex& v : out.vertices)
        if (!std::isfinite(v.px) || !std::isfinite(v.py) || !std::isfinite(v.pz)) return MeshData{};
    ComputeNormals(out);
    return out;
}

}  // namespace kst::display3d
