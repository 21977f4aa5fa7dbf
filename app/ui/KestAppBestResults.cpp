#include "app/ui/KestAppBestResults.h"

#include "app/KestDoc.h"
#include "app/ui/KestDocument.h"
#include "cam/Cam.h"
#include "iterator/Iterator.h"

namespace kst {
namespace {

void PrepareCam(const CCam& source, CCam& target) {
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
    ClearCamFlags(target.camshaft.lowSpeedCam);
    ClearCamFlags(target.camshaft.highSpeedCam);
}

CIteratorBestResults::CIteratorBestResults(const CKestDoc& owner, int nIterator)
    : m_pOwner(&owner), m_nOwnerIdentity(owner.DocumentIdentity()), m_nIterator(nIterator) {}

const CIterator* CIteratorBestResults::Iterator() const {
    if (!CKestDoc::IsSameDocument(m_nOwnerIdentity) || m_nIterator < 0 || m_nIterator > 1) return nullptr;
    return m_pOwner->GetIterator(m_nIterator);
}

CIterator* CIteratorBestResults::Iterator() {
    return const_cast<CIterator*>(static_cast<const CIteratorBestResults*>(this)->Iterator());
}

bool CIteratorBestResults::HasResult(int index) const {
    const CIterator* iterator = Iterator();
    return iterator && index >= 0 && index < iterator->GetResultCount() && iterator->GetResultTaken(index) == 0;
}

void CIteratorBestResults::SetResultTaken(int index) {
    if (HasResult(index)) Iterator()->SetResultTaken(index, 1);
}

QString CIteratorBestResults::EngineName(int index) const {
    const CIterator* iterator = Iterator();
    if (!iterator || index < 0 || index >= iterator->GetResultCount()) return {};
    return QString::fromStdString(iterator->GetResultEngine(index).GetTitle());
}

bool CIteratorBestResults::CopyInto(int index, CPlatformDocument& document) {
    const CIterator* iterator = Iterator();
    auto* engine = qobject_cast<CKestDocument*>(&document);
    if (!iterator || !engine || index < 0 || index >= iterator->GetResultCount()) return false;
    CKestDoc& target = engine->Doc();
    CopyEngineAsNewDocument(iterator->GetResultEngine(index), target);
    target.ResetResults();
    target.RecalculateEngine();
    return true;
}

}  // namespace kst
