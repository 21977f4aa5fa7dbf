#pragma once
// What the engine-form tests start from: a new engine document in its
// workbook, shown and active, and a sink that records every message box and
// answers OK, so no test waits on one.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/tests/KestDocTestSupport.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/EngineWorkbookView.h"
#include "app/ui/KestDocument.h"

namespace kst::test {

using RecordingSink = CRecordingSink;

// Rejects the dialog when the test's work on it ends without closing it.
struct CloseOnExit {
    QDialog& dialog;
    ~CloseOnExit() {
        if (dialog.isVisible()) dialog.reject();
    }
};

// Runs `work` on the modal dialog of type Dialog once it is up (polling,
// since the dialog opens inside the command that the test runs).
template <typename Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> work) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, work] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        // Typed entries commit when the focus moves inside an active window.
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog)) QWARN("the dialog did not become active");
        CloseOnExit closer{*dialog};
        work(*dialog);
    });
    poll->start();
}

class EngineFormFixture {
protected:
    // False when the workbook did not become the active window.
    bool OpenWorkbook() {
        m_pSink = std::make_unique<RecordingSink>();
        m_pDocument = std::make_unique<CKestDocument>();
        if (!m_pDocument->OnNewDocument()) return false;
        m_pDocument->SetTitle(QStringLiteral("Kestrune1"));
        m_pWorkbook = new CEngineWorkbookView(*m_pDocument);
        m_pForm = m_pWorkbook->Form();
        m_pWorkbook->resize(720, 900);
        m_pWorkbook->show();
        m_pWorkbook->activateWindow();
        if (!QTest::qWaitForWindowActive(m_pWorkbook)) return false;
        m_pWorkbook->OnInitialUpdate();
        return true;
    }
    void CloseWorkbook() {
        delete m_pWorkbook;
        m_pWorkbook = nullptr;
        m_pForm = nullptr;
        m_pDocument.reset();
        m_pSink.reset();
    }
    CKestDoc& Doc() { return m_pDocument->Doc(); }

    std::unique_ptr<RecordingSink> m_pSink;
    std::unique_ptr<CKestDocument> m_pDocument;
    CEngineWorkbookView* m_pWorkbook = nullptr;  // owned while open
    CEngineFormView* m_pForm = nullptr;          // the workbook's
};

}  // namespace kst::test
