#pragma once
// Rounding of money and rates where the suite rounds: half to even on the
// decimal value the number prints as (2.345 -> 2.34, 2.355 -> 2.36), so the
// binary representation of 2.345 (2.34499999...) does not decide the result.
namespace text {

double RoundHalfEven(double value, int decimals = 2);
// RoundHalfEven to cents.
double RoundTo2(double value);

} // namespace text
