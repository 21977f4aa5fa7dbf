/*
 * Keeps a path together with a has-value flag and moves both through typed text and a two-line
 * file form. Typed and file input go through SetFromString, which refuses empty text, while
 * SetText accepts it as a way to clear the record.
 */
#include "sim/FileSpec.h"

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "sim/SpecLines.h"

namespace kst {

CFileSpec::CFileSpec(const char* pszLabel) : CSimSpec(pszLabel) {}

CFileSpec::CFileSpec() : CFileSpec("") {}

bool CFileSpec::SetFromString(const char* pszText, bool bCheckOnly) {
    KST_ASSERT(pszText != nullptr);
    if (*pszText == '\0') return false;
    if (!bCheckOnly) {
        m_strPath = pszText;
        m_bHasValue = true;
    }
    return true;
}

void CFileSpec::GetString(std::string& str) const {
    str.clear();
    str = m_bHasValue ? m_strPath : std::string(spec_lines::kNoValue);
}

void CFileSpec::GetStringWithUnits(std::string& str) const { GetString(str); }

bool CFileSpec::IsValid() const { return m_bHasValue && !m_strPath.empty(); }

void CFileSpec::GetPrompt(std::string& str) const {
    str = StrFormat("Open or Save %s", m_pszLabel);
}

// The flag line is what tells a stored path from the placeholder text that GetString supplies for
// a record without a value.
void CFileSpec::Write(CTextWriter& file) const {
    file.WriteLine(StrFormat("%d", m_bHasValue ? 1 : 0));
    std::string text;
    GetString(text);
    file.WriteLine(spec_lines::OneLine(text));
}

// Both lines are consumed before the flag is looked at, so the reader stands at the next record
// even when the path is not stored. A non-zero flag with a blank path also changes nothing.
void CFileSpec::Read(CTextReader& file) {
    const long long flag = spec_lines::ReadIntLine(file);
    // The path line is read whole: paths longer than a short buffer are
    // ordinary on today's file systems.
    const std::string path = spec_lines::TrimRight(file.ReadLineOrThrow());
    if (flag != 0) SetFromString(path.c_str(), false);
}

void CFileSpec::AssertValid() const { CSimSpec::AssertValid(); }

void CFileSpec::SetText(const char* pszPath) {
    KST_ASSERT(pszPath != nullptr);
    m_strPath = pszPath;
    m_bHasValue = !m_strPath.empty();
}

}  // namespace kst
