/*
 * Converts between the box's text and a QDate through the shared date routines, keeping no date of
 * its own.
 */
#include "platform/forms/DateEdit.h"

#include "platform/text/Dates.h"

namespace forms {

QDate DateEdit::Date() const { return text::StrToDate(text()); }

void DateEdit::SetDate(const QDate& date) { setText(text::DateToStr(date)); }

} // namespace forms
