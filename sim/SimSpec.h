#pragma once
// Base of the engine value records (CSimSpec and its kinds): the small
// typed objects that hold every value a user enters for an engine (bore,
// number of cylinders, head type, airflow file, notes ...). A record knows its label, validates
// typed text, formats itself for display and prompts, and writes and reads its own lines of the
// engine file.
//
// Records are embedded by value in their owners and are copyable. The label
// is not owned: it points to a constant string that outlives the record.
//
// File errors are raised as CFileException with the message number: 44 a
// line cannot be written, 45 a line cannot be read or has the wrong form,
// 47 a number read lies outside the record's range. A failed read leaves
// whatever the record held before the failing step.

#include <string>

namespace kst {

class CTextReader;
class CTextWriter;

class CSimSpec {
public:
    explicit CSimSpec(const char* pszLabel);
    CSimSpec(const CSimSpec&) = default;
    CSimSpec& operator=(const CSimSpec&) = default;
    virtual ~CSimSpec() = default;

    // Parses and range-checks user text; unless bCheckOnly, stores an
    // acceptable text. Returns whether the text is acceptable.
    virtual bool SetFromString(const char* pszText, bool bCheckOnly);
    // The value as display text, or "***" when the record has no value.
    virtual void GetString(std::string& str) const;
    // The display text followed by a blank and the unit text (real records);
    // the other kinds give GetString's text.
    virtual void GetStringWithUnits(std::string& str) const;
    // The record has a value and the value is acceptable.
    virtual bool IsValid() const;
    // The status-line prompt for editing the record.
    virtual void GetPrompt(std::string& str) const;
    // The record's lines of the engine file.
    virtual void Write(CTextWriter& file) const;
    virtual void Read(CTextReader& file);
    // True only for the notes record (edited in a multi-line box).
    virtual bool IsNotes() const { return false; }
    // Checks the record's invariants; a broken one is a programming error.
    virtual void AssertValid() const;

    void SetLabel(const char* pszLabel);
    const char* GetLabel() const { return m_pszLabel; }
    bool HasValue() const { return m_bHasValue; }
    // Back to the no-value state; the stored value stays.
    void ClearValue() { m_bHasValue = false; }

protected:
    const char* m_pszLabel;    // not owned; a constant string
    bool m_bHasValue = false;  // a value was set
};

}  // namespace kst
