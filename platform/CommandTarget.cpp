/*
 * Maps command ids to handlers through ranges keyed by their first id; a single id is a range of
 * length one. Registration goes through Slot, and dispatch and update both look the id up with
 * Find.
 */
#include "platform/CommandTarget.h"

#include "base/Assert.h"

namespace kst {

// Takes the last range starting at or before the id, then checks its end. With ranges 100 to 110
// and 200 to 200, both 105 and 150 land on the first; 105 is inside, 150 gives null.
const CCommandTarget::Range* CCommandTarget::Find(int id) const {
    auto it = m_ranges.upper_bound(id);
    if (it == m_ranges.begin()) return nullptr;
    --it;
    return id <= it->second.last ? &it->second : nullptr;
}

CCommandTarget::Range& CCommandTarget::Slot(int first, int last) {
    KST_ASSERT(first <= last);
    auto it = m_ranges.find(first);
    if (it != m_ranges.end()) {
        // A handler and an update handler of the same ids share one slot.
        KST_ASSERT(it->second.last == last);
        return it->second;
    }
    KST_ASSERT(Find(first) == nullptr && Find(last) == nullptr);
    return m_ranges.emplace(first, Range{last, {}, {}}).first->second;
}

void CCommandTarget::OnCommand(int id, std::function<void()> handler) {
    Slot(id, id).handler = [h = std::move(handler)](int) { h(); };
}

void CCommandTarget::OnCommandRange(int first, int last, Handler handler) {
    Slot(first, last).handler = std::move(handler);
}

void CCommandTarget::OnUpdate(int id, UpdateHandler update) {
    Slot(id, id).update = std::move(update);
}

void CCommandTarget::OnUpdateRange(int first, int last, UpdateHandler update) {
    Slot(first, last).update = std::move(update);
}

// A range with only an update handler returns false here, so the command can still reach another
// target.
bool CCommandTarget::OnCmdMsg(int id) {
    const Range* range = Find(id);
    if (!range || !range->handler) return false;
    // Copy: the handler may remove this target (closing a document).
    Handler handler = range->handler;
    handler(id);
    return true;
}

bool CCommandTarget::OnUpdateCmdUI(CCmdUI& ui) {
    const Range* range = Find(ui.GetID());
    if (!range) return false;
    if (range->update) {
        // Enabled first, so an update handler that only sets a check mark leaves the command
        // usable.
        ui.Enable(true);
        range->update(ui);
    } else {
        ui.Enable(static_cast<bool>(range->handler));
    }
    return true;
}

}  // namespace kst
