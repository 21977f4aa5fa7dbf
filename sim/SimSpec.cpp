#include "sim/SimSpec.h"

#include "base/Assert.h"

namespace kst {

CSimSpec::CSimSpec(const char* pszLabel) : m_pszLabel(pszLabel) { KST_ASSERT(pszLabel != nullptr); }

// The base operations exist only so that every kind has the same slots; each
// kind overrides them, so reaching one of these is a programming error.
bool CSimSpec::SetFromString(const char*, bool) { AssertionFailure(__FILE__, __LINE__); }
void CSimSpec::GetString(std::string&) const { AssertionFailure(__FILE__, __LINE__); }
void CSimSpec::GetStringWithUnits(std::string&) const { AssertionFailure(__FILE__, __LINE__); }
bool CSimSpec::IsValid() const { AssertionFailure(__FILE__, __LINE__); }
void CSimSpec::GetPrompt(std::string&) const { AssertionFailure(__FILE__, __LINE__); }
void CSimSpec::Write(CTextWriter&) const { AssertionFailure(__FILE__, __LINE__); }
void CSimSpec::Read(CTextReader&) { AssertionFailure(__FILE__, __LINE__); }

void CSimSpec::AssertValid() const { KST_ASSERT(m_pszLabel != nullptr); }

void CSimSpec::SetLabel(const char* pszLabel) {
    KST_ASSERT(pszLabel != nullptr);
    m_pszLabel = pszLabel;
}

}  // namespace kst
