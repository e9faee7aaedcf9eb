#pragma once
// A launcher for tests: remembers every Start and answers as configured.
#include <QList>

#include "platform/shell/Launcher.h"

namespace shell {

class RecordingLauncher : public Launcher {
public:
    struct Call {
        QString program;
        QString workingFolder;
        bool operator==(const Call&) const = default;
    };

    // What the following Starts return; a failure carries `errorText`.
    void SetResult(bool result, const QString& errorText = {});

    bool Start(const QString& program, const QString& workingFolder) override;

    const QList<Call>& Calls() const { return calls_; }

private:
    QList<Call> calls_;
    bool result_ = true;
    QString failureText_;
};

} // namespace shell
