#pragma once
// Threads that run the independent RPM points of one sweep side by side: a
// parallel loop over point indexes whose tasks are handed out in index
// order, with the caller told, in index order and on its own thread, how
// many points have finished from the first one on (for progress reports).
// The threads are made once and wait between sweeps. Standard library only.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kst {

class CPointWorkers {
public:
    explicit CPointWorkers(int nWorkers);
    ~CPointWorkers();
    CPointWorkers(const CPointWorkers&) = delete;
    CPointWorkers& operator=(const CPointWorkers&) = delete;

    int Workers() const { return static_cast<int>(m_threads.size()); }
    // The machine's cores less one (the calling thread waits and reports);
    // 0, one point after another, on a machine of one or two cores.
    static int DefaultWorkers();

    // Runs task(i, worker) for every i in 0 .. nTasks-1, worker being the
    // index (0 .. Workers()-1) of the thread that runs it, and returns when
    // all have run. `finished` (may be empty) is called on the calling
    // thread with 1, 2, ... as the tasks from 0 on finish, in order.
    void Run(int nTasks, const std::function<void(int nTask, int nWorker)>& task,
             const std::function<void(int nFinished)>& finished);

private:
    void Work(int nWorker);

    std::mutex m_mutex;
    std::condition_variable m_start;                         // a loop begins, or the workers end
    std::condition_variable m_done;                          // a task has finished
    const std::function<void(int, int)>* m_pTask = nullptr;  // not owned; the loop's
    int m_nTasks = 0;
    int m_nNext = 0;               // next task to hand out
    std::vector<char> m_finished;  // per task of the loop
    int m_nBusy = 0;               // workers inside a task
    unsigned m_nGeneration = 0;    // loops begun
    bool m_bQuit = false;
    std::vector<std::thread> m_threads;
};

}  // namespace kst
