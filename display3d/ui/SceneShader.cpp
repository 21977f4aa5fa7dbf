/*
 * Compiles the one GLSL program that lights the scene, and pushes matrices, material and the
 * texture switch into its uniforms. Create compiles, links and looks up the uniform locations
 * once; the setters then write through those stored locations. QOpenGLShaderProgram writes
 * uniforms to the program in use, so Bind has to come before the setters whenever another program
 * may have been bound. Matrices arrive in the scene's row-vector form and are turned by ToQt on
 * the way.
 */
#include "display3d/ui/SceneShader.h"

#include <QMatrix4x4>

namespace kst::display3d {

namespace {

// Normals are turned by the upper 3x3 of uWorld, without an inverse transpose. They stay
// perpendicular to the surface only while world matrices rotate, move or scale evenly; the
// fragment shader restores their length.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uWorld;
uniform mat4 uViewProj;
out vec3 vPosition;
out vec3 vNormal;
out vec2 vTexCoord;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vPosition = world.xyz;
    vNormal = mat3(uWorld) * aNormal;
    vTexCoord = aTexCoord;
    gl_Position = uViewProj * world;
}
)";

// Three point lights of diffuse (0.45, 0.48, 0.58) and specular 0.5, range
// 1000, constant attenuation 1; global ambient 0x0A0A0A; Blinn specular.
const char* kFragmentShader = R"(#version 330 core
in vec3 vPosition;
in vec3 vNormal;
in vec2 vTexCoord;
uniform vec3 uEye;
uniform vec4 uDiffuse;
uniform vec4 uAmbient;
uniform vec4 uSpecular;
uniform vec4 uEmissive;
uniform float uPower;
uniform bool uTextured;
uniform sampler2D uTexture;
out vec4 fragColour;
const vec3 kLights[3] = vec3[3](vec3(0.0, 50.0, -200.0), vec3(100.0, 20.0, 100.0), vec3(-100.0, 30.0, 100.0));
const vec3 kLightDiffuse = vec3(0.45, 0.48, 0.58);
const vec3 kLightSpecular = vec3(0.5);
const vec3 kGlobalAmbient = vec3(10.0 / 255.0);
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uEye - vPosition);
    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 3; ++i) {
        vec3 l = kLights[i] - vPosition;
        float d = length(l);
        if (d > 1000.0) continue;
        l /= d;
        float nl = max(dot(n, l), 0.0);
        diffuse += kLightDiffuse * nl;
        if (nl > 0.0) specular += kLightSpecular * pow(max(dot(n, normalize(l + v)), 0.0), max(uPower, 1.0));
    }
    vec3 colour = uEmissive.rgb + uAmbient.rgb * kGlobalAmbient + uDiffuse.rgb * diffuse + uSpecular.rgb * specular;
    float alpha = uDiffuse.a;
    if (uTextured) {
        vec4 t = texture(uTexture, vTexCoord);
        colour *= t.rgb;
        alpha *= t.a;
    }
    if (alpha < 8.0 / 255.0) discard;
    fragColour = vec4(clamp(colour, 0.0, 1.0), alpha);
}
)";

QMatrix4x4 ToQt(const Mat4& m) {
    // Our row-vector matrix M acts as Mᵀ on column vectors; QMatrix4x4 takes
    // its values row by row, so Mᵀ is M's columns read as rows.
    QMatrix4x4 q;
    // A translation held in the last row, such as m[3][0], lands in q(0, 3), the last column,
    // where a column vector needs it.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) q(r, c) = m.m[c][r];
    return q;
}

}  // namespace

// Needs a current OpenGL context. On failure the locations stay -1 and Log() holds the compiler's
// or linker's text.
bool CSceneShader::Create() {
    if (!m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader)) return false;
    if (!m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)) return false;
    if (!m_program.link()) return false;
    m_nWorld = m_program.uniformLocation("uWorld");
    m_nViewProj = m_program.uniformLocation("uViewProj");
    m_nEye = m_program.uniformLocation("uEye");
    m_nDiffuse = m_program.uniformLocation("uDiffuse");
    m_nAmbient = m_program.uniformLocation("uAmbient");
    m_nSpecular = m_program.uniformLocation("uSpecular");
    m_nEmissive = m_program.uniformLocation("uEmissive");
    m_nPower = m_program.uniformLocation("uPower");
    m_nTextured = m_program.uniformLocation("uTextured");
    // The sampler uniform can only be set while the program is bound. It reads texture unit 0, the
    // unit CTextureFont activates before it binds its atlas.
    m_program.bind();
    m_program.setUniformValue("uTexture", 0);
    return true;
}

void CSceneShader::Bind() { m_program.bind(); }

// The eye must be in world space, like vPosition, or the highlights would sit in the wrong place.
void CSceneShader::SetViewProjection(const Mat4& viewProjection, const Vec3& eye) {
    m_program.setUniformValue(m_nViewProj, ToQt(viewProjection));
    m_program.setUniformValue(m_nEye, QVector3D(eye.x, eye.y, eye.z));
}

void CSceneShader::SetWorld(const Mat4& world) { m_program.setUniformValue(m_nWorld, ToQt(world)); }

// The alpha of a fragment comes from the diffuse colour alone; the shader raises a power below 1
// to 1.
void CSceneShader::SetMaterial(const Material& m) {
    auto v4 = [](const Rgba& c) { return QVector4D(c.r, c.g, c.b, c.a); };
    m_program.setUniformValue(m_nDiffuse, v4(m.diffuse));
    m_program.setUniformValue(m_nAmbient, v4(m.ambient));
    m_program.setUniformValue(m_nSpecular, v4(m.specular));
    m_program.setUniformValue(m_nEmissive, v4(m.emissive));
    m_program.setUniformValue(m_nPower, m.fPower);
}

// The switch holds until it is set again, so text drawing turns it off when it ends.
void CSceneShader::SetTextured(bool bTextured) {
    m_program.setUniformValue(m_nTextured, bTextured);
}

}  // namespace kst::display3d
