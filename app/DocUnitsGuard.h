#pragma once
// Switches an engine document to domestic units for the length of a scope
// (a run, a file write) and restores the user's unit system on every way out.

#include "app/KestDoc.h"

namespace kst {

class CDocUnitsGuard {
public:
    explicit CDocUnitsGuard(CKestDoc& doc) : m_doc(doc), m_nUnits(doc.IsForeignUnits()) {
        doc.SetMetricUnits(0);
    }
    ~CDocUnitsGuard() { m_doc.SetMetricUnits(m_nUnits); }
    int Units() const { return m_nUnits; }
    CDocUnitsGuard(const CDocUnitsGuard&) = delete;
    CDocUnitsGuard& operator=(const CDocUnitsGuard&) = delete;

private:
    CKestDoc& m_doc;
    int m_nUnits;  // what the user had chosen
};

}  // namespace kst
