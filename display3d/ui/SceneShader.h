#pragma once
// The display's one shader: the fixed lighting of the scene (three point
// lights, a global ambient, diffuse and specular terms of a material),
// optional texture modulation for text, and the alpha test that drops
// fragments below 8/255.

#include <QOpenGLShaderProgram>

#include "display3d/PistonScene.h"

class QOpenGLFunctions_3_3_Core;

namespace kst::display3d {

class CSceneShader {
public:
    // False when the program does not compile or link (no OpenGL 3.3).
    bool Create();
    void Bind();
    void SetViewProjection(const Mat4& viewProjection, const Vec3& eye);
    void SetWorld(const Mat4& world);
    void SetMaterial(const Material& material);
    void SetTextured(bool bTextured);
    QString Log() const { return m_program.log(); }

private:
    QOpenGLShaderProgram m_program;
    int m_nWorld = -1, m_nViewProj = -1, m_nEye = -1;
    int m_nDiffuse = -1, m_nAmbient = -1, m_nSpecular = -1, m_nEmissive = -1, m_nPower = -1;
    int m_nTextured = -1;
};

}  // namespace kst::display3d
