/*
 * Rounds by way of the 15-digit decimal form and back. Infinities and NaN return unchanged,
 * because ToDecimal needs a finite value.
 */
#include "platform/text/Rounding.h"

#include <cmath>

#include "platform/text/Decimal.h"

namespace text {

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return detail::Round(detail::ToDecimal(value), decimals, detail::Rounding::HalfEven).ToDouble();
}

double RoundTo2(double value)
{
    return RoundHalfEven(value, 2);
}

} // namespace text
