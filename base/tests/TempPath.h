#pragma once
// Scratch files of the tests. Every test case runs in a process of its own
// and cases run side by side (and a sanitizer build gives every process the
// same addresses), so a scratch name carries the process id and a count.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace kst::test {

// A path under the system's temporary folder that no other test process
// and no earlier call of this process uses; nothing is created.
inline std::filesystem::path UniqueTempPath(const std::string& prefix) {
    static std::atomic<unsigned> s_nCount{0};
    return std::filesystem::temp_directory_path() /
           (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(s_nCount++));
}

}  // namespace kst::test
