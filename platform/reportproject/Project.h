#pragma once
// The report project: the file "ReportWriter.rav" in the installation folder,
// holding named reports. Open it, take reports by name, close it.
#include "platform/reportproject/ProjectReport.h"

#include <QStringList>
#include <vector>

namespace rave {

class Project {
public:
    Project();
    explicit Project(QString fileName);

    // "ReportWriter.rav" in the installation folder.
    static QString DefaultFileName();

    void SetFileName(const QString& fileName);
    const QString& FileName() const { return fileName_; }

    // Reads the project; throws text::Exception naming the file when it is
    // missing or cannot be read, or the line at fault.
    void Open();
    void Open(const QString& fileName);
    void Close();
    bool Active() const { return active_; }

    QStringList ReportNames() const;
    bool HasReport(const QString& name) const;
    // Throws text::Exception naming the report (and the project) when there is
    // none of that name, or when the project is not open.
    const ProjectReport& ReportByName(const QString& name) const;

    // Editing (the report designer). Names are refused, with text::Exception
    // saying why, when empty or held by another report (regardless of case).
    ProjectReport& AddReport(const QString& name);
    void RenameReport(const QString& name, const QString& newName);
    void DeleteReport(const QString& name);
    // The report to change: it is written anew from its layout at the next save.
    ProjectReport& ChangeReport(const QString& name);
    // Writes the open project back to its file; reports not changed keep
    // their text as read, so a project saved without changes is the same
    // bytes. A temporary file beside it is renamed over it: a failed save
    // leaves the old file. Throws text::Exception naming the file.
    void Save();

private:
    void CheckActive() const;
    void CheckNewName(const QString& name, const ProjectReport* self) const;
    std::vector<ProjectReport>::iterator Find(const QString& name);

    QString fileName_;
    bool active_ = false;
    std::vector<ProjectReport> reports_;
    QString trailing_; // the text after the last report
};

} // namespace rave
