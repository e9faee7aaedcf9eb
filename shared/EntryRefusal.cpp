#include "shared/EntryRefusal.h"

#include "platform/forms/MessageBox.h"

#include <QString>

void RefuseEntry(QWidget* form, int& retryEntry, const QString& message) {
    forms::ShowMessageBox(form, message, QStringLiteral("Invalid"), forms::Buttons::Ok);
    retryEntry = 1;
}
