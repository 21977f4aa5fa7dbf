#pragma once
// Worker threads that run engine documents, for an iterator series whose
// runs are independent of each other. Each worker owns a set of engine
// models (CSimModels) made once when it starts, so no two runs share a
// model; the messages a run shows are collected with its job and shown
// later by the thread that owns the windows, in test order. Qt-free.
//
// A job and its engine belong to the caller, who must keep both alive and
// untouched from Submit until Wait has returned for it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/MessageSink.h"

namespace kst {

class CKestDoc;
class CSimModels;

struct CRunJob {
    CKestDoc* pEngine = nullptr;              // not owned: the engine to run
    bool bRan = false;                        // the run completed and its results stand
    std::vector<MessageBoxRequest> messages;  // shown by the run, in order
    bool bFinished = false;                   // guarded by the pool
};

class CRunPool {
public:
    // How a worker runs an engine with its own models.
    using Runner = std::function<bool(CKestDoc& engine, CSimModels& models)>;

    CRunPool(int nWorkers, Runner runner);
    // Waits for every submitted job, then ends the workers.
    ~CRunPool();
    CRunPool(const CRunPool&) = delete;
    CRunPool& operator=(const CRunPool&) = delete;

    int Workers() const { return static_cast<int>(m_threads.size()); }
    // The machine's cores less one (the window's thread), at least one.
    static int DefaultWorkers();

    // Queues a run; jobs start in the order they are submitted.
    void Submit(CRunJob& job);
    // Blocks until the job has run.
    void Wait(CRunJob& job);

private:
    void Work();

    Runner m_runner;
    std::mutex m_mutex;
    std::condition_variable m_queued;    // a job was queued, or the pool ends
    std::condition_variable m_finished;  // a job has run
    std::deque<CRunJob*> m_queue;
    bool m_bQuit = false;
    std::vector<std::thread> m_threads;
};

}  // namespace kst
