#pragma once
// The assertion reporter: for broken internal invariants only. Nothing that
// user input or file content can reach may end here; validate first and show
// a numbered message instead.

#include <string>

namespace kst {

// Called with the file name (path cut after its last separator), the line
// and the full report text. The default reporter shows the report through
// the message sink and ends the process at once with exit code 9999.
// A test reporter may throw; if a reporter returns, the process ends.
using AssertionReporter = void (*)(const std::string& file, int line, const std::string& text);

AssertionReporter SetAssertionReporter(AssertionReporter reporter);

// The report text for a failure in `path` at `line`.
std::string AssertionText(const char* path, int line);

[[noreturn]] void AssertionFailure(const char* path, int line);

// Thrown by ThrowingAssertionReporter, which tests install.
struct AssertionFailureException {
    std::string file;
    int line = 0;
};
void ThrowingAssertionReporter(const std::string& file, int line, const std::string& text);

// Installs the throwing reporter for the life of the object (tests).
class ThrowingAsserts {
public:
    ThrowingAsserts() : m_previous(SetAssertionReporter(&ThrowingAssertionReporter)) {}
    ~ThrowingAsserts() { SetAssertionReporter(m_previous); }
    ThrowingAsserts(const ThrowingAsserts&) = delete;
    ThrowingAsserts& operator=(const ThrowingAsserts&) = delete;

private:
    AssertionReporter m_previous;
};

}  // namespace kst

#define KST_ASSERT(cond)                                          \
    do {                                                          \
        if (!(cond)) ::kst::AssertionFailure(__FILE__, __LINE__); \
    } while (false)
