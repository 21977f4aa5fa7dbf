/*
 * Holds one swept parameter, as a numeric range or a list of part types, and steps through its
 * values. The setters each rebuild the value count and restart the sweep, so a change never leaves
 * a position from the old range. After that TakeNextValue moves one value at a time until at-end
 * is set. A list keeps its filled items at the front of a fixed number of places, which counting
 * and removal rely on.
 */
#include "iterator/IterationParam.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/Assert.h"

namespace kst {

// Entry 0 only pads the table, as types start at 1: bore, type 1, goes to slot 5 and the manifold
// list, type 3, to slot 0.
int ParamSlotOf(int nType) {
    // Bore and stroke sit after the low-speed cam events, the manifold list first.
    static constexpr int kSlots[ParamType::kLast + 1] = {-1, 5, 6, 0, 1, 2, 3, 4, 7, 8, 9, 10, 11};
    KST_ASSERT(nType >= 1 && nType <= ParamType::kLast);
    return kSlots[nType];
}

CIterationParam::CIterationParam() { Clear(); }

void CIterationParam::Clear() {
    m_items.clear();
    m_nType = ParamType::kNone;
    for (CFloatPtSpec* spec : {&m_low, &m_high, &m_step, &m_tolerance}) spec->ClearValue();
    m_fCurrent = 0.0f;
    m_nPosition = 0;
    m_bAtEnd = false;
    m_nValueCount = 0;
    // Clearing also enables the parameter again, so SetRange and SetList undo an earlier
    // SetEnabled(false).
    m_bEnabled = true;
    m_nKind = kRange;
    m_nItemCount = 0;
    m_nCurrentItem = 0;
}

// Each end is limited by itself, so the range can become lopsided: centre 4.0, tolerance 0.5 and a
// maximum of 4.2 give 3.5 to 4.2.
void CIterationParam::MoveLimits(float fCentre) {
    const float fTolerance = m_tolerance.GetValue();
    m_low.SetValue(std::max(fCentre - fTolerance, m_low.GetMin()));
    m_high.SetValue(std::min(fCentre + fTolerance, m_high.GetMax()));
}

void CIterationParam::SetRange(int nType, const CFloatPtSpec& centre, const CFloatPtSpec& tolerance,
                               const CFloatPtSpec& step) {
    KST_ASSERT(nType >= 1 && nType <= ParamType::kLast);
    KST_ASSERT(centre.IsValid() && tolerance.IsValid() && step.IsValid());
    // The arguments must not be this parameter's own records, since these are emptied here before
    // the copies below.
    Clear();
    m_nType = nType;
    m_nKind = kRange;
    m_low = centre;
    m_high = centre;
    m_step = step;
    m_tolerance = tolerance;
    MoveLimits(centre.GetValue());
    CountValues();
    Restart();
}

void CIterationParam::SetList(int nType, int nCapacity) {
    KST_ASSERT(nType >= 1 && nType <= ParamType::kLast && nCapacity >= 1);
    // A parameter that holds a list is emptied first: the dialogs set the
    // manifold list up again on their defaults, a preset and Reset All.
    Clear();
    m_nType = nType;
    m_nKind = kList;
    // The places are filled with entries that hold no value; CountValues tells them from real
    // items by IsValid.
    m_items.assign(static_cast<std::size_t>(nCapacity), CPartTypeSpec("Default", 1, 32));
    CountValues();
    Restart();
}

void CIterationParam::AddItem(const CPartTypeSpec& item) {
    KST_ASSERT(m_nKind == kList && item.IsValid() && m_nItemCount < Capacity());
    m_items[static_cast<std::size_t>(m_nItemCount++)] = item;
    CountValues();
    Restart();
}

void CIterationParam::RemoveItem(const CPartTypeSpec& item) {
    KST_ASSERT(m_nKind == kList);
    const auto end = m_items.begin() + m_nItemCount;
    const auto found = std::find_if(m_items.begin(), end, [&](const CPartTypeSpec& element) {
        return element.GetValue() == item.GetValue();
    });
    KST_ASSERT(found != end);
    // Later items move down one place, which keeps their order and leaves no gap. The freed last
    // place becomes an empty entry again, so that the count of valid items still matches
    // m_nItemCount.
    std::move(found + 1, end, found);
    m_items[static_cast<std::size_t>(--m_nItemCount)] = CPartTypeSpec("Default", 1, 32);
    CountValues();
    Restart();
}

bool CIterationParam::HasItem(int nId) const {
    for (int i = 0; i < m_nItemCount; ++i)
        if (m_items[static_cast<std::size_t>(i)].GetValue() == nId) return true;
    return false;
}

const CPartTypeSpec& CIterationParam::Item(int n) const {
    KST_ASSERT(n >= 0 && n < m_nItemCount);
    return m_items[static_cast<std::size_t>(n)];
}

void CIterationParam::SetCentreAndTolerance(float fCentre, float fTolerance) {
    KST_ASSERT(m_nKind == kRange && m_nType != ParamType::kNone);
    KST_ASSERT(m_low.IsValid() && m_high.IsValid() && m_step.IsValid() && m_tolerance.IsValid());
    m_tolerance.SetValue(fTolerance);
    MoveLimits(fCentre);
    CountValues();
    Restart();
}

void CIterationParam::SetCentre(float fCentre) {
    SetCentreAndTolerance(fCentre, m_tolerance.GetValue());
}

void CIterationParam::SetStep(float fStep) {
    KST_ASSERT(m_nKind == kRange && m_step.HasValue());
    m_step.SetValue(fStep);
    CountValues();
    Restart();
}

const CPartTypeSpec& CIterationParam::CurrentItem() const {
    KST_ASSERT(m_nKind == kList && m_nItemCount >= 1);
    return m_items[static_cast<std::size_t>(m_nCurrentItem)];
}

int CIterationParam::CountValues() {
    KST_ASSERT(m_nKind == kRange || m_nKind == kList);
    if (m_nKind == kList) {
        const int nFilled = static_cast<int>(
            std::count_if(m_items.begin(), m_items.end(),
                          [](const CPartTypeSpec& item) { return item.IsValid(); }));
        KST_ASSERT(nFilled == m_nItemCount);
        return m_nValueCount = nFilled;
    }
    m_nValueCount = 0;
    if (!m_low.IsValid() || !m_high.IsValid() || !m_step.IsValid() || !m_tolerance.IsValid())
        return 0;
    const double d = double(m_high.GetValue()) - double(m_low.GetValue());
    const double step = m_step.GetValue();
    // A range too narrow for one step counts as no values at all, not as one; a zero tolerance
    // ends here too.
    if (d <= 0.0 || step <= 0.0 || d < step) return 0;
    const double n = d / step;
    double u = std::trunc(n);
    // A leftover of more than a hundredth of a step earns one more, shorter step; less is taken as
    // rounding. A width of 1.0 with step 0.3 gives n = 3.33, so u = 4 and five values: low, three
    // full steps above it, and high.
    if (n - u > 0.01) u += 1.0;
    // The cap keeps the conversion to int from overflowing when the step is tiny.
    m_nValueCount = u + 1.0 >= double(INT_MAX) ? INT_MAX : static_cast<int>(u) + 1;
    return m_nValueCount;
}

void CIterationParam::Restart() {
    m_fCurrent = m_low.GetValue();
    m_nPosition = 0;
    m_bAtEnd = false;
    m_nCurrentItem = 0;
}

// With three values the calls take low, low + step and high, and the third sets at-end. A
// parameter with one value is at its end after the first call. The number and the item index both
// move; readers use the one that suits the kind.
void CIterationParam::TakeNextValue() {
    KST_ASSERT(!m_bAtEnd && m_nValueCount >= 1);
    if (m_nPosition == 0) {
        m_fCurrent = m_low.GetValue();
        m_nCurrentItem = 0;
    } else if (m_nPosition + 1 >= m_nValueCount) {
        // The last value is exactly the end of the range, whatever the
        // rounding of the steps before it.
        m_fCurrent = m_high.GetValue();
        m_nCurrentItem = m_nItemCount - 1;
    } else {
        m_fCurrent += m_step.GetValue();
        ++m_nCurrentItem;
    }
    ++m_nPosition;
    m_bAtEnd = m_nPosition >= m_nValueCount;
}

}  // namespace kst
