#pragma once
// The report project the build ships, and its place in an installation
// folder. Qt Core only, so the database tool can install it too.
#include <QByteArray>
#include <QString>

namespace rave {

// The text of the shipped "ReportWriter.rav".
QByteArray ShippedProject();

enum class ProjectInstall {
    Installed,  // the folder had no project
    Updated,    // the folder's copy was an earlier shipped one, untouched since
    Current,    // the folder's copy is the shipped one
    Kept,       // the folder's copy was changed there (the report designer): left alone
};

// Puts the shipped project into FOLDER as "ReportWriter.rav" when it has
// none, and replaces a copy that an earlier install left unchanged; a project
// edited since is never overwritten. What was installed is remembered beside
// it ("ReportWriter.rav.shipped", its checksum). The file is replaced only
// when written whole. Throws text::Exception naming the file it cannot write.
ProjectInstall InstallProject(const QString& folder);

} // namespace rave
