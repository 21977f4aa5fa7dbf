#include "base/Assert.h"

#include <unistd.h>

#include <cstring>

#include "base/MessageSink.h"
#include "base/StrFormat.h"

namespace kst {
namespace {

constexpr const char* kAssertLines[4] = {
    "Write down all of this error information and a short",
    "description of the events that lead up to this error and",
    "send it to Halvorn. Sorry for the inconvenience.",
    "Press OK to terminate the Vardel.",
};

// Exit code of an assertion; the shell sees it modulo 256 (15).
constexpr int kAssertionExitCode = 9999;

// The report names the source file, not the build machine's folders: cut after
// the last '\\' (paths written on Windows) or '/' (__FILE__ here).
std::string FileNameOf(const char* path) {
    if (!path) return "(null)";
    const char* cut = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/') cut = p + 1;
    }
    return cut;
}

void DefaultReporter(const std::string&, int, const std::string& text) {
    MessageBoxRequest box;
    box.caption = "ASSERTION FAILURE";
    box.text = text;
    box.icon = MsgIcon::Stop;
    box.buttons = MsgButtons::Ok;
    box.ownerless = true;
    CurrentMessageSink().Show(box);
}

AssertionReporter g_reporter = &DefaultReporter;

}  // namespace

AssertionReporter SetAssertionReporter(AssertionReporter reporter) {
    AssertionReporter previous = g_reporter;
    g_reporter = reporter ? reporter : &DefaultReporter;
    return previous;
}

std::string AssertionText(const char* path, int line) {
    return StrFormat("File: %s \nLine#: %d \n\n%s\n%s\n%s\n%s", FileNameOf(path), line,
                     kAssertLines[0], kAssertLines[1], kAssertLines[2], kAssertLines[3]);
}

void AssertionFailure(const char* path, int line) {
    // A check that fails while the report is being shown (in the sink, say)
    // ends the process at once instead of reporting again and again.
    static bool s_bReporting = false;
    if (s_bReporting) _exit(kAssertionExitCode);
    struct ReportingScope {
        ReportingScope() { s_bReporting = true; }
        ~ReportingScope() { s_bReporting = false; }  // a test reporter throws through here
    } scope;
    g_reporter(FileNameOf(path), line, AssertionText(path, line));
    // No static destructors, no exit handlers, no saving.
    _exit(kAssertionExitCode);
}

void ThrowingAssertionReporter(const std::string& file, int line, const std::string&) {
    throw AssertionFailureException{file, line};
}

}  // namespace kst
