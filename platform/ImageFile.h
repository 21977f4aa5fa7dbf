#pragma once
// Saving a picture as every other file is saved: encoded in memory, then
// written through a temporary file beside the target (CSafeFileWriter), so
// a failed save leaves the old picture whole and what is not a regular file
// at the name is refused.

#include <QImage>
#include <filesystem>

namespace kst {

// False when the picture cannot be encoded in `format` ("BMP", "PNG" ...) or
// the file cannot be written.
bool SaveImageFile(const QImage& image, const std::filesystem::path& path, const char* format);

}  // namespace kst
