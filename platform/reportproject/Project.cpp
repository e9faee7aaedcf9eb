#include "platform/reportproject/Project.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/reportproject/ProjectReader.h"
#include "platform/text/Exception.h"

#include <QDir>
#include <QFile>

namespace rave {

Project::Project() : fileName_(DefaultFileName()) {}

Project::Project(QString fileName) : fileName_(std::move(fileName)) {}

QString Project::DefaultFileName()
{
    return QDir(db::InstallationFolder()).filePath(QStringLiteral("ReportWriter.rav"));
}

void Project::SetFileName(const QString& fileName)
{
    Close();
    fileName_ = fileName;
}

void Project::Open(const QString& fileName)
{
    SetFileName(fileName);
    Open();
}

void Project::Open()
{
    Close();
    QFile file(fileName_);
    if (!file.exists())
        throw text::Exception(QStringLiteral("The report project %1 does not exist").arg(fileName_));
    if (!file.open(QIODevice::ReadOnly))
        throw text::Exception(
            QStringLiteral("The report project %1 cannot be read: %2").arg(fileName_, file.errorString()));
    reports_ = ReadProject(QString::fromUtf8(file.readAll()), fileName_);
    active_ = true;
}

void Project::Close()
{
    reports_.clear();
    active_ = false;
}

void Project::CheckActive() const
{
    if (!active_)
        throw text::Exception(QStringLiteral("The report project %1 is not open").arg(fileName_));
}

QStringList Project::ReportNames() const
{
    QStringList names;
    for (const auto& r : reports_)
        names << r.name;
    return names;
}

bool Project::HasReport(const QString& name) const
{
    for (const auto& r : reports_)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const ProjectReport& Project::ReportByName(const QString& name) const
{
    CheckActive();
    for (const auto& r : reports_)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return r;
    throw text::Exception(QStringLiteral("The report \"%1\" is not in the report project %2").arg(name, fileName_));
}

} // namespace rave
