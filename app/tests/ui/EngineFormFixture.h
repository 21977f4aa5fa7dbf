#pragma once
// What the engine-form tests start from: a new engine document in its
// workbook, shown and active, and a sink that records every message box and
// answers OK, so no test waits on one.

#include <QTest>
#include <memory>

#include "app/tests/KestDocTestSupport.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/EngineWorkbookView.h"
#include "app/ui/KestDocument.h"

namespace kst::test {

using RecordingSink = CRecordingSink;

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
