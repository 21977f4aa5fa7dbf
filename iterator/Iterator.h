#pragma once
// One iterator run's state as the engine document and the application see
// it: a baseline engine document and up to ten result documents, each a
// full copy of an engine with a one-byte "taken" flag. Deleting the
// iterator deletes every document it holds.

#include <array>
#include <cstdint>
#include <memory>

namespace kst {

class CKestDoc;

class CIterator {
public:
    static constexpr int kMaxResults = 10;

    CIterator();
    ~CIterator();
    CIterator(const CIterator&) = delete;
    CIterator& operator=(const CIterator&) = delete;

    // The baseline engine (a copy of the user's document), built on demand.
    CKestDoc& Baseline();
    bool HasBaseline() const { return m_pBaseline != nullptr; }
    // Takes a copy of `doc` as the baseline.
    void AttachBaseline(const CKestDoc& doc);

    int GetResultCount() const { return m_nResults; }
    // Appends a copy of `doc` as the next result, not taken; false when all
    // ten slots are in use.
    bool AddResult(const CKestDoc& doc);
    // Every result dropped.
    void ClearResults();

    // Result i, 0 <= i < GetResultCount() (another index is an internal fault).
    void SetResultTaken(int nIndex, std::uint8_t nFlag);
    std::uint8_t GetResultTaken(int nIndex) const;
    const CKestDoc& GetResultEngine(int nIndex) const;

private:
    std::unique_ptr<CKestDoc> m_pBaseline;
    std::array<std::unique_ptr<CKestDoc>, kMaxResults> m_results;
    std::array<std::uint8_t, kMaxResults> m_anTaken{};
    int m_nResults = 0;
};

}  // namespace kst
