#pragma once
// A part of the display on the graphics device: the vertices and one index
// range per material of a loaded model file. An empty model draws nothing.

#include <QOpenGLBuffer>
#include <QOpenGLVertexArrayObject>

#include "display3d/MeshData.h"

class QOpenGLFunctions_3_3_Core;

namespace kst::display3d {

class CSceneShader;

class CBase {
public:
    virtual ~CBase() = default;
};

class CMesh : public CBase {
public:
    // Needs the display's context current; the functions are not owned.
    CMesh(QOpenGLFunctions_3_3_Core* gl, const MeshData& data);
    ~CMesh() override;  // with the context current

    // Draws every subset with its own material, or all with `override`;
    // gives the faces drawn, 0 without a model.
    std::size_t Render(CSceneShader& shader, const Material* pOverride);
    bool IsEmpty() const { return m_ranges.empty(); }

private:
    struct Range {
        unsigned nMaterial = 0;
        int nFirst = 0;  // index offset
        int nCount = 0;  // indices
    };
    QOpenGLFunctions_3_3_Core* m_gl;  // not owned
    QOpenGLVertexArrayObject m_vao;
    QOpenGLBuffer m_vertices{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_indices{QOpenGLBuffer::IndexBuffer};
    std::vector<Range> m_ranges;
    std::vector<Material> m_materials;
    std::size_t m_nFaces = 0;
};

// Binds the scene vertex layout (position, normal, texture coordinates) of
// the buffer bound to GL_ARRAY_BUFFER to attributes 0, 1 and 2.
void SetSceneVertexLayout(QOpenGLFunctions_3_3_Core* gl);

}  // namespace kst::display3d
