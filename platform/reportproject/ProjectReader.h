#pragma once
// Reads the text of a report project (the format is in README.md).
#include "platform/reportproject/ProjectReport.h"

#include <vector>

namespace rave {

// fileName names the text in error messages and anchors image files.
// Throws text::Exception "FILE, line N: what is wrong".
std::vector<ProjectReport> ReadProject(const QString& text, const QString& fileName);

} // namespace rave
