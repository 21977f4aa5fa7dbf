#include "iterator/Iterator.h"

#include "app/KestDoc.h"
#include "base/Assert.h"

namespace kst {

CIterator::CIterator() = default;
CIterator::~CIterator() = default;

CKestDoc& CIterator::Baseline() {
    if (!m_pBaseline) m_pBaseline = std::make_unique<CKestDoc>();
    return *m_pBaseline;
}

void CIterator::AttachBaseline(const CKestDoc& doc) {
    CKestDoc& baseline = Baseline();
    if (&baseline != &doc) baseline.CopyEngine(doc);
}

bool CIterator::AddResult(const CKestDoc& doc) {
    if (m_nResults >= kMaxResults) return false;
    auto& slot = m_results[static_cast<std::size_t>(m_nResults)];
    if (!slot) slot = std::make_unique<CKestDoc>();
    slot->CopyEngine(doc);
    m_anTaken[static_cast<std::size_t>(m_nResults)] = 0;
    ++m_nResults;
    return true;
}

void CIterator::ClearResults() {
    for (auto& slot : m_results) slot.reset();
    m_anTaken.fill(0);
    m_nResults = 0;
}

void CIterator::SetResultTaken(int nIndex, std::uint8_t nFlag) {
    KST_ASSERT(nIndex >= 0 && nIndex < m_nResults);
    m_anTaken[static_cast<std::size_t>(nIndex)] = nFlag;
}

std::uint8_t CIterator::GetResultTaken(int nIndex) const {
    KST_ASSERT(nIndex >= 0 && nIndex < m_nResults);
    return m_anTaken[static_cast<std::size_t>(nIndex)];
}

const CKestDoc& CIterator::GetResultEngine(int nIndex) const {
    KST_ASSERT(nIndex >= 0 && nIndex < m_nResults);
    return *m_results[static_cast<std::size_t>(nIndex)];
}

}  // namespace kst
