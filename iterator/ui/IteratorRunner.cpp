/*
 * Drives a test series from the event loop: Toggle configures and begins the run, then the timer
 * calls Tick, which performs one step and turns its outcome into signals. A stop is merely
 * requested; the timer keeps ticking until a step reports the end, and then refresh(true) goes out
 * before ended.
 */
#include "iterator/ui/IteratorRunner.h"

#include <QCoreApplication>
#include <algorithm>

#include "base/ErrCode.h"

namespace kst {

CIteratorRunner::CIteratorRunner(CIteratorRun& run, QObject* parent) : QObject(parent), m_run(run) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &CIteratorRunner::Tick);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &CIteratorRunner::Stop);
}

int CIteratorRunner::ConfiguredWorkers() {
    const int nDefault = CRunPool::DefaultWorkers();
    const int nSet = CSettingsStore().Get(IteratorSettings::kWorkers);
    // Zero or less means the default, and larger values are capped: with a default of 7, a setting
    // of 12 gives 7 and 3 gives 3.
    return nSet <= 0 ? nDefault : std::min(nSet, nDefault);
}

bool CIteratorRunner::Toggle() {
    if (m_run.IsRunning()) {
        m_run.RequestStop();
        return true;
    }
    m_run.SetWorkers(ConfiguredWorkers());
    if (const std::uint16_t nCode = m_run.Begin()) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return false;
    }
    if (!m_run.IsRunning()) return false;  // nothing left to run
    m_bKeptSince = false;
    m_sinceRefresh.start();
    emit started();
    m_timer.start();
    return true;
}

void CIteratorRunner::Stop() {
    if (m_run.IsRunning()) m_run.RequestStop();
}

void CIteratorRunner::Tick() {
    const CIteratorRun::StepResult step = m_run.Step();
    if (step.bTested || step.bHandedOver) emit tested(step.bKept, step.bHandedOver);
    // Gathers over the ticks between two refreshes, so a result kept early in the interval still
    // reaches the next refresh.
    m_bKeptSince = m_bKeptSince || step.bKept || step.bHandedOver;
    if (step.bEnded || !m_run.IsRunning()) {
        m_timer.stop();
        emit refresh(true);
        m_bKeptSince = false;
        emit ended();
        return;
    }
    if (m_sinceRefresh.elapsed() >= kRefreshMs) {
        emit refresh(m_bKeptSince);
        m_bKeptSince = false;
        m_sinceRefresh.restart();
    }
}

}  // namespace kst
