/*
 * Encodes the whole picture in memory before the disk is touched, so a failed encoding never
 * reaches the target, and turns a file exception from the write into false.
 */
#include "platform/ImageFile.h"

#include <QBuffer>
#include <QByteArray>
#include <string_view>

#include "base/FileError.h"
#include "base/SafeFile.h"

namespace kst {

bool SaveImageFile(const QImage& image, const std::filesystem::path& path, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) return false;
    try {
        WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

}  // namespace kst
