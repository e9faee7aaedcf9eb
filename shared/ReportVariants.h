#pragma once
// Report families: one report printed by several named form classes that
// differ only in the rows they select, their order and their grouping. A
// family states its query once and lists its members in a table of variants;
// the suffix of a member's class name (BB, BN, LN, DLN, DBN, E, LEVEL1, SSN,
// ...) picks its row of that table.
#include <QString>
#include <QStringList>
#include <vector>

namespace reports {

// What a member orders or groups by; the family says which columns each is.
enum class Key { Loan, BorrowerName, Date, Branch, Employee, TransactionCode, LoanType };

struct ReportVariant {
    QString suffix;               // "" for the plain member, "BB", "BBBN", ...
    std::vector<Key> groups;      // outer first; a branch group starts a new page
    std::vector<Key> order;       // within the innermost group
    QString selection;            // a condition ANDed to the family's (fixed text, :PARAMS bound by the caller)
    QString titleSuffix;          // added to the family's title (" By Branch")
    QString title;                // the member's own title in place of the family's; empty: the family's
    bool grandTotal = true;       // the summary band prints
    bool unordered = false;       // no ORDER BY: the rows as the server returns them

    bool ByBranch() const;
    bool operator==(const ReportVariant&) const = default;
};

// The usual members. Each takes the member it refines, so suffixes combine
// in the order they stand in the class name: ByBranch(ByBorrowerName()) is
// "BBBN", ByEmployee(ByBranch(Selected("LEVEL1", ...))) is "EBBLEVEL1".
namespace variants {
ReportVariant Plain(std::vector<Key> order = {Key::Loan});
ReportVariant ByLoanNumber();                      // LN: order LOAN
ReportVariant ByBorrowerName();                    // BN: LASTNAME, FIRSTNAME, LOAN
ReportVariant ByDateByLoanNumber();                // DLN: the report's date, then LOAN
ReportVariant ByDateByBorrowerName();              // DBN: the report's date, then the name order
// BB: the branch code selected and ordered first, a new page per branch with
// the branch in the page header and its subtotals in the footer, no grand total.
ReportVariant ByBranch(ReportVariant inner = Plain());
// E: grouped on EMPLOYEEID, then on the transaction code.
ReportVariant ByEmployee(ReportVariant inner = Plain());
// A member that selects fewer rows: LN of one loan, SSN, LEVEL1, ONE, ...
ReportVariant Selected(const QString& suffix, const QString& condition, ReportVariant inner = Plain());
// The same rows under another suffix (IRS forms, the 1400 to 1490 families
// whose condition the family sets per member).
ReportVariant Named(const QString& suffix, ReportVariant inner = Plain());
// Grouped on KEY inside the groups INNER already has (a transaction-code
// group whose footer prints one line per code). Adds nothing to the suffix.
ReportVariant Grouped(Key key, ReportVariant inner = Plain());
// A member printed under the plain member's title (a by-branch member whose
// report keeps its family's title).
ReportVariant PlainTitle(ReportVariant inner);
// A member printed under a title of its own (the by-employee members of the
// journal family); the suffix INNER adds to its title stays.
ReportVariant Titled(const QString& title, ReportVariant inner);
// A member whose statement orders nothing, the family's row order included
// (the inquiry views' members that show the rows as the server returns them).
ReportVariant Unordered(ReportVariant inner = Plain({}));
} // namespace variants

// A family's query and its table of members.
struct ReportFamily {
    QString name;                 // "OPERATIONS01": the class names are Trf + name + suffix
    QString title;                // the plain member's report title
    QString queryName;            // "quLoanTrialBalance"
    QStringList columns;          // the select list
    QString from;                 // "LOANS" or "LOANS JOIN DAILY ON ..."
    QString where;                // the family's own condition, may be empty

    // The columns behind the keys; queries over joins name them with their table.
    QString loanColumn = QStringLiteral("LOAN");
    QStringList nameColumns = {QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME")};
    QString branchColumn = QStringLiteral("BRANCHCODE");
    QString dateColumn;
    QString employeeColumn = QStringLiteral("EMPLOYEEID");
    QString transactionCodeColumn = QStringLiteral("TRANSACTIONCODE");
    QString loanTypeColumn = QStringLiteral("LOANTYPECODE");
    // The date key ordered newest first (the notes: the latest note leads).
    bool dateDescending = false;
    // Columns that order the rows after every key of a member (a loan's
    // records by their number, a note's lines by number).
    QStringList rowOrder;
    // The text before the branch code in a by-branch member's page header.
    QString branchHeading = QStringLiteral("For Branch");
    // Columns the rows are summed by (a line per branch); empty: no grouping.
    QStringList groupBy;

    std::vector<ReportVariant> variants;

    // The member of that suffix; throws text::Exception naming the family and
    // the suffix when the table has none.
    const ReportVariant& Variant(const QString& suffix) const;
    // The member's statement: the select list (the branch column added for a
    // by-branch member), the conditions, and the order of its groups then its own.
    QString Sql(const ReportVariant& variant) const;
    // The columns of a key, as written in the statement.
    QStringList Columns(Key key) const;
    // The field the report reads for a group key: the column without its table.
    QString GroupField(Key key) const;
    QString Title(const ReportVariant& variant) const {
        return (variant.title.isEmpty() ? title : variant.title) + variant.titleSuffix;
    }
};

} // namespace reports
