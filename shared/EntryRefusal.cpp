#include "shared/EntryRefusal.h"

#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"

#include <QString>

void RefuseEntry(QWidget* form, int& retryEntry, const QString& message) {
    forms::ShowMessageBox(form, message, QStringLiteral("Invalid"), forms::Buttons::Ok);
    retryEntry = 1;
}

void RefuseEntry(QWidget* form, int& retryEntry, const QString& message, const QString& box) {
    if (auto* shown = qobject_cast<forms::Form*>(form)) shown->SetRefusedEntry(box);
    RefuseEntry(form, retryEntry, message);
}
