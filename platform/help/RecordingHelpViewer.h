#pragma once
// A help viewer for tests: remembers every ShowContext and shows nothing.
#include <QList>

#include "platform/help/HelpViewer.h"

namespace help {

class RecordingHelpViewer : public HelpViewer {
public:
    struct Call {
        QString helpFile;
        int context = 0;
        bool operator==(const Call&) const = default;
    };

    void ShowContext(const QString& helpFile, int context) override;
    const QList<Call>& Calls() const { return calls_; }

private:
    QList<Call> calls_;
};

} // namespace help
