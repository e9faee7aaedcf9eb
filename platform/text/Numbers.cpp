/*
 * Converts between numbers and text without regard to the locale. The Try functions trim the text,
 * check its shape with a regular expression, let Qt convert it and write the output only on
 * success. The throwing forms run them through OrThrow, whose message quotes the text untrimmed.
 * FloatToStr lays out the digits that ToDecimal yields.
 */
#include "platform/text/Numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/text/Decimal.h"
#include "platform/text/Strings.h"

namespace text {

namespace {
// The throwing form of a Try... conversion; `kind` completes the message.
template <typename T>
T OrThrow(bool (*tryConvert)(const QString&, T&), const QString& text, const char* kind)
{
    T value{};
    if (!tryConvert(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(kind)));
    return value;
}
} // namespace

bool TryStrToFloat(const QString& text, double& value)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString s = Trim(text);
    if (!number.match(s).hasMatch())
        return false;
    bool ok = false;
    const double v = s.toDouble(&ok); // QString::toDouble is locale independent
    // Text such as "1E999" has the right shape but is too large for a double.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text)
{
    return OrThrow<double>(TryStrToFloat, text, "floating point value");
}

bool TryStrToInt(const QString& text, int& value)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString s = Trim(text);
    if (!number.match(s).hasMatch())
        return false;
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    if (!ok)
        return false; // out of range
    value = v;
    return true;
}

int StrToInt(const QString& text)
{
    return OrThrow<int>(TryStrToInt, text, "integer value");
}

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const detail::Decimal d = detail::ToDecimal(value);
    // Negative zero ends here as well and prints without a sign.
    if (d.IsZero())
        return QStringLiteral("0");
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    // The exponent counts digits before the point: 1E14 has 15 and prints in full, 1E15 has 16 and
    // turns scientific. At the small end 0.0001 has -3 and stays fixed, while 0.00001 has -4.
    if (d.exponent > 15 || d.exponent < -3) {
        QString s = sign + d.digits[0];
        if (d.digits.size() > 1)
            s += u'.' + d.digits.mid(1);
        return s + u'E' + QString::number(d.exponent - 1);
    }
    // 1.5 gives 2 - 1 = 1 decimal, 0.0001 gives 1 + 3 = 4, and 100 gives 1 - 3, raised to 0.
    const int decimals = std::max<int>(0, d.digits.size() - d.exponent);
    QString integer = d.IntegerDigits();
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    QString s = sign + integer;
    if (decimals > 0)
        s += u'.' + d.FractionDigits(decimals);
    return s;
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

} // namespace text
