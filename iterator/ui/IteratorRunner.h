#pragma once
// The run controller both iterator dialogs use: a zero-time timer runs one
// test of the shared run (CIteratorRun) per tick, so the dialog stays live
// without a nested event loop. Every test is told (tested); the dialogs'
// charts are told at most about twenty times a second (refresh) and once
// more when the run ends. Quitting the application stops after the
// current test.
//
// The engine runs go to worker threads: the machine's cores less one, or
// fewer when the setting "Iterator/Workers" asks for fewer (0 or a missing
// value: the default). A test is still recorded per tick, in test order;
// Stop and quitting record the runs in flight before the run ends.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "iterator/IteratorRun.h"
#include "platform/SettingsStore.h"

namespace kst {

namespace IteratorSettings {
// Worker threads of an iterator series; 0: the machine's cores less one.
inline const SettingKey<int> kWorkers{"Iterator/Workers", 0};
}  // namespace IteratorSettings

class CIteratorRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 50;

    // The worker count of the settings, 1 up to the default.
    static int ConfiguredWorkers();

    CIteratorRunner(CIteratorRun& run, QObject* parent = nullptr);

    // The Run/Stop button: a running series stops after the current test;
    // otherwise the series starts or resumes. A plan that cannot run shows
    // its message and nothing starts (false).
    bool Toggle();
    void Stop();
    bool IsRunning() const { return m_run.IsRunning(); }
    CIteratorRun& Run() { return m_run; }

signals:
    void started();
    void tested(bool bKept, bool bHandedOver);
    // Time to repaint the charts; `bKeptSince`: a result was kept since the
    // last refresh.
    void refresh(bool bKeptSince);
    void ended();

private:
    void Tick();

    CIteratorRun& m_run;
    QTimer m_timer;
    QElapsedTimer m_sinceRefresh;
    bool m_bKeptSince = false;
};

}  // namespace kst
