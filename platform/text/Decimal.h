#pragma once
// A double as the decimal number it prints as: its 15 significant digits,
// so 2.675 is exactly "2.675" and rounds as a person reading it expects.
// Shared by the number formatting and the rounding functions.
#include <QString>

namespace text::detail {

struct Decimal {
    bool negative = false;
    QString digits;   // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0; // value = 0.digits * 10^exponent

    bool IsZero() const { return digits.isEmpty(); }
    // Digits left of the decimal point ("" when the integer part is zero).
    QString IntegerDigits() const;
    // Exactly `count` digits right of the decimal point, padded with zeros.
    QString FractionDigits(int count) const;
    double ToDouble() const;
};

// `value` must be finite.
Decimal ToDecimal(double value);

enum class Rounding { HalfAwayFromZero, HalfEven };
// Rounds to `decimals` places right of the decimal point (negative: left of it).
Decimal Round(Decimal d, int decimals, Rounding mode);

} // namespace text::detail
