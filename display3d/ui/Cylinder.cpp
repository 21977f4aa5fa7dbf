/*
 * Keeps a closed cylinder in one vertex buffer whose size is fixed at construction by the segment
 * count. Modify recomputes the vertices and overwrites them in place, and Render draws the side as
 * a strip and the caps as two fans. All of it needs the OpenGL context current.
 */
#include "display3d/ui/Cylinder.h"

#include <QOpenGLFunctions_3_3_Core>

#include "display3d/ui/SceneLog.h"
#include "display3d/ui/SceneShader.h"

namespace kst::display3d {

CCylinder::CCylinder(QOpenGLFunctions_3_3_Core* gl, float fHeight, float fRadius, int nSegments)
    : m_gl(gl), m_fHeight(fHeight), m_fRadius(fRadius), m_layout{nSegments} {
    m_material.diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    m_material.ambient = {1.0f, 1.0f, 1.0f, 0.0f};
    m_vao.create();
    m_vao.bind();
    if (!m_vertices.create()) {
        LogError("<li>CCylinder: Unable to create vertex buffer.");
        LogError("<li>Cylinder failed to create");
        // The buffer stays uncreated here, which Fill and Render test for, so a failed cylinder
        // draws nothing.
        m_vao.release();
        return;
    }
    m_vertices.setUsagePattern(QOpenGLBuffer::DynamicDraw);
    m_vertices.bind();
    // Reserves room only; Fill's write cannot enlarge the buffer, so the layout and FillCylinder
    // must agree on the vertex count.
    m_vertices.allocate(static_cast<int>(m_layout.VertexCount() * sizeof(SceneVertex)));
    SetSceneVertexLayout(m_gl);
    m_vao.release();
    Fill();
    LogInfo("<li>Cylinder created OK");
}

CCylinder::~CCylinder() {
    m_vertices.destroy();
    m_vao.destroy();
    LogInfo("<li>Cylinder destroyed OK");
}

void CCylinder::Fill() {
    if (!m_vertices.isCreated()) return;
    const std::vector<SceneVertex> v = FillCylinder(m_fHeight, m_fRadius, m_layout.nSegments);
    m_vertices.bind();
    m_vertices.write(0, v.data(), static_cast<int>(v.size() * sizeof(SceneVertex)));
    m_vertices.release();
}

void CCylinder::Modify(float fHeight, float fRadius) {
    m_fHeight = fHeight;
    m_fRadius = fRadius;
    Fill();
    LogInfo("<li>Cylinder modified OK");
}

int CCylinder::Render(CSceneShader& shader) {
    if (!m_vertices.isCreated()) return 0;
    shader.SetTextured(false);
    shader.SetMaterial(m_material);
    m_vao.bind();
    // A strip or fan needs two vertices more than its triangles: 20 segments give 42 for the side
    // and 22 per cap, 80 triangles in all.
    m_gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, m_layout.SideTriangles() + 2);
    m_gl->glDrawArrays(GL_TRIANGLE_FAN, m_layout.TopFanFirst(), m_layout.CapTriangles() + 2);
    m_gl->glDrawArrays(GL_TRIANGLE_FAN, m_layout.BottomFanFirst(), m_layout.CapTriangles() + 2);
    m_vao.release();
    return m_layout.TrianglesDrawn();
}

}  // namespace kst::display3d
