#pragma once
// Writes a report project in the format ProjectReader reads (README.md). A
// report that was not changed is written as the text it was read from,
// comments included; a changed or new one is written anew from its layout.
#include "platform/reportproject/ProjectReport.h"

#include <vector>

namespace rave {

class ProjectWriter {
public:
    // The lines of one report, "report" to "end", from its layout.
    static QString ReportText(const ProjectReport& report);
    // The whole project: each report's leading text and text, then TRAILING.
    static QString ProjectText(const std::vector<ProjectReport>& reports, const QString& trailing);
    // Writes TEXT as FILENAME through a temporary file beside it that is
    // renamed over it, so a failed save leaves the old file as it was and no
    // reader ever sees half a file. Throws text::Exception naming the file.
    static void WriteFile(const QString& fileName, const QString& text);
};

} // namespace rave
