#pragma once
// Starting another program of the installation, as the shell's "Open" verb
// did: the caller names the program's file ("SORBEC.EXE") and a working
// folder, and does not wait for it.
#include <QString>

namespace shell {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` detached; an empty `workingFolder` keeps the caller's.
    // Returns false, with ErrorText() naming the program, when it cannot start.
    virtual bool Start(const QString& program, const QString& workingFolder) = 0;
    // Why the last Start failed; empty after a success.
    const QString& ErrorText() const { return errorText_; }

protected:
    void SetErrorText(const QString& text) { errorText_ = text; }

private:
    QString errorText_;
};

} // namespace shell
