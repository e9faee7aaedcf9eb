#pragma once
// Number masks as the suite's forms and reports write them, read with the
// class library's rules:
//   '0'  a digit that always prints      '#'  a digit that prints when significant
//   '.'  the decimal point (first one)   ','  group the integer digits by three
//   'x' or "x"  literal text             ';'  sections: positive;negative;zero
// Any other character (such as '$' or '%') is printed as it stands.
// Values round half away from zero on their decimal value. With one section
// a negative value gets a leading '-'; an empty mask prints FloatToStr.
#include <QString>

namespace text {

QString FormatFloat(const QString& mask, double value);

} // namespace text
