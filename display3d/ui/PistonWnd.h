#pragma once
// "3D Engine Display": a floating tool window with a cut-away cylinder of
// the engine at the crank angle picked on a crank-angle chart. At most one
// exists; the main frame opens it (command 34862) and the chart views move
// its crank angle.

#include <QWidget>
#include <functional>

#include "chart/CurrentPointListener.h"
#include "display3d/PistonScene.h"

class QPushButton;

namespace kst {
class CKestDoc;
}

namespace kst::display3d {

class CPistonView;

class CPistonWnd : public QWidget, public ICurrentPointListener {
    Q_OBJECT
public:
    static constexpr unsigned kCommandId = 34862;
    static constexpr int kWireframeId = 102;
    static constexpr int kExteriorId = 103;
    static constexpr int kCycleIndicatorId = 104;

    // The active engine document, or null; read at every paint, so the
    // window never keeps a document that has closed.
    using DocumentSource = std::function<CKestDoc*()>;

    // The single window, or null.
    static CPistonWnd* GetPistonWnd();
    // Opens the window at the active document's crank angle; a window that
    // exists is only raised.
    static CPistonWnd* Open(QWidget* pOwner, DocumentSource source, int nCrankAngle);

    CPistonWnd(QWidget* pOwner, DocumentSource source);
    ~CPistonWnd() override;

    void SetCrankAngle(int nAngle);  // 0..719
    // A crank angle picked on a chart of any document.
    void OnCurrentPoint(const CKestDoc* pDoc, int nCrankAngle) override;
    int CrankAngle() const { return m_nCrankAngle; }
    // The OpenGL render area; null when the display has no OpenGL 3.3, where
    // a plain frame stands in its place.
    CPistonView* View() const { return m_pView; }
    QWidget* RenderFrame() const { return m_pFrame; }
    const SceneFlags& Flags() const { return m_flags; }
    const Camera& GetCamera() const { return m_camera; }
    QPushButton* Button(int nId) const;
    // The message numbers shown so far (each once).
    const std::vector<int>& Failures() const { return m_anShown; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LayoutControls();
    void Toggle(int nId);
    void ReportFailure(int nMessage);
    const SceneData* CurrentData();

    void MouseEvent(QEvent* e);

    DocumentSource m_source;
    QWidget* m_pFrame = nullptr;     // child: the render view or its stand-in
    CPistonView* m_pView = nullptr;  // child, or null without OpenGL
    SceneFlags m_flags;
    Camera m_camera;
    int m_nCrankAngle = 0;
    QPoint m_left{-1, -1};  // last point of a left drag; x -1 without one
    QPoint m_right{-1, -1};
    QPushButton* m_pWireframe = nullptr;
    QPushButton* m_pExterior = nullptr;
    QPushButton* m_pCycle = nullptr;
    SceneData m_data;
    std::vector<int> m_anShown;
};

}  // namespace kst::display3d
