/*
 * Notes each Start, refused ones included, and then answers with the configured result; a success
 * clears the error text.
 */
#include "platform/shell/RecordingLauncher.h"

namespace shell {

void RecordingLauncher::SetResult(bool result, const QString& errorText)
{
    result_ = result;
    failureText_ = errorText;
}

bool RecordingLauncher::Start(const QString& program, const QString& workingFolder)
{
    calls_.append({program, workingFolder});
    SetErrorText(result_ ? QString() : failureText_);
    return result_;
}

} // namespace shell
