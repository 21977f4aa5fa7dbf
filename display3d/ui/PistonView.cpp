/*
 * Draws the engine scene in a Qt OpenGL widget. initializeGL builds the shader, font and meshes,
 * and only when all that has succeeded does it set the flag that lets paintGL go past the
 * background. Each paint asks the data source afresh, builds a list of items from the angle and
 * flags, and hands them one by one to RenderItem. Failures go to the handler as message numbers.
 * SetScene must have been called before a paint with data, as the flags and camera are used
 * unchecked.
 */
#include "display3d/ui/PistonView.h"

#include <QScreen>
#include <algorithm>

#include "display3d/ui/Cylinder.h"
#include "display3d/ui/Mesh.h"
#include "display3d/ui/SceneShader.h"
#include "display3d/ui/TextureFont.h"

namespace kst::display3d {

namespace {
constexpr int kGasSegments = 20;
constexpr float kClearGrey = 0x7D / 255.0f;  // 0xFF7D7D7D
}  // namespace

CPistonView::CPistonView(std::array<MeshData, kMeshCount> meshes, QWidget* pParent)
    : QOpenGLWidget(pParent), m_meshData(std::move(meshes)) {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setAlphaBufferSize(8);
    setFormat(format);
}

CPistonView::~CPistonView() {
    // The scene's buffers and textures go with the context they were made in.
    if (context()) {
        // Qt does not make the context current for a destructor, and the scene's objects can only
        // be freed with it current.
        makeCurrent();
        DeleteMeshes();
        m_font.reset();
        m_shader.reset();
        doneCurrent();
    }
}

void CPistonView::SetCrankAngle(int nAngle) {
    // Angles are limited, not wrapped: 720 becomes 719, not 0.
    m_nCrankAngle = std::clamp(nAngle, 0, 719);
    update();
}

void CPistonView::initializeGL() {
    m_bDevice = false;
    const QSurfaceFormat f = context() ? context()->format() : QSurfaceFormat();
    // The version is compared as one number, so 3.3 gives 33 and 4.1 gives 41. The context may
    // offer less than was requested.
    if (!context() || !context()->isValid() || f.majorVersion() * 10 + f.minorVersion() < 33 ||
        !initializeOpenGLFunctions()) {
        if (m_onFailure) m_onFailure(223);
        return;
    }
    m_shader = std::make_unique<CSceneShader>();
    if (!m_shader->Create()) {
        m_shader.reset();
        if (m_onFailure) m_onFailure(224);  // the lighting program did not build
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // Fragments at equal depth pass, so of two coinciding surfaces the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the scene's front faces wind clockwise on screen
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_font = std::make_unique<CTextureFont>(QStringLiteral("Arial"), 8, 0u);
    const float fDpi = screen() ? static_cast<float>(screen()->logicalDotsPerInchY()) : 96.0f;
    if (!m_font->InitDeviceObjects(Gl(), fDpi) || !m_font->RestoreDeviceObjects()) {
        m_font.reset();
        if (m_onFailure) m_onFailure(223);
        return;
    }
    CreateMeshes();
    m_bDevice = true;
}

void CPistonView::CreateMeshes() {
    for (int i = 0; i < kMeshCount; ++i)
        m_meshes[static_cast<std::size_t>(i)] =
            std::make_unique<CMesh>(Gl(), m_meshData[static_cast<std::size_t>(i)]);
    // The height of 1 is only a start; RenderItem sets the real size before each draw.
    m_gas = std::make_unique<CCylinder>(Gl(), 1.0f, kBore / 2.0f, kGasSegments);
}

// Needs the context current, since the destructors free buffers.
void CPistonView::DeleteMeshes() {
    m_gas.reset();
    for (auto& m : m_meshes) m.reset();
}

void CPistonView::resizeGL(int w, int h) {
    // Keeps a collapsed widget from passing a zero size to Projection.
    m_nWidth = std::max(1, w);
    m_nHeight = std::max(1, h);
}

void CPistonView::RenderItem(const DrawItem& item) {
    m_shader->SetWorld(item.world);
    switch (item.kind) {
        case DrawKind::Mesh: {
            CMesh* mesh = m_meshes[static_cast<std::size_t>(item.mesh)].get();
            // A null material tells the mesh to use its own; otherwise the item's material covers
            // all its subsets.
            if (mesh) mesh->Render(*m_shader, item.bOwnMaterials ? nullptr : &item.material);
            break;
        }
        case DrawKind::GasColumn:
            if (m_gas) {
                m_gas->Modify(item.fGasHeight, item.fGasRadius);
                m_gas->SetMaterial(item.material);
                m_gas->Render(*m_shader);
            }
            break;
        case DrawKind::Text:
            // A failed font leaves the text rows out.
            if (m_font) {
                m_shader->SetMaterial(item.material);
                m_font->Render3DText(*m_shader, item.text,
                                     kTextCenterX | kTextCenterY | kTextTwoSided | kTextFiltered);
            }
            break;
    }
}

void CPistonView::paintGL() {
    glClearColor(kClearGrey, kClearGrey, kClearGrey, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_bDevice || !m_meshes[static_cast<std::size_t>(MeshId::Piston)]) return;
    const SceneData* pData = m_source ? m_source() : nullptr;
    if (!pData) {
        // Emptied so that LastFrame does not go on giving the scene of a document that is gone.
        m_frame = SceneFrame{};
        return;  // no engine document: the background only
    }
    // Built before the check for missing models, so LastFrame is filled even if nothing can be
    // drawn.
    m_frame = BuildScene(m_nCrankAngle, *m_pFlags, *pData);
    if (m_meshes[static_cast<std::size_t>(MeshId::Piston)]->IsEmpty() ||
        m_meshes[static_cast<std::size_t>(MeshId::ConRod)]->IsEmpty())
        return;

    m_shader->Bind();
    // The product reads from left to right: world to camera, then projection, then the change to
    // OpenGL's clip space.
    const Mat4 viewProj = m_pCamera->View() * Projection(m_nWidth, m_nHeight) * Mat4::ToGlClip();
    m_shader->SetViewProjection(viewProj, m_pCamera->Eye());
    const GLenum wire = m_pFlags->bWireframe ? GL_LINE : GL_FILL;
    for (const DrawItem& item : m_frame.items) {
        // Set for each item, because solid ones stay filled in wireframe mode.
        glPolygonMode(GL_FRONT_AND_BACK, item.bSolid ? GL_FILL : wire);
        RenderItem(item);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // This can fire on every failing frame; the window's handler shows each number once.
    if (glGetError() != GL_NO_ERROR && m_onFailure) m_onFailure(225);
}

}  // namespace kst::display3d
