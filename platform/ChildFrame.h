#pragma once
// The child window of one view: a tab of the workbook (or a sub-window when
// workbook mode is off). Closing the last window of a modified document asks
// to save it; cancelling keeps the window.

#include <QMdiSubWindow>

namespace kst {

class CPlatformView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(CPlatformView* view, QWidget* parent = nullptr);  // takes the view

    CPlatformView* GetView() const { return m_pView; }
    void UpdateTitle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CPlatformView* m_pView;  // owned through the widget tree
};

}  // namespace kst
