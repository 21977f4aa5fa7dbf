#include "iterator/RunPool.h"

#include <algorithm>

#include "base/Assert.h"
#include "sim/SimModels.h"

namespace kst {

namespace {

// A worker's messages: kept with the job and answered OK, as a warning box
// is. An assertion report (ownerless) cannot wait for the job to be
// recorded, since the process ends right after it: it goes to standard
// error at once.
class CCollectingSink final : public MessageSink {
public:
    int Show(const MessageBoxRequest& request) override {
        if (request.ownerless) return m_line.Show(request);
        if (m_pTarget != nullptr) m_pTarget->push_back(request);
        return IDOK;
    }
    void CollectInto(std::vector<MessageBoxRequest>* pTarget) { m_pTarget = pTarget; }

private:
    std::vector<MessageBoxRequest>* m_pTarget = nullptr;  // not owned
    CLineMessageSink m_line;
};

}  // namespace

CRunPool::CRunPool(int nWorkers, Runner runner) : m_runner(std::move(runner)) {
    KST_ASSERT(nWorkers >= 1 && m_runner);
    m_threads.reserve(static_cast<std::size_t>(nWorkers));
    for (int i = 0; i < nWorkers; ++i) m_threads.emplace_back([this] { Work(); });
}

CRunPool::~CRunPool() {
    {
        std::unique_lock lock(m_mutex);
        m_bQuit = true;
    }
    m_queued.notify_all();
    for (std::thread& t : m_threads) t.join();  // the queue is run out first
}

int CRunPool::DefaultWorkers() {
    const unsigned nCores = std::thread::hardware_concurrency();
    return std::max(1, static_cast<int>(nCores) - 1);
}

void CRunPool::Submit(CRunJob& job) {
    KST_ASSERT(job.pEngine != nullptr);
    {
        std::unique_lock lock(m_mutex);
        job.bRan = false;
        job.bFinished = false;
        job.messages.clear();
        m_queue.push_back(&job);
    }
    m_queued.notify_one();
}

void CRunPool::Wait(CRunJob& job) {
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [&job] { return job.bFinished; });
}

void CRunPool::Work() {
    CSimModels models;  // this worker's own, for every run it makes
    CCollectingSink sink;
    SetThreadMessageSink(&sink);
    for (;;) {
        CRunJob* pJob = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [this] { return m_bQuit || !m_queue.empty(); });
            if (m_queue.empty()) break;  // quitting, nothing left to run
            pJob = m_queue.front();
            m_queue.pop_front();
        }
        std::vector<MessageBoxRequest> messages;
        sink.CollectInto(&messages);
        const bool bRan = m_runner(*pJob->pEngine, models);
        sink.CollectInto(nullptr);
        {
            std::unique_lock lock(m_mutex);
            pJob->bRan = bRan;
            pJob->messages = std::move(messages);
            pJob->bFinished = true;
        }
        m_finished.notify_all();
    }
    SetThreadMessageSink(nullptr);
}

}  // namespace kst
