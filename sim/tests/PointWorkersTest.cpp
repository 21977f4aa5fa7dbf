// The point workers' loop: every task runs once, on a worker of the pool,
// and the caller hears of the finished tasks in order, however the tasks'
// ends fall against a caller that is slow to listen.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sim/PointWorkers.h"

namespace kst {
namespace {

TEST(PointWorkers, EveryTaskRunsOnceAndTheCallerHearsInOrder) {
    CPointWorkers workers(4);
    for (int nTasks : {1, 3, 13, 68}) {
        for (int nRound = 0; nRound < 20; ++nRound) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(nTasks));
            std::atomic<bool> bBadWorker{false};
            std::vector<int> told;
            workers.Run(
                nTasks,
                [&](int i, int w) {
                    if (w < 0 || w >= workers.Workers()) bBadWorker = true;
                    // Uneven tasks, so they end out of order.
                    std::this_thread::sleep_for(std::chrono::microseconds((i * 37 + nRound) % 200));
                    ++runs[static_cast<std::size_t>(i)];
                },
                [&](int nFinished) {
                    told.push_back(nFinished);
                    // A slow listener: tasks end while it is away.
                    if (nRound % 2 == 0)
                        std::this_thread::sleep_for(std::chrono::microseconds(150));
                });
            for (int i = 0; i < nTasks; ++i)
                ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << nTasks << " " << i;
            ASSERT_EQ(static_cast<int>(told.size()), nTasks);
            for (int i = 0; i < nTasks; ++i) EXPECT_EQ(told[static_cast<std::size_t>(i)], i + 1);
            EXPECT_FALSE(bBadWorker);
        }
    }
    // Without a listener the loop still waits for every task.
    std::atomic<int> nRan{0};
    workers.Run(9, [&](int, int) { ++nRan; }, {});
    EXPECT_EQ(nRan.load(), 9);
}

}  // namespace
}  // namespace kst
