/*
 * Holds a report project in memory between reading and saving: a list of reports, each with its
 * layout and surrounding text, plus the text after the last one. Open fills the list through
 * ReadProject, the editing methods look reports up regardless of case and mark what they change,
 * and Save turns the list back into text. Looking up, editing and saving a report need an open
 * project; Close and a new file name drop edits not yet saved.
 */
#include "platform/reportproject/Project.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/reportproject/ProjectReader.h"
#include "platform/reportproject/ProjectWriter.h"
#include "platform/text/Exception.h"

#include <QDir>
#include <QFile>
#include <algorithm>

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
    // Closing first means a failed open leaves an empty, inactive project, not the reports of the
    // earlier one; active_ is set only after the whole text was read.
    Close();
    QFile file(fileName_);
    if (!file.exists())
        throw text::Exception(QStringLiteral("The report project %1 does not exist").arg(fileName_));
    if (!file.open(QIODevice::ReadOnly))
        throw text::Exception(
            QStringLiteral("The report project %1 cannot be read: %2").arg(fileName_, file.errorString()));
    reports_ = ReadProject(QString::fromUtf8(file.readAll()), fileName_, &trailing_);
    active_ = true;
}

void Project::Close()
{
    reports_.clear();
    trailing_.clear();
    active_ = false;
}

void Project::CheckActive() const
{
    if (!active_)
        throw text::Exception(QStringLiteral("The report project %1 is not open").arg(fileName_));
}

// Unlike ReportByName, this and HasReport do not throw on a closed project: the list is then empty
// and the answer false.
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

// The iterator holds only until reports_ next grows, shrinks or is cleared.
std::vector<ProjectReport>::iterator Project::Find(const QString& name)
{
    CheckActive();
    auto it = std::find_if(reports_.begin(), reports_.end(),
                           [&name](const ProjectReport& r) { return r.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == reports_.end())
        throw text::Exception(QStringLiteral("The report \"%1\" is not in the report project %2").arg(name, fileName_));
    return it;
}

// SELF is the report being renamed, left out of the comparison so that "Sales" can become "SALES";
// it is null for a new report.
void Project::CheckNewName(const QString& name, const ProjectReport* self) const
{
    CheckActive();
    if (name.trimmed().isEmpty())
        throw text::Exception(QStringLiteral("A report needs a name"));
    if (name.trimmed() != name)
        throw text::Exception(QStringLiteral("A report's name cannot begin or end with a blank"));
    for (const auto& r : reports_)
        if (&r != self && r.name.compare(name, Qt::CaseInsensitive) == 0)
            throw text::Exception(QStringLiteral("There is a report \"%1\" already").arg(r.name));
}

// The reference points into reports_, so another AddReport, a DeleteReport or a Close can
// invalidate it.
ProjectReport& Project::AddReport(const QString& name)
{
    CheckNewName(name, nullptr);
    ProjectReport r;
    r.name = name;
    r.layout.title = name;
    // One blank line between reports, as the shipped project has them.
    r.leading = reports_.empty() && trailing_.isEmpty() ? QString() : QStringLiteral("\n");
    reports_.push_back(std::move(r));
    return reports_.back();
}

void Project::RenameReport(const QString& name, const QString& newName)
{
    // Both checks come before the first change, so a refused name leaves the report as it was.
    auto it = Find(name);
    CheckNewName(newName, &*it);
    // A title that was the name follows it.
    if (it->layout.title == it->name) it->layout.title = newName;
    it->name = newName;
    it->MarkChanged();
}

void Project::DeleteReport(const QString& name)
{
    auto it = Find(name);
    // The comment lines right above the report go with it; what stands
    // before them (the project's heading) stays.
    const QString leading = it->leading;
    // With the leading text "# Heading\n\n# Sales\n" the last blank line is found at 9, and the
    // first 10 characters, "# Heading\n", are kept. Without a blank line nothing is kept.
    const qsizetype blank = leading.lastIndexOf(QLatin1String("\n\n"));
    const QString kept = blank < 0 ? QString() : leading.left(blank + 1);
    // The leading text was copied above because erase destroys the report. The kept part moves to
    // the report that followed, or to the trailing text when the last one was deleted.
    it = reports_.erase(it);
    if (it != reports_.end())
        it->leading = kept + it->leading;
    else
        trailing_ = kept + trailing_;
}

ProjectReport& Project::ChangeReport(const QString& name)
{
    auto it = Find(name);
    // Marked before the caller edits, so the report counts as changed even if nothing is then
    // altered.
    it->MarkChanged();
    return *it;
}

void Project::Save()
{
    CheckActive();
    ProjectWriter::WriteFile(fileName_, ProjectWriter::ProjectText(reports_, trailing_));
}

} // namespace rave
