#pragma once
// The ACH payments file in the published NACHA layout (format PPD, one
// batch): file header, batch header, one entry detail per payment, batch
// control, file control, then records of 94 "9"s that fill the last block of
// ten (the header declares blocking factor 10). Every record is 94
// characters and CR LF. Amounts are in cents, rounded half to even; the
// entry hash is the sum of the eight-digit receiving DFI identifications,
// its last ten digits.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace sorbec {

// What one run takes of the company row.
struct AchCompany {
    QString code;
    QString name;            // COMPANYNAME and ten blanks, cut to 35
    QString taxNumber;       // TAXID without its hyphen: positions 1, 2 and 4 to 10
    QString identification;  // "6" + the tax number
    QString bankName;
    QString destination;     // ACHDESTINATIONABA without blanks
    QString origin;          // ACHORIGINABA without blanks
    QString odfi;            // its first 8 characters
};

AchCompany CompanyValues(const QString& code, const QString& companyName, const QString& taxID,
                         const QString& bankName, const QString& destinationABA, const QString& originABA);

// A routing number as the records take it: without blanks.
QString WithoutBlanks(const QString& text);
// Whether ROUTING is nine digits whose check digit is right: with the
// weights 3, 7, 1 repeated, the sum of the digits times their weights is a
// multiple of 10.
bool RoutingNumberValid(const QString& routing);
// The longest account number an entry carries: a longer one is refused,
// never cut (cut, it debits another account).
inline constexpr int kAccountWidth = 17;

// One payment to collect; AMOUNT is what the borrower pays (minus the
// journal's TOTALAMOUNT$): above 0 a debit "27", otherwise a credit "22".
struct AchEntry {
    QString loan;
    QString lastName;
    QString routing;  // without blanks, nine digits with a valid check digit
    QString account;  // without blanks at either end, at most 17 characters
    double amount = 0.0;
};

class AchFile {
public:
    // ACHDATE: the descriptive date; NOW: the file's creation date and time
    // and its effective entry date.
    AchFile(AchCompany company, const QDate& achDate, const QDateTime& now);

    void Add(const AchEntry& entry);

    int EntryCount() const { return count_; }
    qint64 EntryHash() const { return hash_ % 10000000000LL; }
    qint64 TotalDebit() const { return debit_; }
    qint64 TotalCredit() const { return credit_; }
    // Records the file holds: entries + 4, then the fillers to a multiple of ten.
    int BlockCount() const { return (count_ + 4 + 9) / 10; }

    // The whole file.
    QByteArray Text() const;

private:
    AchCompany company_;
    QDate achDate_;
    QDateTime now_;
    QByteArray entries_;
    int count_ = 0;
    qint64 hash_ = 0;
    qint64 debit_ = 0;
    qint64 credit_ = 0;
};

} // namespace sorbec
