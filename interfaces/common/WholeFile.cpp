/*
 * Writes the bytes through a QSaveFile, chaining the steps so that the first failure leads to the
 * throw.
 */
#include "interfaces/common/WholeFile.h"

#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"

#include <QDir>
#include <QSaveFile>

namespace interfaces {

void WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    // With the fallback on, QSaveFile may write straight into the target when it cannot create a
    // temporary file.
    out.setDirectWriteFallback(false);
    if (out.open(QIODevice::WriteOnly) && text::MakePrivate(out) && out.write(bytes) == bytes.size() && out.commit())
        return;
    throw text::Exception(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), out.errorString()));
}

} // namespace interfaces
