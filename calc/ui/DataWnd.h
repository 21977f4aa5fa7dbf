#pragma once
// CDataWnd: the crank-angle data window. A small tool window over the main
// window that lists, for the selected RPM point of the active engine
// document, the engine's results at that speed and the simulated values at
// one crank angle (valve lifts, port and cylinder pressures, port
// velocities, cylinder volume, trapped mass), domestic and metric side by
// side. At most one exists (GetDataWnd). A crank-angle chart that moves
// the current point tells it through the current-point listener list; the
// document it shows tells it of every run, model switch and change of RPM
// point, so it never shows the figures of an earlier run.

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/DocObserver.h"
#include "chart/CurrentPointListener.h"

namespace kst {

class CKestDoc;

// One line of the window: group 1 to 4, label and the two value columns.
struct DataWndRow {
    int nGroup;
    QString label, domestic, metric;
};

class CDataWnd : public QWidget, public ICurrentPointListener, public CDocObserver {
    Q_OBJECT
public:
    static constexpr int kCommandId = 34863;  // "Crank-Angle &Pellumar(TM) Window..."

    // Made with the main window as parent; registers the single instance
    // (a second one while one exists is a programming error).
    explicit CDataWnd(QWidget* mainWindow);
    ~CDataWnd() override;

    // The window, or null when none is open.
    static CDataWnd* GetDataWnd();
    // The main frame's command: opens the window (at the active document's
    // current crank angle) when none is open; otherwise does nothing.
    static CDataWnd* Open(QWidget* mainWindow);
    // The active engine document (installed by the main frame); null or a
    // missing hook shows "No Data Available".
    static std::function<CKestDoc*()>& ActiveDocument();

    int CrankAngle() const { return m_nCrankAngle; }
    void SetCrankAngle(int nAngle);
    // The lines painted for a document at a crank angle; empty when it has
    // no RPM point (the window then reads "No Data Available"). A point
    // without crank-angle samples (the fixed-grid model records none) shows
    // "***" in the crank-angle lines, not zeros that read as figures.
    static std::vector<DataWndRow> Rows(const CKestDoc* pDoc, int nCrankAngle);

    void OnCurrentPoint(const CKestDoc* pDoc, int nCrankAngle) override;
    void OnDocumentUpdate(CKestDoc& doc, unsigned nHint) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Observes the active document (and no other); forgets one that closed.
    void Follow(CKestDoc* pDoc);

    QFont m_font;
    int m_nCrankAngle = 0;
    CKestDoc* m_pObserved = nullptr;  // not owned; valid while its identity is open
    int m_nObservedId = 0;
};

}  // namespace kst
