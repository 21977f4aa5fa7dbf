#include "sim/PointWorkers.h"

#include "base/Assert.h"
#include "base/MessageSink.h"

namespace kst {

CPointWorkers::CPointWorkers(int nWorkers) {
    KST_ASSERT(nWorkers >= 1);
    m_threads.reserve(static_cast<std::size_t>(nWorkers));
    for (int i = 0; i < nWorkers; ++i) m_threads.emplace_back([this, i] { Work(i); });
}

CPointWorkers::~CPointWorkers() {
    {
        std::unique_lock lock(m_mutex);
        m_bQuit = true;
    }
    m_start.notify_all();
    for (std::thread& t : m_threads) t.join();
}

int CPointWorkers::DefaultWorkers() {
    const int nCores = static_cast<int>(std::thread::hardware_concurrency());
    return nCores <= 2 ? 0 : nCores - 1;
}

void CPointWorkers::Run(int nTasks, const std::function<void(int, int)>& task,
                        const std::function<void(int)>& finished) {
    if (nTasks <= 0) return;
    std::unique_lock lock(m_mutex);
    m_pTask = &task;
    m_nTasks = nTasks;
    m_nNext = 0;
    m_finished.assign(static_cast<std::size_t>(nTasks), 0);
    ++m_nGeneration;
    m_start.notify_all();
    int nTold = 0;
    for (;;) {
        int nPrefix = nTold;
        while (nPrefix < nTasks && m_finished[static_cast<std::size_t>(nPrefix)]) ++nPrefix;
        if (nPrefix > nTold) {
            // Told without the lock, so a worker is never held up by the
            // caller; tasks that end meanwhile are seen on the next pass.
            while (nTold < nPrefix) {
                ++nTold;
                if (!finished) continue;
                lock.unlock();
                finished(nTold);
                lock.lock();
            }
            continue;
        }
        if (nTold == nTasks && m_nBusy == 0) break;
        m_done.wait(lock);
    }
    m_pTask = nullptr;
    m_nTasks = 0;
}

void CPointWorkers::Work(int nWorker) {
    // A point shows no message; an assertion report, the one thing that can
    // reach a sink here, must not open a window off the window's thread: it
    // goes to standard error, and the process ends.
    CLineMessageSink sink;
    SetThreadMessageSink(&sink);
    unsigned nSeen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_start.wait(lock, [&] { return m_bQuit || m_nGeneration != nSeen; });
        if (m_bQuit) return;
        nSeen = m_nGeneration;
        while (m_nNext < m_nTasks) {
            const int i = m_nNext++;
            const std::function<void(int, int)>& task = *m_pTask;
            ++m_nBusy;
            lock.unlock();
            task(i, nWorker);
            lock.lock();
            --m_nBusy;
            m_finished[static_cast<std::size_t>(i)] = 1;
            m_done.notify_all();
        }
    }
}

}  // namespace kst
