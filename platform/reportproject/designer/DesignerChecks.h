#pragma once
// What the designer refuses before it changes a report: a mask or an
// expression it cannot read. Each returns why, empty when the text is good.
#include <QString>

namespace rave {

// A number mask ("'$'###,###,###.00", "###.0000"): digits 0 and #, point,
// comma, sections split by ';', quoted literals; or a date mask
// ("mm/dd/yyyy", "hh:nn am/pm"). Quotes must close.
QString MaskProblem(const QString& mask);
// An expression of report::Expression; empty is refused too.
QString ExpressionProblem(const QString& expression);

} // namespace rave
