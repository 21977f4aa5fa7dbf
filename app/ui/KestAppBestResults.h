#pragma once
// The best results of an iterator run that the application opens as new
// engine documents, one per timer tick. The iterator side hands them over as
// an IBestResultSet; the application holds it weakly, so a run whose
// document closed in between is simply forgotten.

#include <QString>
#include <array>
#include <memory>

namespace kst {

class CIterator;
class CKestDoc;
class CPlatformDocument;

class IBestResultSet {
public:
    static constexpr int kMaxResults = 10;

    virtual ~IBestResultSet() = default;
    // True while result `index` (0..9) is held and not yet taken.
    virtual bool HasResult(int index) const = 0;
    virtual void SetResultTaken(int index) = 0;
    // The name of the result's engine ("350 SBC.kvr").
    virtual QString EngineName(int index) const = 0;
    // Copies the result's engine into `document` (a new engine document),
    // prepares its cams, clears its results and recalculates; false when the
    // document is not an engine document.
    virtual bool CopyInto(int index, CPlatformDocument& document) = 0;
};

// The selected results of one of an engine document's two iterators, taken
// as copies when the set is made (the iterator's selection is then
// cleared, as every selected result is handed over). The copies carry the
// results the iterator computed, and closing the iterator's document before
// every result has opened loses none of them.
class CIteratorBestResults final : public IBestResultSet {
public:
    CIteratorBestResults(const CKestDoc& owner, int nIterator);
    ~CIteratorBestResults() override;

    bool HasResult(int index) const override;
    void SetResultTaken(int index) override;
    QString EngineName(int index) const override;
    bool CopyInto(int index, CPlatformDocument& document) override;

private:
    std::array<std::unique_ptr<CKestDoc>, kMaxResults> m_engines;  // null: not selected
    std::array<bool, kMaxResults> m_abTaken{};
};

// Gives `target` the engine of `source` as a document of its own: each cam
// gets the record limits and timing method of the source cam's timing
// method first, then the whole engine is copied, and the cams' two
// automatic flags (lifts from the cam type, ramp rate) are cleared so the
// copied cam values stand as they are.
void CopyEngineAsNewDocument(const CKestDoc& source, CKestDoc& target);

}  // namespace kst
