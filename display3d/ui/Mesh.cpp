/*
 * Copies a parsed model into one vertex and one index buffer and draws it one material range at a
 * time. The constructor joins the subsets' indices and records where each begins, and Render walks
 * those ranges.
 */
#include "display3d/ui/Mesh.h"

#include <QOpenGLFunctions_3_3_Core>

#include "display3d/ui/SceneLog.h"
#include "display3d/ui/SceneShader.h"

namespace kst::display3d {

// Position starts at byte 0, normal at 12 and texture coordinates at 24, so the order of
// SceneVertex's members must match.
void SetSceneVertexLayout(QOpenGLFunctions_3_3_Core* gl) {
    constexpr GLsizei kStride = sizeof(SceneVertex);
    gl->glEnableVertexAttribArray(0);
    gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
    gl->glEnableVertexAttribArray(1);
    gl->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(3 * sizeof(float)));
    gl->glEnableVertexAttribArray(2);
    gl->glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(6 * sizeof(float)));
}

CMesh::CMesh(QOpenGLFunctions_3_3_Core* gl, const MeshData& data) : m_gl(gl) {
    if (data.Empty()) {
        // Leaves the ranges empty, which is how Render and IsEmpty recognise a mesh without a
        // model.
        LogError("<li>Mesh failed to load");
        return;
    }
    std::vector<std::uint32_t> indices;
    for (const MeshSubset& s : data.subsets) {
        Range r;
        r.nMaterial = s.nMaterial;
        // Taken before the append: subsets of 300 and 120 indices start at 0 and 300.
        r.nFirst = static_cast<int>(indices.size());
        r.nCount = static_cast<int>(s.indices.size());
        indices.insert(indices.end(), s.indices.begin(), s.indices.end());
        m_ranges.push_back(r);
    }
    m_materials = data.materials;
    m_nFaces = data.FaceCount();
    m_vao.create();
    m_vao.bind();
    m_vertices.create();
    m_vertices.bind();
    m_vertices.allocate(data.vertices.data(),
                        static_cast<int>(data.vertices.size() * sizeof(SceneVertex)));
    SetSceneVertexLayout(m_gl);
    m_indices.create();
    m_indices.bind();
    m_indices.allocate(indices.data(), static_cast<int>(indices.size() * sizeof(std::uint32_t)));
    // The vertex array remembers the bound index buffer, so it is released while that buffer is
    // still bound.
    m_vao.release();
    LogInfo("<li>Mesh loaded OK");
}

CMesh::~CMesh() {
    m_indices.destroy();
    m_vertices.destroy();
    m_vao.destroy();
    LogInfo("<li>Mesh destroyed OK");
}

std::size_t CMesh::Render(CSceneShader& shader, const Material* pOverride) {
    if (m_ranges.empty()) return 0;
    m_vao.bind();
    shader.SetTextured(false);
    for (const Range& r : m_ranges) {
        // A material number past the end of the list falls back to the first material.
        shader.SetMaterial(pOverride
                               ? *pOverride
                               : m_materials[r.nMaterial < m_materials.size() ? r.nMaterial : 0]);
        // With an index buffer bound, the last argument is a byte offset: index 300 becomes 1200.
        m_gl->glDrawElements(
            GL_TRIANGLES, r.nCount, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.nFirst) * sizeof(std::uint32_t)));
    }
    m_vao.release();
    return m_nFaces;
}

}  // namespace kst::display3d
