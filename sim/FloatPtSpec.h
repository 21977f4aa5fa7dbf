#pragma once
// A real-valued specification record with a pair of units: the domestic
// (English) unit and the foreign (metric) unit, foreign = domestic x factor.
// The value is held in the current unit; the limits are kept in both units.

#include <string>

#include "sim/SimSpec.h"

namespace kst {

class CFloatPtSpec : public CSimSpec {
public:
    // A record in the domestic unit, value fMin, no value.
    CFloatPtSpec(const char* pszLabel, int nDomesticUnits, float fMin, float fMax,
                 int nForeignUnits, float fFactor);
    // An empty record (label "", unit-less, range 0 to 0) for owners that
    // set it up later with Reset.
    CFloatPtSpec();
    // Takes every field, but has a value only if the source IsValid().
    CFloatPtSpec(const CFloatPtSpec& src);
    // Takes every field including the has-value state; self-assignment does nothing.
    CFloatPtSpec& operator=(const CFloatPtSpec& src);

    // Sets the record up again like the constructor (domestic unit, value
    // fMin) but keeps the has-value state (the owners' set-up step).
    void Reset(const char* pszLabel, int nDomesticUnits, float fMin, float fMax, int nForeignUnits,
               float fFactor);

    bool SetFromString(const char* pszText, bool bCheckOnly) override;
    void GetString(std::string& str) const override;
    void GetStringWithUnits(std::string& str) const override;
    bool IsValid() const override;
    void GetPrompt(std::string& str) const override;
    void Write(CTextWriter& file) const override;
    void Read(CTextReader& file) override;
    void AssertValid() const override;

    // New domestic limits (foreign limits derived). A value then out of
    // range becomes the current unit's minimum and the record loses its value.
    void SetLimits(float fMin, float fMax);
    // min - 0.00001 <= f <= max + 0.00001 in the current unit.
    bool IsValueInRange(float f) const;

    // Stores f (must be in range) and marks the record as having a value.
    void SetValue(float f);
    // Rounds half away from zero to nDecimals places, then SetValue.
    void SetValueRounded(float f, int nDecimals);
    // Converts the record to the named unit system, then SetValue.
    void SetValueInUnits(float f, bool bDomestic);
    // Number parse, rounding, range check, store; false without change on failure.
    bool SetFromStringRounded(const char* pszText, int nDecimals);
    // Adds fDelta when the sum is in range; otherwise stores the maximum
    // (fDelta > 0) or the minimum (fDelta <= 0) of the current unit.
    void Increment(float fDelta);

    float GetValue() const { return m_fValue; }
    // The value in the domestic unit, whichever unit the record shows: what
    // the engine models read.
    float GetDomesticValue() const {
        return IsDomestic() || m_fFactor == 0.0f ? m_fValue : m_fValue / m_fFactor;
    }
    int GetUnits() const { return m_nUnits; }
    const char* GetUnitsText() const;
    bool IsDomestic() const { return m_nUnits == m_nDomesticUnits; }
    bool IsForeign() const { return m_nUnits == m_nForeignUnits; }
    int GetDomesticUnits() const { return m_nDomesticUnits; }
    int GetForeignUnits() const { return m_nForeignUnits; }
    float GetFactor() const { return m_fFactor; }
    // Limits in the current unit.
    float GetMin() const;
    float GetMax() const;
    float GetMinDomestic() const { return m_fMinDomestic; }
    float GetMaxDomestic() const { return m_fMaxDomestic; }
    // The current unit's display format.
    const char* GetFormat() const;

    // Brings the record into the domestic (true) or foreign (false) unit.
    void ConvertUnits(bool bDomestic);
    void ConvertToDomestic();
    void ConvertToForeign();
    // The same switch named by the foreign flag: true = foreign.
    void SetUnits(bool bForeign) { ConvertUnits(!bForeign); }

    // The number parse of typed text: false for empty text or text that
    // reads as zero but is not made of digits, '.' and '-' (at most 100).
    static bool ParseNumber(const char* pszText, float& fOut);

private:
    float m_fValue = 0.0f;  // in the current unit
    float m_fMinDomestic = 0.0f;
    float m_fMaxDomestic = 0.0f;
    float m_fMinForeign = 0.0f;  // domestic limits x factor
    float m_fMaxForeign = 0.0f;
    int m_nUnits = 0;  // current unit id, domestic or foreign
    int m_nDomesticUnits = 0;
    int m_nForeignUnits = 0;
    float m_fFactor = 1.0f;                     // foreign value = domestic value x factor
    const char* m_pszDomesticFormat = nullptr;  // from the unit table
    const char* m_pszForeignFormat = nullptr;
};

// Adds delta to the record's value, stopping at its limits (Increment).
void OffsetSpecValue(CFloatPtSpec& spec, float fDelta);

}  // namespace kst
