#pragma once
// The real launcher: starts <program folder>/<lower-case name without ".exe">
// by its absolute path, never through PATH or the current folder.
#include "platform/shell/Launcher.h"

namespace shell {

class ProcessLauncher : public Launcher {
public:
    // The program folder setting: $LOANS_BIN, else the running executable's folder.
    static QString ProgramFolder();

    explicit ProcessLauncher(const QString& programFolder = ProgramFolder());

    bool Start(const QString& program, const QString& workingFolder) override;

    // The file Start runs for `program` ("SORBEC.EXE" -> <folder>/sorbec), or
    // an empty string when the name is not a bare file name.
    QString ProgramPath(const QString& program) const;
    const QString& Folder() const { return folder_; }

private:
    QString folder_;
};

} // namespace shell
