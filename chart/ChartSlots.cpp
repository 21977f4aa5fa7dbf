/*
 * Keeps, for each document, which chart view sits in which slot, and runs actions over those
 * views. TakeChartSlot makes and fills the document's entry, ReleaseChartSlot clears it, and the
 * other functions find views through ChartSlotView. The table stores bare pointers keyed by the
 * document's address, so a view must be released before it or its document is destroyed.
 */
#include "chart/ChartSlots.h"

#include <map>

namespace kst {

namespace {

using Slots = std::array<IChartSlotView*, kChartSlots>;  // not owned

std::map<const CKestDoc*, Slots>& Table() {
    static std::map<const CKestDoc*, Slots> table;
    return table;
}

}  // namespace

int TakeChartSlot(const CKestDoc& doc, IChartSlotView& view) {
    // The first use for a document inserts an entry with null pointers. Looking for the view
    // before a free slot makes a repeated call return the slot already held.
    Slots& slots = Table()[&doc];
    for (int i = 0; i < kChartSlots; ++i)
        if (slots[static_cast<size_t>(i)] == &view) return i;
    for (int i = 0; i < kChartSlots; ++i) {
        // The crank-angle slots wait until both RPM charts exist.
        if (i >= 2 && !slots[1]) return -1;
        if (!slots[static_cast<size_t>(i)]) {
            slots[static_cast<size_t>(i)] = &view;
            return i;
        }
    }
    return -1;
}

void ReleaseChartSlot(const CKestDoc& doc, const IChartSlotView& view) {
    auto it = Table().find(&doc);
    if (it == Table().end()) return;
    bool bEmpty = true;
    for (IChartSlotView*& p : it->second) {
        if (p == &view) p = nullptr;
        if (p) bEmpty = false;
    }
    if (bEmpty) Table().erase(it);
}

IChartSlotView* ChartSlotView(const CKestDoc& doc, int nSlot) {
    if (nSlot < 0 || nSlot >= kChartSlots) return nullptr;
    auto it = Table().find(&doc);
    return it == Table().end() ? nullptr : it->second[static_cast<size_t>(nSlot)];
}

int ChartSlotOf(const CKestDoc& doc, const IChartSlotView& view) {
    for (int i = 0; i < kChartSlots; ++i)
        if (ChartSlotView(doc, i) == &view) return i;
    return -1;
}

bool SaveChartPictures(const CKestDoc& doc,
                       const std::array<std::filesystem::path, kChartSlots>& paths) {
    bool bOk = true;
    for (int i = 0; i < kChartSlots; ++i) {
        IChartSlotView* view = ChartSlotView(doc, i);
        if (view && !paths[static_cast<size_t>(i)].empty() &&
            !view->ExportPicture(paths[static_cast<size_t>(i)]))
            bOk = false;
    }
    return bOk;
}

void MoveCrankAngleMarkers(const CKestDoc& doc, int nCrankAngle) {
    // The slot is looked up anew each time, so no map iterator is held while a view's OnCrankAngle
    // runs.
    for (int i = 0; i < kChartSlots; ++i)
        if (IChartSlotView* view = ChartSlotView(doc, i)) view->OnCrankAngle(nCrankAngle);
}

}  // namespace kst
