#pragma once
// Reads the text of a report project (the format is in README.md).
#include "platform/reportproject/ProjectReport.h"

#include <QImage>
#include <vector>

namespace rave {

// fileName names the text in error messages and anchors image files.
// Throws text::Exception "FILE, line N: what is wrong". TRAILING, when given,
// receives the text after the last report.
std::vector<ProjectReport> ReadProject(const QString& text, const QString& fileName, QString* trailing = nullptr);

// The image FILE beside the project PROJECTFILE: a name with no folder
// above it. Throws text::Exception saying why it cannot be used.
QImage LoadProjectImage(const QString& projectFile, const QString& file);

} // namespace rave
