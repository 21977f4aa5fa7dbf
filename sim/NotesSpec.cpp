/*
 * Holds free text with a has-value flag and carries it through text files with its line breaks.
 * Write puts out a count line, the text and a line end; Read takes back that shape and stores
 * through SetFromString, so loaded text passes the same empty check as typed text. A layout
 * mismatch throws before the record changes.
 */
#include "sim/NotesSpec.h"

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "sim/SpecLines.h"

namespace kst {

CNotesSpec::CNotesSpec(const char* pszLabel) : CSimSpec(pszLabel) {}

CNotesSpec::CNotesSpec() : CNotesSpec("") {}

bool CNotesSpec::SetFromString(const char* pszText, bool bCheckOnly) {
    KST_ASSERT(pszText != nullptr);
    if (*pszText == '\0') return false;
    if (!bCheckOnly) {
        m_strText = pszText;
        m_bHasValue = true;
    }
    return true;
}

void CNotesSpec::GetString(std::string& str) const {
    str.clear();
    str = m_bHasValue ? m_strText : std::string(spec_lines::kNoValue);
}

void CNotesSpec::GetStringWithUnits(std::string& str) const { GetString(str); }

bool CNotesSpec::IsValid() const { return m_bHasValue && !m_strText.empty(); }

void CNotesSpec::GetPrompt(std::string& str) const { str = "Enter or Modify Notes Text"; }

void CNotesSpec::Write(CTextWriter& file) const {
    std::string text;
    GetString(text);
    // The count is of GetString's text, so a record without value writes the placeholder and its
    // length under flag 0. "ab", a line break and "cd" give "1 5".
    file.WriteLine(StrFormat("%d %zu", m_bHasValue ? 1 : 0, spec_lines::CountChars(text)));
    file.Write(text);
    file.Write("\n");
}

void CNotesSpec::Read(CTextReader& file) {
    const std::string line = file.ReadLineOrThrow();
    std::string_view flagText, countText;
    if (!spec_lines::SplitTwo(line, flagText, countText)) throw CFileException(FileError::Read);
    long long flag = 0, count = 0;
    if (!ParseIntToken(flagText, flag) || !ParseIntToken(countText, count) || count < 0)
        throw CFileException(FileError::Read);
    // The text starts right after the count line and may hold line breaks
    // and leading blanks; exactly `count` characters, then a line end.
    std::string text;
    if (!file.ReadChars(static_cast<std::size_t>(count), text))
        throw CFileException(FileError::Read);
    if (file.GetChar() != '\n') throw CFileException(FileError::Read);
    // The entry is fully consumed by now, so flag 0 drops the placeholder while the next read
    // still starts in the right place.
    if (flag != 0) SetFromString(text.c_str(), false);
}

void CNotesSpec::AssertValid() const { CSimSpec::AssertValid(); }

}  // namespace kst
