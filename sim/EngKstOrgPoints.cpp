// The older wave-action model's RPM points on worker threads. As in the
// newer model, every point starts from the exhaust-opening state with new
// pipes, and its boost and restriction come from the point's own RPM, so
// a helper prepared from the same inputs runs any point as this model
// would; the points are taken back in point order up to the first that
// fails.

#include <algorithm>
#include <atomic>

#include "base/Assert.h"
#include "sim/EngKstOrg.h"

namespace kst {

using namespace wave;

void CEngKstOrg::SetPointWorkers(int nWorkers) {
    KST_ASSERT(nWorkers >= 0);
    if (nWorkers == PointWorkers()) return;
    m_pWorkers.reset();
    m_helpers.clear();
    if (nWorkers == 0) return;
    m_pWorkers = std::make_unique<CPointWorkers>(nWorkers);
    for (int i = 0; i < nWorkers; ++i) m_helpers.push_back(std::make_unique<CEngKstOrg>());
}

int CEngKstOrg::RunPointsOnWorkers() {
    const int n = std::min(m_nPoints, kMaxStoredPoints);  // the result block holds 68 points
    std::vector<char> bPrepared(m_helpers.size(), 0);
    struct PointRun {
        int nResult = 1;  // RunRpmPoint's: 1 success, 0 failure
        std::uint16_t status = kStatusOk;
        int nWorker = -1;
    };
    std::vector<PointRun> runs(static_cast<std::size_t>(n));
    std::atomic<int> firstFailed{n};  // points past a failure need not run

    const auto task = [&](int i, int w) {
        if (i > firstFailed.load()) return;
        const auto wi = static_cast<std::size_t>(w);
        CEngKstOrg& h = *m_helpers[wi];
        if (!bPrepared[wi]) {
            // The same inputs prepare the same state; this model's
            // preparation succeeded, so the helper's does.
            h.m_in = m_in;
            h.m_results.BeginRun();
            const std::uint16_t prepared = h.Prepare();
            KST_ASSERT(prepared == kStatusOk);
            bPrepared[wi] = 1;
        }
        PointRun& run = runs[static_cast<std::size_t>(i)];
        run.nWorker = w;
        run.nResult = h.RunRpmPoint(i);
        run.status = h.m_nStatus;
        if (run.nResult == 0) {
            int first = firstFailed.load();
            while (i < first && !firstFailed.compare_exchange_weak(first, i)) {
            }
        }
    };
    m_pWorkers->Run(n, task, {});  // the older model reports no progress

    for (int i = 0; i < n; ++i) {
        const PointRun& run = runs[static_cast<std::size_t>(i)];
        KST_ASSERT(run.nWorker >= 0);
        const CEngKstOrg& h = *m_helpers[static_cast<std::size_t>(run.nWorker)];
        m_results.TakePoint(h.m_results, i, run.status != kStatusNoProgress);
        m_nStatus = run.status;
        if (run.nResult == 0) return 0;
    }
    return 1;
}

}  // namespace kst
