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

private:
    void CheckActive() const;

    QString fileName_;
    bool active_ = false;
    std::vector<ProjectReport> reports_;
};

} // namespace rave
