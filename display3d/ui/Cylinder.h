#pragma once
// The gas column between piston and head: a cylinder in a vertex buffer,
// refilled whenever its height or radius changes.

#include <QOpenGLBuffer>
#include <QOpenGLVertexArrayObject>

#include "display3d/CylinderGeometry.h"
#include "display3d/ui/Mesh.h"

namespace kst::display3d {

class CCylinder : public CBase {
public:
    CCylinder(QOpenGLFunctions_3_3_Core* gl, float fHeight, float fRadius, int nSegments);
    ~CCylinder() override;

    void Modify(float fHeight, float fRadius);
    void SetMaterial(const Material& material) { m_material = material; }
    // A strip of 2n side triangles and two fans of n; gives 4n.
    int Render(CSceneShader& shader);

private:
    void Fill();

    QOpenGLFunctions_3_3_Core* m_gl;  // not owned
    QOpenGLVertexArrayObject m_vao;
    QOpenGLBuffer m_vertices{QOpenGLBuffer::VertexBuffer};
    Material m_material;
    float m_fHeight = 0.0f;
    float m_fRadius = 0.0f;
    CylinderLayout m_layout;
};

}  // namespace kst::display3d
