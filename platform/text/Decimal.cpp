/*
 * Turns a double into 15 significant decimal digits and rounds on those digits, not on the binary
 * value. ToDecimal builds the form, Round shortens it, and the Decimal members read it back. They
 * all rely on the point standing before the first digit and on zero being an empty string.
 */
#include "platform/text/Decimal.h"

#include <cstdio>
#include <cstdlib>

namespace text::detail {

namespace {
void StripTrailingZeros(Decimal& d)
{
    int n = d.digits.size();
    while (n > 0 && d.digits[n - 1] == u'0')
        --n;
    d.digits.truncate(n);
    // Nothing left means zero, so the sign goes too and a small negative value cannot round to -0.
    if (d.digits.isEmpty()) {
        d.exponent = 0;
        d.negative = false;
    }
}
} // namespace

Decimal ToDecimal(double value)
{
    Decimal d;
    if (value == 0)
        return d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value); // "-d.dddddddddddddde+XX"
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += QChar(*p);
    // The printed form has one digit before the point and Decimal has none, hence the + 1:
    // 2.675e+00 gives digits 2675 and exponent 1.
    d.exponent = std::atoi(p + 1) + 1;
    StripTrailingZeros(d);
    return d;
}

Decimal Round(Decimal d, int decimals, Rounding mode)
{
    // For 2.345 to 2 places this is 1 + 2 = 3, so the last 5 is an exact half: HalfEven gives
    // 2.34, HalfAwayFromZero 2.35.
    const int keep = d.exponent + decimals; // digits that stay
    if (keep >= d.digits.size())
        return d;
    // The value is below a tenth of the last place kept, so it is zero. At keep == 0 it may still
    // round up, as 0.6 does to 1.
    if (keep < 0)
        return {};
    const QChar next = d.digits[keep];
    bool up = next > u'5' || (next == u'5' && keep + 1 < d.digits.size());
    if (next == u'5' && keep + 1 == d.digits.size()) { // an exact half
        if (mode == Rounding::HalfAwayFromZero)
            up = true;
        else
            up = keep > 0 && (d.digits[keep - 1].unicode() - u'0') % 2 == 1;
    }
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == u'9') {
            d.digits[i] = u'0';
            --i;
        }
        if (i >= 0) {
            d.digits[i] = QChar(d.digits[i].unicode() + 1);
        } else {
            // All kept digits were nines: 9.99 to 1 place turns 99 into 00, then 100 with exponent
            // 2, which is 10.
            d.digits.prepend(u'1');
            ++d.exponent;
        }
    }
    StripTrailingZeros(d);
    return d;
}

QString Decimal::IntegerDigits() const
{
    if (exponent <= 0)
        return {};
    QString s = digits.left(exponent);
    return s + QString(exponent - s.size(), u'0');
}

QString Decimal::FractionDigits(int count) const
{
    QString s;
    for (int i = 0; i < count; ++i) {
        const int index = exponent + i;
        // A negative index is a zero right after the point: 0.05 has exponent -1 and yields 0,
        // then 5.
        s += (index >= 0 && index < digits.size()) ? digits[index] : QChar(u'0');
    }
    return s;
}

double Decimal::ToDouble() const
{
    if (IsZero())
        return 0.0;
    const QString s = (negative ? QStringLiteral("-0.") : QStringLiteral("0.")) + digits
        + u'e' + QString::number(exponent);
    return s.toDouble();
}

} // namespace text::detail
