#pragma once
// An edit box for a date typed "mm/dd/yyyy" (10 characters).
#include "platform/forms/Edit.h"

#include <QDate>

namespace forms {

class DateEdit : public Edit {
    Q_OBJECT
public:
    DateEdit(QWidget* parent, const QString& name) : Edit(parent, name, 10) {}

    // Throws text::EConvertError when the text is no date.
    QDate Date() const;
    void SetDate(const QDate& date);
};

} // namespace forms
