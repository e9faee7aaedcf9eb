#pragma once
// Numbers typed and shown as the suite reads them: "." as the decimal point,
// no grouping, an optional sign, blanks around the text allowed. "1,000",
// "$10" and "" are not numbers.
#include "platform/text/Exception.h"

#include <QString>

namespace text {

// Throws EConvertError "'TEXT' is not a valid floating point value".
double StrToFloat(const QString& text);
bool TryStrToFloat(const QString& text, double& value);
// Throws EConvertError "'TEXT' is not a valid integer value".
int StrToInt(const QString& text);
bool TryStrToInt(const QString& text, int& value);

// Up to 15 significant digits, no trailing zeros ("1.5", "100", "0.0001");
// scientific ("1E-5", "1.5E20") when fixed notation would not fit them.
QString FloatToStr(double value);
QString IntToStr(qint64 value);

} // namespace text
