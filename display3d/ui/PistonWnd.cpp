#include "display3d/ui/PistonWnd.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QTimer>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/Paths.h"
#include "base/Util.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "display3d/MeshData.h"
#include "display3d/ui/PistonView.h"
#include "display3d/ui/SceneLog.h"
#include "sim/SimInterface.h"

namespace kst::display3d {

namespace {

CPistonWnd* g_pWindow = nullptr;

// A toggle's lamp: lit while its toggle is on, whatever the pointer does
// (the hover colour of the button says where the pointer is).
QIcon LampIcon(bool bLit) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(bLit ? QColor(255, 214, 64) : QColor(150, 150, 150));
    p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return QIcon(pm);
}

std::array<MeshData, kMeshCount> LoadDisplayMeshes() {
    // One message for the whole set: the parts that are missing or damaged
    // draw nothing.
    std::uint16_t nMessage = 0;
    std::array<MeshData, kMeshCount> meshes =
        LoadMeshFiles(DataRoot() / "Manuals & Videos" / "AnimData", nMessage);
    if (nMessage != 0) ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
    return meshes;
}

bool HasOpenGl33() {
    QOpenGLContext context;
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    context.setFormat(format);
    if (!context.create()) return false;
    const QSurfaceFormat got = context.format();
    return got.majorVersion() * 10 + got.minorVersion() >= 33;
}

}  // namespace

CPistonWnd* CPistonWnd::GetPistonWnd() { return g_pWindow; }

CPistonWnd* CPistonWnd::Open(QWidget* pOwner, DocumentSource source, int nCrankAngle) {
    if (g_pWindow) {
        g_pWindow->raise();
        return g_pWindow;
    }
    auto* pWnd = new CPistonWnd(pOwner, std::move(source));
    pWnd->SetCrankAngle(nCrankAngle);
    pWnd->show();
    pWnd->raise();
    return pWnd;
}

CPistonWnd::CPistonWnd(QWidget* pOwner, DocumentSource source)
    : QWidget(pOwner, Qt::Tool), m_source(std::move(source)) {
    // A tool window of its owner: above the main window, never above one of
    // the program's modal dialogs, as a stay-on-top window would be.
    KST_ASSERT(g_pWindow == nullptr);
    g_pWindow = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("3D Engine Display"));
    setGeometry(100, 100, 360, 450);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CColorSchemeStyle::Color(59));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    SetSceneLogEnabled(
        QSettings().value(QStringLiteral("Display3D/DiagnosticLog"), false).toBool());

    // Without OpenGL 3.3 (the offscreen platform, an old driver) the window
    // stays open with a plain frame and its buttons, and says so once.
    if (HasOpenGl33()) {
        m_pView = new CPistonView(LoadDisplayMeshes(), this);
        m_pView->SetScene(&m_flags, &m_camera);
        m_pView->SetDataSource([this] { return CurrentData(); });
        m_pView->SetFailureHandler([this](int n) { ReportFailure(n); });
        m_pFrame = m_pView;
    } else {
        auto* pFrame = new QFrame(this);
        pFrame->setFrameShape(QFrame::Box);
        m_pFrame = pFrame;
    }
    m_pFrame->setMouseTracking(true);
    m_pFrame->installEventFilter(this);

    struct ButtonSpec {
        QPushButton** pp;
        const char* text;
        const char* tip;
        int id;
        bool bChecked;
    };
    const SceneFlags& flags = m_flags;
    for (const ButtonSpec& b :
         {ButtonSpec{&m_pWireframe, "Wireframe", "Turn On/Off Wireframe Mode.", kWireframeId,
                     flags.bWireframe},
          ButtonSpec{&m_pExterior, "Exterior", "Turn On/Off Outer Engine Components.", kExteriorId,
                     flags.bExterior},
          ButtonSpec{&m_pCycle, "Cycle Indicator", "Turn On/Off Cylinder Pressure.",
                     kCycleIndicatorId, flags.bCycleIndicator}}) {
        auto* pButton = new QPushButton(QString::fromLatin1(b.text), this);
        pButton->setCheckable(true);
        pButton->setChecked(b.bChecked);
        pButton->setToolTip(QString::fromLatin1(b.tip));
        pButton->setIcon(LampIcon(b.bChecked));
        pButton->setProperty("kstControlId", b.id);
        // Each button is its own toggle: its lamp follows its own state only.
        connect(pButton, &QPushButton::toggled, pButton,
                [pButton](bool bOn) { pButton->setIcon(LampIcon(bOn)); });
        // The scheme's sheet pads push buttons 12 pixels a side, more than
        // these fixed-size buttons have room for beside their lamp and label.
        pButton->setStyleSheet(
            QStringLiteral("QPushButton { background-color: #4E9DD9; border: 1px solid #2F6FA3; "
                           "padding: 0px 2px; }"
                           "QPushButton:hover { background-color: #5CB8FF; }"
                           "QPushButton:focus { background-color: #57AFF2; }"
                           "QPushButton:checked { border: 2px inset #1F4F7A; }"));
        const int id = b.id;
        connect(pButton, &QPushButton::clicked, this, [this, id] { Toggle(id); });
        *b.pp = pButton;
    }
    LayoutControls();
    AddCurrentPointListener(this);
    if (!m_pView) ReportFailure(223);
}

CPistonWnd::~CPistonWnd() {
    RemoveCurrentPointListener(this);
    if (g_pWindow == this) g_pWindow = nullptr;
}

void CPistonWnd::OnCurrentPoint(const CKestDoc*, int nCrankAngle) {
    SetCrankAngle(nCrankAngle);
    if (m_pView) m_pView->update();
}

QPushButton* CPistonWnd::Button(int nId) const {
    switch (nId) {
        case kWireframeId: return m_pWireframe;
        case kExteriorId: return m_pExterior;
        case kCycleIndicatorId: return m_pCycle;
        default: return nullptr;
    }
}

void CPistonWnd::SetCrankAngle(int nAngle) {
    m_nCrankAngle = std::clamp(nAngle, 0, 719);
    if (m_pView) m_pView->SetCrankAngle(m_nCrankAngle);
    update();
}

void CPistonWnd::LayoutControls() {
    const int cx = width(), cy = height();
    m_pFrame->setGeometry(5, 5, std::max(1, cx - 10), std::max(1, cy - 27));
    const int y = cy - 21;
    m_pWireframe->setGeometry(5, y, 100, 20);
    m_pExterior->setGeometry(cx / 2 - 50, y, 80, 20);
    m_pCycle->setGeometry(cx - 125, y, 120, 20);
}

void CPistonWnd::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayoutControls();
}

void CPistonWnd::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Drawn again once the events of the opening (the owner's focus leaving
    // a field, which can change and run the engine) have been handled, so
    // the first picture is never one of a document in mid-change.
    QTimer::singleShot(0, this, [this] {
        if (m_pView) m_pView->update();
    });
}

bool CPistonWnd::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_pFrame) MouseEvent(e);
    return QWidget::eventFilter(watched, e);
}

// Drags inside the render area move the camera: the left button turns it
// and raises the point looked at, the right button moves it nearer or
// farther. Leaving the area ends both drags.
void CPistonWnd::MouseEvent(QEvent* e) {
    const auto type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove)
        return;
    auto* me = static_cast<QMouseEvent*>(e);
    const QPoint p = me->position().toPoint();
    const bool bInside = m_pFrame->rect().contains(p);
    auto repaint = [this] {
        if (m_pView) m_pView->update();
    };
    if (type == QEvent::MouseButtonPress) {
        if (!bInside) return;
        if (me->button() == Qt::LeftButton) m_left = p;
        if (me->button() == Qt::RightButton) m_right = p;
        repaint();
    } else if (type == QEvent::MouseButtonRelease) {
        if (me->button() == Qt::LeftButton) m_left = {-1, -1};
        if (me->button() == Qt::RightButton) m_right = {-1, -1};
    } else if (!bInside) {
        m_left = m_right = {-1, -1};
    } else if (m_left.x() != -1) {
        m_camera.LeftDrag(p.x() - m_left.x(), p.y() - m_left.y());
        m_left = p;
        repaint();
    } else if (m_right.x() != -1) {
        m_camera.RightDrag(p.y() - m_right.y());
        m_right = p;
        repaint();
    }
}

void CPistonWnd::Toggle(int nId) {
    SceneFlags& f = m_flags;
    bool* pFlag = nId == kWireframeId  ? &f.bWireframe
                  : nId == kExteriorId ? &f.bExterior
                                       : &f.bCycleIndicator;
    *pFlag = !*pFlag;
    if (QPushButton* pButton = Button(nId)) pButton->setChecked(*pFlag);
    if (m_pView) m_pView->update();
    update();
}

void CPistonWnd::ReportFailure(int nMessage) {
    if (std::find(m_anShown.begin(), m_anShown.end(), nMessage) != m_anShown.end()) return;
    m_anShown.push_back(nMessage);
    ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
}

const SceneData* CPistonWnd::CurrentData() {
    CKestDoc* pDoc = m_source ? m_source() : nullptr;
    if (!pDoc) return nullptr;
    const CSimResults& results = pDoc->GetSimResults();
    const int nPoint = std::clamp(pDoc->SelectedRpmIndex(), 0, CSimResults::kMaxPoints - 1);
    m_data.nModel = pDoc->GetSimulationModel();
    m_data.nRpmPoints = results.Count();
    m_data.rowOfAngle = [pDoc, nPoint](int a) {
        return pDoc->FindCrankAngleRow(nPoint, static_cast<float>(a));
    };
    m_data.sample = [pDoc, nPoint](int row) {
        CrankSample s;
        const CSimResults& r = pDoc->GetSimResults();
        if (r.Count() == 0 || row < 0 || row >= CSimResults::kSamples) return s;
        auto at = [&](SimTrace t) { return r.Trace(static_cast<int>(t), nPoint)[row]; };
        s.fIntakePortPressure = at(SimTrace::IntakePortPressure);
        s.fExhaustPortPressure = at(SimTrace::ExhaustPortPressure);
        s.fTrappedMass = at(SimTrace::CylinderMass);
        s.fIntakePortVelocity = at(SimTrace::IntakeVelocity);
        s.fExhaustPortVelocity = at(SimTrace::ExhaustVelocity);
        s.fIntakeLift = at(SimTrace::IntakeLift);
        s.fExhaustLift = at(SimTrace::ExhaustLift);
        return s;
    };
    return &m_data;
}

}  // namespace kst::display3d
