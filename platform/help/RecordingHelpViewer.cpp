/*
 * Appends each request in call order and sets no error text.
 */
#include "platform/help/RecordingHelpViewer.h"

namespace help {

void RecordingHelpViewer::ShowContext(const QString& helpFile, int context)
{
    calls_.append({helpFile, context});
}

} // namespace help
