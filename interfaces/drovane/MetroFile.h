#pragma once
// The credit-bureau file in the Metro 2 character format: a header record,
// one line per loan (the base segment, then the spouse's J1 segment and the
// first coborrower's J2 segment when there are such), and a trailer of
// counts. Each record is a table of fields over the common fixed-width
// builder; a field's value is read from its row, formatted by the rules
// below, which every record shares:
//   - dates "mmddyyyy"; a date not set (null, 12/30/1899, 09/09/9999) is zeros;
//   - money: the value to four decimals, then whole dollars, halves to the
//     even neighbour, in 9 digits; zeros for 0 or less;
//   - numeric fields zero-filled, text blank-filled and cut at its width.
//
//   MetroFile file(out, activityDate, today);
//   file.WriteHeader(MetroRow(quCompanys));
//   file.WriteLoan(MetroRow(quDrovane), portfolio, coborrower ? &row : nullptr);
//   file.WriteTrailer();
#include <QDate>
#include <QString>

#include <array>

class QIODevice;
namespace db {
class DataSet;
}

namespace drovane {

// The columns of the current row of a data set, as the records read them.
class MetroRow {
public:
    explicit MetroRow(db::DataSet& dataSet) : dataSet_(dataSet) {}
    // As stored (null: empty).
    QString Text(const char* column) const;
    QString Upper(const char* column) const { return Text(column).toUpper(); }
    double Money(const char* column) const;
    int Integer(const char* column) const;
    // Invalid when not set: null or one of the marks for a missing date.
    QDate Date(const char* column) const;
    bool Blank(const char* column) const { return Text(column).trimmed().isEmpty(); }

private:
    db::DataSet& dataSet_;
};

// The field formats.
namespace metro {
// "mmddyyyy"; empty (written as zeros) for an invalid date.
QString DateText(const QDate& date);
// The 9 digits of whole dollars; empty (written as zeros) for 0 or less.
QString MoneyText(double value);
// Terms duration by portfolio type: "LOC", "001", "REV", the term in months
// ("I") or in years, halves to even ("M"), in 3 digits; "000" otherwise.
QString TermsDuration(const QString& portfolioType, int maturityTerm);
// The nine digits of NNN-NN-NNNN and the ten of (NNN)NNN-NNNN; empty for a
// value of any other shape (blank, short, digits missing).
QString SocialSecurityDigits(const QString& stored);
QString TelephoneDigits(const QString& stored);
// The account status codes the trailer counts, in its order.
inline constexpr std::array<const char*, 22> kStatusCodes = {"DA", "05", "11", "13", "61", "62", "63", "64",
                                                             "65", "71", "78", "80", "82", "83", "84", "88",
                                                             "89", "93", "94", "95", "96", "97"};
} // namespace metro

// What the trailer reports.
struct MetroCounts {
    int base = 0, j1 = 0, j2 = 0, ecoaZ = 0;
    std::array<int, metro::kStatusCodes.size()> status{};
    int ssnAll = 0, ssnBase = 0, ssnJ1 = 0, ssnJ2 = 0;
    int birthAll = 0, birthBase = 0, birthJ1 = 0, birthJ2 = 0;
    int phones = 0;
};

class MetroFile {
public:
    // Writes to OUT (open); ACTIVITY is the report's date, TODAY the date created.
    MetroFile(QIODevice& out, const QDate& activity, const QDate& today);

    // From the company row of quCompanys.
    void WriteHeader(const MetroRow& company);
    // One loan's line from its quDrovane row, the company's portfolio type
    // and its coborrower number 1 (null: none).
    void WriteLoan(const MetroRow& loan, const QString& portfolioType, const MetroRow* coborrower);
    void WriteTrailer();

    const MetroCounts& Counts() const { return counts_; }

private:
    void Write(const QString& line);

    QIODevice& out_;
    QDate activity_, today_;
    MetroCounts counts_;
};

} // namespace drovane
