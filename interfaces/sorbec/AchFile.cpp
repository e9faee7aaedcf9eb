/*
 * Builds the text of an ACH file from fixed-width records. CompanyValues prepares the company's
 * fields; Add then turns each payment into a detail line and keeps the running count, hash and
 * totals. Text puts the headers before those lines and the control records after them, so it is
 * called once all entries are in. Add relies on the caller having checked the routing number with
 * RoutingNumberValid.
 */
#include "interfaces/sorbec/AchFile.h"

#include "interfaces/common/FixedWidthRecord.h"
#include "platform/text/Rounding.h"

#include <cmath>

namespace sorbec {

using interfaces::Blanks;
using interfaces::Fixed;
using interfaces::Number;
using interfaces::RecordLayout;
using interfaces::RightText;
using interfaces::Text;

namespace {

// Each layout below covers columns 1 to 94 without a gap.
constexpr int kRecordLength = 94;

const RecordLayout& FileHeader()
{
    // Positions count from 1 and include both ends, so Text(4, 13) is ten wide. Line() receives
    // values only for the fields that are neither fixed nor blank, in column order.
    static const RecordLayout layout(kRecordLength, {
        Fixed(1, 1, "1"), Fixed(2, 3, "01"), Text(4, 13), RightText(14, 23), Text(24, 29), Text(30, 33),
        Fixed(34, 34, "A"), Fixed(35, 37, "094"), Fixed(38, 39, "10"), Fixed(40, 40, "1"), Text(41, 63),
        Text(64, 86), Blanks(87, 94)});
    return layout;
}

const RecordLayout& BatchHeader()
{
    static const RecordLayout layout(kRecordLength, {
        Fixed(1, 1, "5"), Fixed(2, 4, "200"), Text(5, 20), Blanks(21, 40), Text(41, 50), Fixed(51, 53, "PPD"),
        Fixed(54, 63, "LoanPaymnt"), Text(64, 69), Text(70, 75), Blanks(76, 78), Fixed(79, 79, "1"), Text(80, 87),
        Fixed(88, 94, "0000001")});
    return layout;
}

const RecordLayout& EntryDetail()
{
    // The routing number takes two fields: its first eight digits in 4 to 11 and the ninth in 12.
    // The amount in 30 to 39 is in cents, without a decimal point.
    static const RecordLayout layout(kRecordLength, {
        Fixed(1, 1, "6"), Text(2, 3), Text(4, 11), Text(12, 12), Text(13, 29), Number(30, 39), Text(40, 54),
        Text(55, 76), Blanks(77, 78), Fixed(79, 79, "0"), Text(80, 87), Number(88, 94)});
    return layout;
}

const RecordLayout& BatchControl()
{
    static const RecordLayout layout(kRecordLength, {
        Fixed(1, 1, "8"), Fixed(2, 4, "200"), Number(5, 10), Number(11, 20), Number(21, 32), Number(33, 44),
        Text(45, 54), Blanks(55, 79), Text(80, 87), Fixed(88, 94, "0000001")});
    return layout;
}

const RecordLayout& FileControl()
{
    static const RecordLayout layout(kRecordLength, {
        Fixed(1, 1, "9"), Fixed(2, 7, "000001"), Number(8, 13), Number(14, 21), Number(22, 31), Number(32, 43),
        Number(44, 55), Blanks(56, 94)});
    return layout;
}

QString Digits(qint64 value) { return QString::number(value); }

// The amount in cents: to four decimals as the currency value holds it,
// then times 100 to the nearest cent, halves to even.
qint64 Cents(double amount)
{
    // For example, 0.125 gives 12.5 and then 12, while 0.375 gives 37.5 and then 38.
    return static_cast<qint64>(text::RoundHalfEven(text::RoundHalfEven(amount, 4) * 100.0, 0));
}

} // namespace

QString WithoutBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

// Multiplies the nine digits by 3, 7, 1 in turn and requires a sum divisible by 10. 123456780
// gives 150 and passes; 123456789 gives 159 and fails.
bool RoutingNumberValid(const QString& routing)
{
    if (routing.size() != 9) return false;
    static constexpr int kWeights[9] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const QChar c = routing.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        sum += (c.unicode() - '0') * kWeights[i];
    }
    return sum % 10 == 0;
}

AchCompany CompanyValues(const QString& code, const QString& companyName, const QString& taxID,
                         const QString& bankName, const QString& destinationABA, const QString& originABA)
{
    AchCompany c;
    c.code = code;
    c.name = (companyName + QString(10, QLatin1Char(' '))).left(35);
    // Padding to 12 lets the cuts below work on short or empty input. The third character is left
    // out: "12-3456789" becomes "123456789", and the identification "6123456789" fills its ten
    // columns.
    const QString tax = taxID.leftJustified(12, QLatin1Char(' '));
    c.taxNumber = tax.mid(0, 2) + tax.mid(3, 7);
    c.identification = QLatin1Char('6') + c.taxNumber;
    c.bankName = bankName;
    c.destination = WithoutBlanks(destinationABA);
    c.origin = WithoutBlanks(originABA);
    c.odfi = c.origin.left(8);
    return c;
}

AchFile::AchFile(AchCompany company, const QDate& achDate, const QDateTime& now)
    : company_(std::move(company)), achDate_(achDate), now_(now)
{
}

void AchFile::Add(const AchEntry& entry)
{
    const qint64 rdfi = entry.routing.left(8).toLongLong();
    // Counted before the line is built, because the count is also the entry's sequence number: the
    // first entry gets 1.
    ++count_;
    QString code;
    qint64 cents = 0;
    // The sign chooses the side, and the amount is written unsigned: 150.25 gives code 27 and
    // 15025 cents of debit, -20.00 gives code 22 and 2000 cents of credit.
    if (entry.amount > 0) {
        code = QStringLiteral("27");
        cents = Cents(entry.amount);
        debit_ += cents;
    } else {
        code = QStringLiteral("22");
        cents = Cents(-entry.amount);
        credit_ += cents;
    }
    // Sums the first eight digits of each routing number; the check digit is left out.
    hash_ += rdfi;
    entries_ += EntryDetail().Line({code, entry.routing.left(8), entry.routing.mid(8, 1), entry.account,
                                    Digits(cents), entry.loan.trimmed(), entry.lastName.left(20), company_.odfi,
                                    Digits(count_)});
}

QByteArray AchFile::Text() const
{
    const QString today = now_.date().toString(QStringLiteral("yyMMdd"));
    QByteArray file;
    // The immediate destination is a blank and the nine digits.
    file += FileHeader().Line({QLatin1Char(' ') + company_.destination, company_.origin, today,
                               now_.time().toString(QStringLiteral("HHmm")), company_.bankName,
                               company_.name.left(23)});
    // The ACH date goes into columns 64 to 69 and today's date into 70 to 75. Both are six
    // characters long, so swapping them would not show in the record's length.
    file += BatchHeader().Line({company_.name.left(16), company_.identification,
                                achDate_.toString(QStringLiteral("yyMMdd")), today, company_.odfi});
    file += entries_;
    // Computed once, so the batch control and file control records carry the same hash.
    const QString hash = Digits(EntryHash());
    file += BatchControl().Line({Digits(count_), hash, Digits(debit_), Digits(credit_), company_.identification,
                                 company_.odfi});
    file += FileControl().Line({Digits(BlockCount()), Digits(count_), hash, Digits(debit_), Digits(credit_)});
    const QByteArray filler = QByteArray(kRecordLength, '9') + interfaces::kLineEnd;
    // Fills the file up to a multiple of ten records, counting two headers and two controls
    // besides the entries. Three entries make 7 records and get 3 filler lines; six make 10 and
    // get none.
    for (int records = count_ + 4; records % 10 != 0; ++records) file += filler;
    return file;
}

} // namespace sorbec
