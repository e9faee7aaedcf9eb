/*
 * Formats the credit-bureau file as fixed-width lines: a header, one line per loan and a trailer.
 * Each record is a table of column ranges, paired where needed with functions that take the value
 * from a source, and MetroRecord turns such a table and a source into text. WriteLoan joins the
 * base segment with the optional J1 and J2 segments and, reading the finished segments back, adds
 * to counts_. WriteTrailer prints those counts, so it must follow the last WriteLoan. MetroRow and
 * the metro functions turn stored columns into dates, amounts and digits.
 */
#include "interfaces/drovane/MetroFile.h"

#include "interfaces/common/FixedWidthRecord.h"
#include "platform/db/DataSet.h"
#include "platform/text/Rounding.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace drovane {

// A data set without rows (a company code that is not on file) reads as
// empty columns.
QString MetroRow::Text(const char* column) const
{
    return dataSet_.IsEmpty() ? QString() : dataSet_.FieldByName(QString::fromLatin1(column)).AsString();
}

double MetroRow::Money(const char* column) const
{
    return dataSet_.IsEmpty() ? 0.0 : dataSet_.FieldByName(QString::fromLatin1(column)).AsFloat();
}

int MetroRow::Integer(const char* column) const
{
    return dataSet_.IsEmpty() ? 0 : dataSet_.FieldByName(QString::fromLatin1(column)).AsInteger();
}

QDate MetroRow::Date(const char* column) const
{
    if (dataSet_.IsEmpty()) return {};
    const db::Field& field = dataSet_.FieldByName(QString::fromLatin1(column));
    if (field.IsNull()) return {};
    const QDate date = field.AsDateTime();
    // The date value 0 (an empty date as stored) and the add forms' mark for
    // a birth date not given are no dates to report.
    if (date == QDate(1899, 12, 30) || date == QDate(9999, 9, 9)) return {};
    return date;
}

namespace metro {

// Month, day and four-digit year without separators: 5 March 2024 gives 03052024. An invalid date
// gives empty text, which is how a date not given reaches the record.
QString DateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MMddyyyy")) : QString(); }

QString MoneyText(double value)
{
    // Rounding to 4 places first removes floating-point residue that would otherwise decide a tie:
    // 2.5000000001 becomes 2.5 and then 2, the even neighbour, while 3.5 becomes 4.
    const double dollars = text::RoundHalfEven(text::RoundHalfEven(value, 4), 0);
    // Zero and negative amounts, and those that round to zero such as 0.50, give empty text.
    // 1234.56 gives 000001235.
    if (dollars <= 0) return {};
    return QString::number(dollars, 'f', 0).rightJustified(9, QLatin1Char('0'));
}

QString TermsDuration(const QString& portfolioType, int maturityTerm)
{
    const QString type = portfolioType.trimmed();
    if (type == QLatin1String("C")) return QStringLiteral("LOC");
    if (type == QLatin1String("O")) return QStringLiteral("001");
    if (type == QLatin1String("R")) return QStringLiteral("REV");
    int term = 0;
    if (type == QLatin1String("I")) term = maturityTerm;
    // Half-even rounding settles part years: 360 gives 30 and so 030, 30 gives 2.5 and so 002, 42
    // gives 3.5 and so 004.
    if (type == QLatin1String("M")) term = int(text::RoundHalfEven(maturityTerm / 12.0, 0));
    return QString::number(std::max(term, 0)).rightJustified(3, QLatin1Char('0')).right(3);
}

namespace {

// The digits of STORED at PATTERN's "N" places, when STORED has the
// pattern's shape (trailing blanks aside); empty otherwise.
QString MetroDigitsOf(const QString& stored, const QString& pattern)
{
    QString value = stored;
    while (value.endsWith(QLatin1Char(' '))) value.chop(1);
    // Equal length is what lets the loop index both strings with one counter. It also rejects
    // other spacing: (555) 123-4567 has 14 characters against the pattern's 13.
    if (value.size() != pattern.size()) return {};
    QString digits;
    for (int i = 0; i < pattern.size(); ++i) {
        const bool digitPlace = pattern[i] == QLatin1Char('N');
        // A place fails if it has a digit where the pattern has none, something else where the
        // pattern has N, or the wrong separator. 123-45-6789 passes and gives 123456789.
        if (digitPlace != value[i].isDigit() || (!digitPlace && value[i] != pattern[i])) return {};
        if (digitPlace) digits += value[i];
    }
    return digits;
}

} // namespace

QString SocialSecurityDigits(const QString& stored) { return MetroDigitsOf(stored, QStringLiteral("NNN-NN-NNNN")); }

QString TelephoneDigits(const QString& stored) { return MetroDigitsOf(stored, QStringLiteral("(NNN)NNN-NNNN")); }

} // namespace metro

namespace {

using interfaces::Blanks;
using interfaces::Fixed;
using interfaces::Number;
using interfaces::RecordField;

// The fields the trailer counts, marked in their record's table.
enum class Tally { None, Ssn, BirthDate, Phone, Ecoa };

// VALUE stays empty for fixed and blank fields, which Record does not ask for one; the other
// fields need it, since calling an empty std::function throws.
template <class Source>
struct MetroField {
    RecordField field;
    std::function<QString(const Source&)> value;
    Tally tally = Tally::None;
};

// A record as a table of fields, each with the value it takes from SOURCE.
template <class Source>
class MetroRecord {
public:
    // fields_ is declared before layout_ and therefore initialised first, which matters because
    // the layout is built from fields_ after the parameter has been moved into it. Swapping the
    // two members would read an unconstructed vector.
    MetroRecord(int length, std::vector<MetroField<Source>> fields)
        : fields_(std::move(fields)), layout_(length, Layout(fields_))
    {
    }
    QString Record(const Source& source) const
    {
        QStringList values;
        // Values are collected in table order with the fixed fields left out, so the order of the
        // table decides which value lands in which field.
        for (const MetroField<Source>& f : fields_)
            if (!f.field.fixed) values << f.value(source);
        return layout_.Record(values);
    }
    // What RECORD holds in the field marked TALLY (empty when none is).
    QString Tallied(const QString& record, Tally tally) const
    {
        // Columns count from 1 and mid from 0: the base segment's SSN field, 298 to 306, is read
        // as mid(297, 9). The first field with the mark wins.
        for (const MetroField<Source>& f : fields_)
            if (f.tally == tally) return record.mid(f.field.first - 1, f.field.Width());
        return {};
    }

private:
    static std::vector<RecordField> Layout(const std::vector<MetroField<Source>>& fields)
    {
        std::vector<RecordField> layout;
        for (const MetroField<Source>& f : fields) layout.push_back(f.field);
        return layout;
    }

    std::vector<MetroField<Source>> fields_;
    interfaces::RecordLayout layout_;
};

// Empty text is not all zeros, so a record without the marked field would count as having it; the
// base, J1 and J2 tables each mark an SSN, a birth date and a telephone.
bool MetroAllZeros(const QString& field) { return !field.isEmpty() && field.count(QLatin1Char('0')) == field.size(); }

// The sources refer to a row or to the counts without owning them, so they are made as temporaries
// for a single Record call and must not outlive what they refer to.
struct HeaderSource {
    const MetroRow& company;
    QDate activity, today;
};

struct BaseSource {
    const MetroRow& loan;
    QString portfolio;
    QDate activity;
    QString descriptor;
};

struct TrailerSource {
    const MetroCounts& counts;
};

// Left-placed text, blank-filled and cut at the field's width.
RecordField TextAt(int first, int last) { return interfaces::Text(first, last); }

// Compares without trimming, so PORTFOLIO must arrive trimmed, as WriteLoan passes it.
bool MonthlyTerms(const QString& portfolio) { return portfolio == QLatin1String("M") || portfolio == QLatin1String("I"); }

const MetroRecord<HeaderSource>& HeaderRecord()
{
    using S = HeaderSource;
    // Built once, on first use, and then shared: the functions capture nothing and take their
    // values from the source passed in. The ranges run without gaps from 1 to 426, so widening a
    // field means moving those after it.
    static const MetroRecord<S> record(426, {
        {Fixed(1, 4, QStringLiteral("0426"))},
        {Fixed(5, 10, QStringLiteral("HEADER"))},
        {Blanks(11, 12)},
        {TextAt(13, 22), [](const S& s) { return s.company.Text("CCAID"); }},
        {TextAt(23, 32), [](const S& s) { return s.company.Text("EQUIFAXID"); }},
        {TextAt(33, 37), [](const S& s) { return s.company.Text("EXPERIANID"); }},
        {TextAt(38, 47), [](const S& s) { return s.company.Text("TRANSUNIONID"); }},
        {Number(48, 55), [](const S& s) { return metro::DateText(s.activity); }},
        {Number(56, 63), [](const S& s) { return metro::DateText(s.today); }},
        {TextAt(64, 71), [](const S& s) {
             return s.company.Blank("PROGRAMDATE") ? QStringLiteral("00000000") : s.company.Text("PROGRAMDATE").left(8);
         }},
        {TextAt(72, 79), [](const S& s) {
             return s.company.Blank("REVISIONDATE") ? QStringLiteral("00000000") : s.company.Text("REVISIONDATE").left(8);
         }},
        {TextAt(80, 119), [](const S& s) { return s.company.Upper("COMPANYNAME"); }},
        {TextAt(120, 215), [](const S& s) {
             // An empty part still brings its separator, so a missing city leaves two blanks
             // between street and state.
             return QStringList{s.company.Text("STREET"), s.company.Text("CITY"), s.company.Text("STATE"),
                                s.company.Text("ZIPCODE")}
                 .join(QLatin1Char(' '))
                 .toUpper();
         }},
        {Number(216, 225), [](const S& s) { return s.company.Text("TELEPHONENUMBER"); }},
        {Blanks(226, 426)},
    });
    return record;
}

const MetroRecord<BaseSource>& BaseSegment()
{
    using S = BaseSource;
    // The portfolio type in the source decides which amount and term fields are filled. Four
    // fields carry tally marks, which WriteLoan uses to read them back from the finished segment.
    static const MetroRecord<S> record(426, {
        {TextAt(1, 4), [](const S& s) { return s.descriptor; }},
        {Fixed(5, 5, QStringLiteral("1"))},
        {Number(6, 19), [](const S& s) { return metro::DateText(s.activity) + QStringLiteral("120000"); }},
        {Fixed(20, 20, QStringLiteral("0"))},
        {TextAt(21, 40), [](const S& s) { return (s.loan.Text("COMPANYCODE") + s.loan.Text("BRANCHCODE")).toUpper(); }},
        {Blanks(41, 42)},
        {TextAt(43, 72), [](const S& s) { return s.loan.Upper("LOAN"); }},
        {TextAt(73, 73), [](const S& s) { return s.portfolio; }},
        {TextAt(74, 75), [](const S& s) { return s.loan.Text("ACCOUNTTYPECODE"); }},
        {Number(76, 83), [](const S& s) { return metro::DateText(s.loan.Date("NOTEDATE")); }},
        {Number(84, 92), [](const S& s) {
             const bool credit = s.portfolio == QLatin1String("C") || s.portfolio == QLatin1String("R");
             return credit ? metro::MoneyText(s.loan.Money("AMOUNTFINANCED$")) : QString();
         }},
        {Number(93, 101), [](const S& s) {
             // The larger of the two, so a balance that has grown past the note is what gets
             // reported: 10000.00 and 10250.75 give 000010251.
             return metro::MoneyText(std::max(s.loan.Money("NOTEAMOUNT$"), s.loan.Money("CURRENTPRINCIPALBALANCE$")));
         }},
        {TextAt(102, 104), [](const S& s) { return metro::TermsDuration(s.portfolio, s.loan.Integer("MATURITYTERM")); }},
        {TextAt(105, 105), [](const S& s) {
             return MonthlyTerms(s.portfolio) ? s.loan.Text("PAYMENTFREQUENCYCODE") : QString();
         }},
        {Number(106, 114), [](const S& s) {
             return MonthlyTerms(s.portfolio) ? metro::MoneyText(s.loan.Money("PAYMENTAMOUNT$")) : QString();
         }},
        {Number(115, 123), [](const S& s) { return metro::MoneyText(s.loan.Money("LASTPAYMENTAMOUNT$")); }},
        {TextAt(124, 125), [](const S& s) { return s.loan.Text("ACCOUNTSTATUSCODE"); }},
        {TextAt(126, 126), [](const S& s) { return s.loan.Text("PAYMENTRATINGCODE"); }},
        {Fixed(127, 150, QString(24, QLatin1Char('B')))},
        {TextAt(151, 152), [](const S& s) { return s.loan.Text("SPECIALCOMMENTSCODE"); }},
        {TextAt(153, 154), [](const S& s) { return s.loan.Text("COMPLIANCECONDITIONCODE").left(2); }},
        {Number(155, 163), [](const S& s) { return metro::MoneyText(s.loan.Money("CURRENTPRINCIPALBALANCE$")); }},
        {Number(164, 172), [](const S& s) {
             if (s.loan.Text("ACCOUNTSTATUSCODE").trimmed() == QLatin1String("11")) return QString();
             // Past due is what is due beyond one regular payment: 750 due with a payment of 250
             // gives 000000500. With 250 due the difference is 0, and with less it is negative;
             // MoneyText makes both empty.
             return metro::MoneyText(text::RoundHalfEven(s.loan.Money("CURRENTPAYMENTDUE$"), 4) -
                                     text::RoundHalfEven(s.loan.Money("PAYMENTAMOUNT$"), 4));
         }},
        {Number(173, 181), [](const S& s) {
             const QString status = s.loan.Text("ACCOUNTSTATUSCODE").trimmed();
             const bool chargedOff = status == QLatin1String("64") || status == QLatin1String("97");
             return chargedOff ? metro::MoneyText(s.loan.Money("CURRENTPRINCIPALBALANCE$")) : QString();
         }},
        {Number(182, 189), [](const S& s) { return metro::DateText(s.activity); }},
        {Number(190, 197), [](const S& s) {
             // Strictly more than the grace days: with 15 days of grace, 15 days late gives no
             // date and 16 gives the current due date.
             const bool delinquent = s.loan.Integer("CURRENTDAYSLATE") > s.loan.Integer("GRACEDAYS");
             return delinquent ? metro::DateText(s.loan.Date("CURRENTDUEDATE")) : QString();
         }},
        {Number(198, 205), [](const S& s) { return metro::DateText(s.loan.Date("PAYOFFDATE")); }},
        {Number(206, 213), [](const S& s) { return metro::DateText(s.loan.Date("LASTPAYMENTRECEIVEDDATE")); }},
        {Blanks(214, 230)},
        {Blanks(231, 231)},
        {TextAt(232, 256), [](const S& s) { return s.loan.Upper("LASTNAME"); }},
        {TextAt(257, 276), [](const S& s) { return s.loan.Upper("FIRSTNAME"); }},
        {TextAt(277, 296), [](const S& s) { return s.loan.Upper("MIDDLEINITL"); }},
        {Blanks(297, 297)},
        {Number(298, 306), [](const S& s) { return s.loan.Text("SOCIALSECURITYNUMBER"); }, Tally::Ssn},
        {Number(307, 314), [](const S& s) { return metro::DateText(s.loan.Date("BIRTHDATE")); }, Tally::BirthDate},
        {Number(315, 324), [](const S& s) { return s.loan.Text("TELEPHONENUMBER"); }, Tally::Phone},
        {TextAt(325, 325), [](const S& s) { return s.loan.Text("ECOACODE"); }, Tally::Ecoa},
        {TextAt(326, 327), [](const S& s) { return s.loan.Text("CONSUMERINFORMATIONINDICATOR").left(2); }},
        {TextAt(328, 329), [](const S& s) { return s.loan.Text("COUNTRYCODE"); }},
        {TextAt(330, 361), [](const S& s) { return s.loan.Upper("ADDRESSLINE1"); }},
        {TextAt(362, 393), [](const S& s) { return s.loan.Upper("ADDRESSLINE2"); }},
        {TextAt(394, 413), [](const S& s) { return s.loan.Upper("CITY"); }},
        {TextAt(414, 415), [](const S& s) { return s.loan.Text("STATE"); }},
        {TextAt(416, 424), [](const S& s) { return s.loan.Text("ZIPCODE").left(5); }},
        {Blanks(425, 425)},
        {Blanks(426, 426)},
    });
    return record;
}

// The spouse, from the loan's row.
const MetroRecord<MetroRow>& J1Segment()
{
    using S = MetroRow;
    // The telephone is the loan's own TELEPHONENUMBER. Column 97 is the constant 2, so it needs no
    // value function, and WriteLoan has no Z to look for in this segment.
    static const MetroRecord<S> record(100, {
        {Fixed(1, 2, QStringLiteral("J1"))},
        {Blanks(3, 3)},
        {TextAt(4, 28), [](const S& loan) { return loan.Upper("SPOUSELASTNAME"); }},
        {TextAt(29, 48), [](const S& loan) { return loan.Upper("SPOUSEFIRSTNAME"); }},
        {TextAt(49, 68), [](const S& loan) { return loan.Upper("SPOUSEMI"); }},
        {Blanks(69, 69)},
        {Number(70, 78), [](const S& loan) { return loan.Text("SPOUSESOCIALSECURITY"); }, Tally::Ssn},
        {Number(79, 86), [](const S& loan) { return metro::DateText(loan.Date("SPOUSEBIRTHDATE")); }, Tally::BirthDate},
        {Number(87, 96), [](const S& loan) { return loan.Text("TELEPHONENUMBER"); }, Tally::Phone},
        {Fixed(97, 97, QStringLiteral("2")), {}, Tally::Ecoa},
        {Blanks(98, 99)},
        {Blanks(100, 100)},
    });
    return record;
}

// Coborrower number 1, from its row.
const MetroRecord<MetroRow>& J2Segment()
{
    using S = MetroRow;
    // Columns 1 to 97 are laid out as in J1; the coborrower's own address and codes after them
    // make the segment 200 long instead of 100. The ECOA code comes from the row here, so it can
    // be Z.
    static const MetroRecord<S> record(200, {
        {Fixed(1, 2, QStringLiteral("J2"))},
        {Blanks(3, 3)},
        {TextAt(4, 28), [](const S& co) { return co.Upper("LASTNAME"); }},
        {TextAt(29, 48), [](const S& co) { return co.Upper("FIRSTNAME"); }},
        {TextAt(49, 68), [](const S& co) { return co.Upper("MIDDLEINITL"); }},
        {Blanks(69, 69)},
        {Number(70, 78), [](const S& co) { return co.Text("SOCIALSECURITYNUMBER"); }, Tally::Ssn},
        {Number(79, 86), [](const S& co) { return metro::DateText(co.Date("BIRTHDATE")); }, Tally::BirthDate},
        {Number(87, 96), [](const S& co) { return co.Text("TELEPHONENUMBER"); }, Tally::Phone},
        {TextAt(97, 97), [](const S& co) { return co.Text("ECOACODE"); }, Tally::Ecoa},
        {TextAt(98, 99), [](const S& co) { return co.Text("CONSUMERINFORMATIONINDICATOR"); }},
        {TextAt(100, 101), [](const S& co) { return co.Text("COUNTRYCODE"); }},
        {TextAt(102, 133), [](const S& co) { return co.Upper("STREET"); }},
        {Blanks(134, 165)},
        {TextAt(166, 185), [](const S& co) { return co.Upper("CITY"); }},
        {TextAt(186, 187), [](const S& co) { return co.Text("STATE"); }},
        {TextAt(188, 196), [](const S& co) { return co.Text("ZIPCODE").left(5); }},
        {Blanks(197, 197)},
        {Blanks(198, 198)},
        {Blanks(199, 200)},
    });
    return record;
}

// A count in 9 digits.
QString MetroCount(int n) { return QString::number(n).rightJustified(9, QLatin1Char('0')); }

// The status counts follow a list of codes, so the table is assembled in three parts, in column
// order: the leading fields, one field per code and the rest.
std::vector<MetroField<TrailerSource>> TrailerFields()
{
    using S = TrailerSource;
    const QString zeros(9, QLatin1Char('0'));
    std::vector<MetroField<S>> fields = {
        {Fixed(1, 4, QStringLiteral("0426"))},
        {Fixed(5, 11, QStringLiteral("TRAILER"))},
        {Number(12, 20), [](const S& s) { return MetroCount(s.counts.base); }},
        {Number(21, 29), [](const S& s) { return MetroCount(s.counts.base); }},
        {Fixed(30, 38, zeros)},  // status DF
        {Number(39, 47), [](const S& s) { return MetroCount(s.counts.j1); }},
        {Number(48, 56), [](const S& s) { return MetroCount(s.counts.j2); }},
        // The block count: the records of the file, its header, one per loan and this trailer.
        {Number(57, 65), [](const S& s) { return MetroCount(s.counts.base + 2); }},
    };
    // Each code takes nine columns from 66 on: index 0 gets 66 to 74, index 21 gets 255 to 263.
    // The next part starts at 264, so kStatusCodes must have exactly 22 entries; another number
    // means moving the fields after it.
    for (size_t i = 0; i < metro::kStatusCodes.size(); ++i) {
        const int first = 66 + int(i) * 9;
        // The index is captured by value, so each function keeps its own place in counts.status
        // after the loop ends.
        fields.push_back({Number(first, first + 8), [i](const S& s) { return MetroCount(s.counts.status[i]); }});
    }
    const std::vector<MetroField<S>> rest = {
        {Number(264, 272), [](const S& s) { return MetroCount(s.counts.ecoaZ); }},
        // Employment, K1, K2, K3, K4 and L1 segments.
        {Fixed(273, 281, zeros)}, {Fixed(282, 290, zeros)}, {Fixed(291, 299, zeros)},
        {Fixed(300, 308, zeros)}, {Fixed(309, 317, zeros)}, {Fixed(318, 326, zeros)},
        {Number(327, 335), [](const S& s) { return MetroCount(s.counts.ssnAll); }},
        {Number(336, 344), [](const S& s) { return MetroCount(s.counts.ssnBase); }},
        {Number(345, 353), [](const S& s) { return MetroCount(s.counts.ssnJ1); }},
        {Number(354, 362), [](const S& s) { return MetroCount(s.counts.ssnJ2); }},
        {Number(363, 371), [](const S& s) { return MetroCount(s.counts.birthAll); }},
        {Number(372, 380), [](const S& s) { return MetroCount(s.counts.birthBase); }},
        {Number(381, 389), [](const S& s) { return MetroCount(s.counts.birthJ1); }},
        {Number(390, 398), [](const S& s) { return MetroCount(s.counts.birthJ2); }},
        {Number(399, 407), [](const S& s) { return MetroCount(s.counts.phones); }},
        {Blanks(408, 426)},
    };
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

const MetroRecord<TrailerSource>& TrailerRecord()
{
    static const MetroRecord<TrailerSource> record(426, TrailerFields());
    return record;
}

// The SSN, birth-date and telephone counts of one segment: +1 for each of
// those fields that is not all zeros, into the all-segments counter and the
// segment's own.
template <class Source>
void MetroTally(const MetroRecord<Source>& record, const QString& segment, MetroCounts& c, int& ssn, int& birth)
{
    // Looks at the finished segment, so the counts agree with what the line holds rather than with
    // the database.
    auto set = [&](Tally t) { return !MetroAllZeros(record.Tallied(segment, t)); };
    if (set(Tally::Ssn)) {
        ++c.ssnAll;
        ++ssn;
    }
    if (set(Tally::BirthDate)) {
        ++c.birthAll;
        ++birth;
    }
    if (set(Tally::Phone)) ++c.phones;
}

} // namespace

// Keeps a reference to OUT, which has to be open for the writes and outlive this object.
MetroFile::MetroFile(QIODevice& out, const QDate& activity, const QDate& today)
    : out_(out), activity_(activity), today_(today)
{
}

void MetroFile::Write(const QString& line)
{
    // Latin-1 gives one byte per character, so columns in the string are byte positions in the
    // file.
    out_.write(line.toLatin1() + interfaces::kLineEnd);
}

void MetroFile::WriteHeader(const MetroRow& company) { Write(HeaderRecord().Record({company, activity_, today_})); }

void MetroFile::WriteLoan(const MetroRow& loan, const QString& portfolioType, const MetroRow* coborrower)
{
    // The spouse's last name alone decides on J1: when it is blank, the other spouse columns are
    // not reported.
    const bool spouse = !loan.Blank("SPOUSELASTNAME");
    // Needed before the base segment is built, because its first four columns hold the length of
    // the whole line: 426 alone, 526 with a spouse, 626 with a coborrower, 726 with both, the last
    // written as 0726.
    const int length = 426 + (spouse ? 100 : 0) + (coborrower ? 200 : 0);
    const QString portfolio = portfolioType.trimmed();
    const QString base =
        BaseSegment().Record({loan, portfolio, activity_, QString::number(length).rightJustified(4, QLatin1Char('0'))});
    QString line = base;

    MetroCounts& c = counts_;
    ++c.base;
    const QString status = loan.Text("ACCOUNTSTATUSCODE").trimmed();
    // A status not in the list adds to no status counter, though the loan is still in the base
    // count.
    for (size_t i = 0; i < metro::kStatusCodes.size(); ++i)
        if (status == QLatin1String(metro::kStatusCodes[i])) ++c.status[i];
    if (BaseSegment().Tallied(base, Tally::Ecoa) == QLatin1String("Z")) ++c.ecoaZ;
    // Each segment is tallied on its own text, not on the joined line, because the column numbers
    // in the tables start again at 1 for every segment.
    MetroTally(BaseSegment(), base, c, c.ssnBase, c.birthBase);
    if (spouse) {
        const QString j1 = J1Segment().Record(loan);
        ++c.j1;
        MetroTally(J1Segment(), j1, c, c.ssnJ1, c.birthJ1);
        line += j1;
    }
    if (coborrower) {
        const QString j2 = J2Segment().Record(*coborrower);
        ++c.j2;
        if (J2Segment().Tallied(j2, Tally::Ecoa) == QLatin1String("Z")) ++c.ecoaZ;
        MetroTally(J2Segment(), j2, c, c.ssnJ2, c.birthJ2);
        line += j2;
    }
    Write(line);
}

// Changes no counter: the header and this line are covered by the 2 added to the base count.
void MetroFile::WriteTrailer() { Write(TrailerRecord().Record({counts_})); }

} // namespace drovane
