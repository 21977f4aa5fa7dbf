/*
 * Takes private copies of an iterator's selected results and later writes them into new engine
 * documents. The constructor fills one slot per selected result; a caller then asks HasResult,
 * copies with CopyInto and marks the slot with SetResultTaken. Copying does not mark, so a slot
 * stays on offer until it is marked. CopyInto goes through CopyEngineAsNewDocument, which sets up
 * both cams around the engine copy.
 */
#include "app/ui/KestAppBestResults.h"

#include "app/KestDoc.h"
#include "app/ui/KestDocument.h"
#include "cam/Cam.h"
#include "iterator/Iterator.h"

namespace kst {
namespace {

void PrepareCam(const CCam& source, CCam& target) {
    // An invalid timing method takes the fifty-thou branch, as does any valid value other than
    // kSeatToSeat.
    if (source.timingMethodA.IsValid() && source.timingMethodA.GetValue() == kSeatToSeat) {
        target.SetSeatToSeatLimits();
        target.SetSeatToSeat();
    } else {
        target.SetFiftyThouLimits();
        target.SetFiftyThou();
    }
}

void ClearCamFlags(CCam& cam) {
    cam.liftsFromCamType = false;
    cam.autoRampRate = false;
}

}  // namespace

void CopyEngineAsNewDocument(const CKestDoc& source, CKestDoc& target) {
    PrepareCam(source.camshaft.lowSpeedCam, target.camshaft.lowSpeedCam);
    PrepareCam(source.camshaft.highSpeedCam, target.camshaft.highSpeedCam);
    target.CopyEngine(source);
    // Cleared after the copy, so flags that the copy brings over cannot remain set.
    ClearCamFlags(target.camshaft.lowSpeedCam);
    ClearCamFlags(target.camshaft.highSpeedCam);
}

CIteratorBestResults::CIteratorBestResults(const CKestDoc& owner, int nIterator) {
    // An index other than 0 or 1, or a null iterator, leaves the set empty.
    CIterator* iterator = nIterator >= 0 && nIterator <= 1 ? owner.GetIterator(nIterator) : nullptr;
    if (!iterator) return;
    for (int i = 0; i < iterator->KeptCount(); ++i) {
        if (!iterator->IsResultSelected(i)) continue;
        // The slot keeps the iterator's index: with results 0 and 3 selected, slots 1 and 2 stay
        // null.
        auto& engine = m_engines[static_cast<std::size_t>(i)];
        engine = std::make_unique<CKestDoc>();
        engine->CopyEngine(iterator->ResultEngine(i));
        iterator->SelectResult(i, false);
    }
}

CIteratorBestResults::~CIteratorBestResults() = default;

bool CIteratorBestResults::HasResult(int index) const {
    return index >= 0 && index < kMaxResults &&
           m_engines[static_cast<std::size_t>(index)] != nullptr &&
           !m_abTaken[static_cast<std::size_t>(index)];
}

void CIteratorBestResults::SetResultTaken(int index) {
    if (HasResult(index)) m_abTaken[static_cast<std::size_t>(index)] = true;
}

QString CIteratorBestResults::EngineName(int index) const {
    if (index < 0 || index >= kMaxResults) return {};
    const auto& engine = m_engines[static_cast<std::size_t>(index)];
    return engine ? QString::fromStdString(engine->GetTitle()) : QString();
}

bool CIteratorBestResults::CopyInto(int index, CPlatformDocument& document) {
    auto* target = qobject_cast<CKestDocument*>(&document);
    if (index < 0 || index >= kMaxResults || !target) return false;
    // The taken mark is not looked at here, so a marked result can still be copied.
    const auto& engine = m_engines[static_cast<std::size_t>(index)];
    if (!engine) return false;
    // The result as the iterator simulated it: its results come along and
    // no run replaces them.
    CopyEngineAsNewDocument(*engine, target->Doc());
    return true;
}

}  // namespace kst
