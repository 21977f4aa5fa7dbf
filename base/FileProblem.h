#pragma once
// Why a file could not be opened, in one sentence for the line a file
// message adds below its own text ("The file /x/a.kvr does not exist."):
// what stands at the path as the system sees it now.

#include <filesystem>
#include <string>

namespace kst {

// `bWriting` asks about writing the path (a read-only file is then the
// cause); otherwise about reading it. Empty when nothing at the path
// explains a failure.
std::string DescribeFileProblem(const std::filesystem::path& path, bool bWriting);

}  // namespace kst
