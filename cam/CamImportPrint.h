#pragma once
// The command-line view of a foreign cam file: each lobe its reader finds as
// one CSV line of the name (quoted), the maximum lobe lift and the 360 lifts
// per cam degree after the turn that puts the peak at 180, inches.

#include <filesystem>
#include <ostream>

namespace kst {

// Reads the file with the reader its extension names. Returns 0 after
// printing the lobes, else 1 after showing the numbered message (238, 222,
// or the file message) through the message sink.
int PrintCamImport(const std::filesystem::path& path, std::ostream& out);

}  // namespace kst
