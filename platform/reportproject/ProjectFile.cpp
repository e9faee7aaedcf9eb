/*
 * Installs the report project built into the program as a file in a folder, and decides whether an
 * existing copy may be replaced. The decision compares three checksums: the shipped text, the file
 * in the folder, and the one recorded at the last install.
 */
#include "platform/reportproject/ProjectFile.h"

#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

// Resources of a static library register only when asked for by name.
static void InitShippedProject() { Q_INIT_RESOURCE(shipped_project); }

namespace rave {

namespace {

QByteArray Checksum(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

void Write(const QString& fileName, const QByteArray& content)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a failure at any step of
    // this chain leaves the old file in place. MakePrivate comes before the content is written.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !text::MakePrivate(file) || file.write(content) != content.size() ||
        !file.commit())
        throw text::Exception(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}

} // namespace

QByteArray ShippedProject()
{
    // The call goes through a function at file scope because Q_INIT_RESOURCE cannot be used inside
    // a namespace.
    InitShippedProject();
    QFile file(QStringLiteral(":/reportproject/ReportWriter.rav"));
    if (!file.open(QIODevice::ReadOnly))
        throw text::Exception(QStringLiteral("The shipped report project is missing from the program"));
    return file.readAll();
}

ProjectInstall InstallProject(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists() && !text::MakePrivateFolder(folder))
        throw text::Exception(QStringLiteral("Cannot create the folder %1").arg(folder));
    const QString projectName = dir.filePath(QStringLiteral("ReportWriter.rav"));
    const QString shippedName = projectName + QStringLiteral(".shipped");
    const QByteArray shipped = ShippedProject();

    ProjectInstall result = ProjectInstall::Installed;
    QFile existing(projectName);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw text::Exception(QStringLiteral("Cannot read %1: %2").arg(projectName, existing.errorString()));
        const QByteArray current = Checksum(existing.readAll());
        if (current == Checksum(shipped)) return ProjectInstall::Current;
        QFile record(shippedName);
        // A missing or unreadable record gives an empty value, which equals no checksum, so the
        // project is kept. trimmed() drops the newline written after the digits.
        const QByteArray installed = record.open(QIODevice::ReadOnly) ? record.readAll().trimmed() : QByteArray();
        // If the record says A and the file is still A while B is shipped, it is updated; if the
        // file has become X, it is kept.
        if (installed != current) return ProjectInstall::Kept;
        result = ProjectInstall::Updated;
    }
    // The project goes first. Were the record written first and the project then failed, the old
    // copy would no longer match its record and later installs would keep it as edited.
    Write(projectName, shipped);
    Write(shippedName, Checksum(shipped) + '\n');
    return result;
}

} // namespace rave
