#pragma once
// The validation exceptions the forms raise when typed text is not a valid
// date or number. They are declared once here so that every unit of a program
// can raise the same class; each carries the field's message ("Invalid Birth
// Date") and is shown by the application's default error box.
#include "platform/text/Exception.h"

#include <QString>
#include <utility>

DECLARE_VALIDATION_EXCEPTION(EInvalidDate);
DECLARE_VALIDATION_EXCEPTION(EInvalidAmount);
DECLARE_VALIDATION_EXCEPTION(EInvalidNumber);
DECLARE_VALIDATION_EXCEPTION(EInvalidPayment);
DECLARE_VALIDATION_EXCEPTION(EInvalidTerm);
DECLARE_VALIDATION_EXCEPTION(EInvalidRate);
DECLARE_VALIDATION_EXCEPTION(EInvalidPhase);
DECLARE_VALIDATION_EXCEPTION(EInvalidYear);
DECLARE_VALIDATION_EXCEPTION(EInvalidMonth);

// Runs a conversion of typed text; a conversion error becomes the validation
// exception E with the field's message, any other error passes on unchanged.
//   QDate d = ConvertOrRaise<EInvalidDate>("Invalid Birth Date",
//                                          [&] { return text::StrToDate(box); });
template <class E, class Convert>
auto ConvertOrRaise(const QString& message, Convert&& convert) -> decltype(convert())
{
    try {
        return std::forward<Convert>(convert)();
    } catch (const text::EConvertError&) {
        throw E(message);
    }
}
