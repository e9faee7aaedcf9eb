#pragma once
// An export file written whole: the text goes to a temporary file beside the
// target, which replaces the target only once every byte is on disk, so a
// failed run never leaves half a file nor loses the last good one.
#include <QByteArray>
#include <QString>

namespace interfaces {

// Throws text::Exception "Cannot write PATH: why" when the file cannot be written.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace interfaces
