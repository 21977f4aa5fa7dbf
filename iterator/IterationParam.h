#pragma once
// One iteration parameter of an iterator plan: either a range of values of
// one engine record (low, low + step, ..., high) or a list of part types
// (the intake manifolds to try). The parameter also carries its place in
// the sweep, so a series stopped after any test resumes where it stood.

#include <vector>

#include "sim/FloatPtSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

// What a parameter writes into the working engine; the value is also the
// parameter's fixed slot (see ParamSlotOf).
namespace ParamType {
inline constexpr int kNone = 0;
inline constexpr int kBore = 1;
inline constexpr int kStroke = 2;
inline constexpr int kManifold = 3;
inline constexpr int kLowIvo = 4;  // low-speed cam IVO, IVC, EVO, EVC: 4..7
inline constexpr int kLowEvc = 7;
inline constexpr int kHighIvo = 8;  // high-speed cam IVO, IVC, EVO, EVC: 8..11
inline constexpr int kHighEvc = 11;
inline constexpr int kActivationRpm = 12;
inline constexpr int kLast = 12;
}  // namespace ParamType

// The slot (0..11) of a parameter type 1..12 in an iterator's table.
int ParamSlotOf(int nType);

class CIterationParam {
public:
    enum Kind { kRange = 0, kList = 1 };

    CIterationParam();  // cleared
    // Deep copies (the item list is a value).
    CIterationParam(const CIterationParam&) = default;
    CIterationParam& operator=(const CIterationParam&) = default;
    void Assign(const CIterationParam& other) { *this = other; }

    // A range around `centre` (an engine record: its label, units and limits
    // carry over) of +-tolerance, stopped at the record's limits.
    void SetRange(int nType, const CFloatPtSpec& centre, const CFloatPtSpec& tolerance,
                  const CFloatPtSpec& step);
    // An empty list of part types with room for `nCapacity` items.
    void SetList(int nType, int nCapacity);
    void AddItem(const CPartTypeSpec& item);
    void RemoveItem(const CPartTypeSpec& item);
    bool HasItem(int nId) const;
    void SetCentreAndTolerance(float fCentre, float fTolerance);
    void SetCentre(float fCentre);
    void SetStep(float fStep);
    const CPartTypeSpec& CurrentItem() const;
    void Clear();

    // Back to before the first value of the sweep.
    void Restart();
    // Takes the next value of the sweep: the first after Restart, the last
    // (exactly high, or the last item) sets at-end. Must not be at end.
    void TakeNextValue();

    int Type() const { return m_nType; }
    int GetKind() const { return m_nKind; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bOn) { m_bEnabled = bOn; }
    bool IsAtEnd() const { return m_bAtEnd; }
    int Position() const { return m_nPosition; }
    int ValueCount() const { return m_nValueCount; }
    // Counts the values of one sweep again (the setters do it themselves).
    int CountValues();
    float CurrentValue() const { return m_fCurrent; }
    const CFloatPtSpec& Low() const { return m_low; }
    const CFloatPtSpec& High() const { return m_high; }
    const CFloatPtSpec& Step() const { return m_step; }
    const CFloatPtSpec& Tolerance() const { return m_tolerance; }
    int ItemCount() const { return m_nItemCount; }
    int Capacity() const { return static_cast<int>(m_items.size()); }
    const CPartTypeSpec& Item(int n) const;

private:
    void MoveLimits(float fCentre);

    int m_nType = ParamType::kNone;
    int m_nKind = kRange;
    CFloatPtSpec m_low;
    CFloatPtSpec m_high;
    CFloatPtSpec m_step;
    CFloatPtSpec m_tolerance;
    float m_fCurrent = 0.0f;
    int m_nPosition = 0;  // values taken in this sweep; 0 before the first
    bool m_bAtEnd = false;
    int m_nValueCount = 0;
    bool m_bEnabled = true;
    std::vector<CPartTypeSpec> m_items;  // list parameters; filled ones at the front
    int m_nItemCount = 0;
    int m_nCurrentItem = 0;
};

}  // namespace kst
