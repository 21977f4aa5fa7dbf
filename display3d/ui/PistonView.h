#pragma once
// The render area of the three-dimensional engine display: draws the scene
// of PistonScene.h with OpenGL 3.3 from the window's camera and flags.

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "display3d/MeshData.h"
#include "display3d/PistonScene.h"

namespace kst::display3d {

class CMesh;
class CCylinder;
class CTextureFont;
class CSceneShader;

class CPistonView : public QOpenGLWidget, protected QOpenGLFunctions_3_3_Core {
    Q_OBJECT
public:
    // The parsed model files, in the order of MeshFileNames().
    CPistonView(std::array<MeshData, kMeshCount> meshes, QWidget* pParent);
    ~CPistonView() override;

    // What the scene reads; called at every paint. Null data (no engine
    // document) draws the background only.
    void SetDataSource(std::function<const SceneData*()> source) { m_source = std::move(source); }
    // The window's flags and camera (not owned), read at every paint.
    void SetScene(const SceneFlags* pFlags, const Camera* pCamera) {
        m_pFlags = pFlags;
        m_pCamera = pCamera;
    }
    void SetCrankAngle(int nAngle);
    int CrankAngle() const { return m_nCrankAngle; }
    // The last frame drawn (for tests and the benchmark).
    const SceneFrame& LastFrame() const { return m_frame; }
    bool HasDevice() const { return m_bDevice; }

    // Called once when the device could not be made or a frame failed:
    // the message number (223, 224 or 225).
    void SetFailureHandler(std::function<void(int)> handler) { m_onFailure = std::move(handler); }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    QOpenGLFunctions_3_3_Core* Gl() { return this; }
    void CreateMeshes();
    void DeleteMeshes();
    void RenderItem(const DrawItem& item);

    std::array<MeshData, kMeshCount> m_meshData;
    std::array<std::unique_ptr<CMesh>, kMeshCount> m_meshes;
    std::unique_ptr<CCylinder> m_gas;
    std::unique_ptr<CTextureFont> m_font;
    std::unique_ptr<CSceneShader> m_shader;
    std::function<const SceneData*()> m_source;
    std::function<void(int)> m_onFailure;
    const SceneFlags* m_pFlags = nullptr;  // not owned
    const Camera* m_pCamera = nullptr;     // not owned
    SceneFrame m_frame;
    int m_nCrankAngle = 0;
    int m_nWidth = 1, m_nHeight = 1;
    bool m_bDevice = false;
    QPoint m_left{-1, -1};  // last point of a left drag; x -1 without one
    QPoint m_right{-1, -1};
};

}  // namespace kst::display3d
