/*
 * Describes the members of a report family as values and turns one of them into an SQL statement.
 * The builders take a variant by value, change it and return it, so they nest, and the outermost
 * call puts its suffix in front. ReportFamily::Variant finds a member by the finished suffix, and
 * Sql joins the family's columns, source and conditions with the member's selection, groups and
 * order.
 */
#include "shared/ReportVariants.h"

#include "platform/text/Exception.h"

#include <algorithm>

namespace reports {

bool ReportVariant::ByBranch() const
{
    return std::find(groups.begin(), groups.end(), Key::Branch) != groups.end();
}

namespace variants {

ReportVariant Plain(std::vector<Key> order)
{
    ReportVariant v;
    v.order = std::move(order);
    return v;
}

ReportVariant ByLoanNumber()
{
    return Named(QStringLiteral("LN"), Plain({Key::Loan}));
}

ReportVariant ByBorrowerName()
{
    // The loan number comes second to give borrowers of the same name a fixed order.
    return Named(QStringLiteral("BN"), Plain({Key::BorrowerName, Key::Loan}));
}

ReportVariant ByDateByLoanNumber()
{
    return Named(QStringLiteral("DLN"), Plain({Key::Date, Key::Loan}));
}

ReportVariant ByDateByBorrowerName()
{
    return Named(QStringLiteral("DBN"), Plain({Key::Date, Key::BorrowerName, Key::Loan}));
}

ReportVariant ByBranch(ReportVariant inner)
{
    inner.suffix.prepend(QStringLiteral("BB"));
    // Inserted in front, so the branch is the outermost group whatever the inner variant groups
    // by. ByBranch(ByLoanNumber()) has the suffix "BBLN" and sorts by branch, then loan.
    inner.groups.insert(inner.groups.begin(), Key::Branch);
    inner.titleSuffix = QStringLiteral(" By Branch") + inner.titleSuffix;
    inner.grandTotal = false;
    return inner;
}

ReportVariant ByEmployee(ReportVariant inner)
{
    inner.suffix.prepend(QLatin1Char('E'));
    // Employees group inside a branch when both apply.
    auto at = inner.ByBranch() ? inner.groups.begin() + 1 : inner.groups.begin();
    inner.groups.insert(at, {Key::Employee, Key::TransactionCode});
    return inner;
}

ReportVariant Selected(const QString& suffix, const QString& condition, ReportVariant inner)
{
    inner.suffix.prepend(suffix);
    // Wrapping a selection in another narrows it: "A = 1" around "B = 2" becomes "(A = 1) AND (B =
    // 2)". Passing both texts to one arg() call keeps a "%1" inside the condition from being
    // replaced.
    inner.selection = inner.selection.isEmpty()
                          ? condition
                          : QStringLiteral("(%1) AND (%2)").arg(condition, inner.selection);
    return inner;
}

ReportVariant Named(const QString& suffix, ReportVariant inner)
{
    inner.suffix.prepend(suffix);
    return inner;
}

ReportVariant Grouped(Key key, ReportVariant inner)
{
    // Appended, so this key becomes the innermost group, unlike the branch.
    inner.groups.push_back(key);
    return inner;
}

ReportVariant PlainTitle(ReportVariant inner)
{
    // Clears only what the inner builders added; a ByBranch wrapped around this one adds its words
    // again.
    inner.titleSuffix.clear();
    return inner;
}

ReportVariant Titled(const QString& title, ReportVariant inner)
{
    inner.title = title;
    return inner;
}

ReportVariant Unordered(ReportVariant inner)
{
    inner.order.clear();
    // Sql then leaves out ORDER BY altogether, even for groups and the family's rowOrder.
    inner.unordered = true;
    return inner;
}

} // namespace variants

const ReportVariant& ReportFamily::Variant(const QString& suffix) const
{
    // The comparison is case-sensitive, and the first match wins if two members share a suffix.
    for (const ReportVariant& v : variants)
        if (v.suffix == suffix) return v;
    throw text::Exception(QStringLiteral("The report family %1 has no member \"%2\"")
                              .arg(name, suffix));
}

QStringList ReportFamily::Columns(Key key) const
{
    switch (key) {
    // A column the family has not set comes back as a list holding one empty string, not as an
    // empty list; Sql tests for that.
    case Key::Loan: return {loanColumn};
    case Key::BorrowerName: return nameColumns;
    case Key::Date: return {dateColumn};
    case Key::Branch: return {branchColumn};
    case Key::Employee: return {employeeColumn};
    case Key::TransactionCode: return {transactionCodeColumn};
    case Key::LoanType: return {loanTypeColumn};
    }
    return {};
}

QString ReportFamily::GroupField(Key key) const
{
    const QString column = Columns(key).value(0);
    // "LOANS.BRANCH" gives "BRANCH". Without a dot lastIndexOf returns -1, so mid(0) keeps the
    // whole name.
    return column.mid(column.lastIndexOf(QLatin1Char('.')) + 1);
}

QString ReportFamily::Sql(const ReportVariant& variant) const
{
    QStringList select = columns;
    if (variant.ByBranch()) {
        const QString field = GroupField(Key::Branch);
        // The branch may already be selected with or without its table name; either form counts,
        // so the column is not selected twice.
        const bool present = std::any_of(select.begin(), select.end(), [&](const QString& c) {
            return c.compare(branchColumn, Qt::CaseInsensitive) == 0 ||
                   c.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (!present) select << branchColumn;
    }
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + from;

    QStringList conditions;
    if (!where.isEmpty()) conditions << where;
    if (!variant.selection.isEmpty()) conditions << variant.selection;
    if (!conditions.isEmpty()) {
        // The brackets keep an OR inside one condition from reaching across the AND that joins
        // them.
        for (QString& c : conditions) c = QLatin1Char('(') + c + QLatin1Char(')');
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    if (!groupBy.isEmpty()) sql += QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", "));

    if (variant.unordered) return sql;
    QStringList order;
    // Groups sort before the member's own order, so that the rows of one group come out next to
    // each other.
    std::vector<Key> keys = variant.groups;
    keys.insert(keys.end(), variant.order.begin(), variant.order.end());
    for (Key key : keys) {
        for (const QString& column : Columns(key)) {
            if (column.isEmpty())
                throw text::Exception(
                    QStringLiteral("The report family %1 names no date column").arg(name));
            // A key used both as group and as order keeps its first, stronger place.
            if (!order.contains(column, Qt::CaseInsensitive)) order << column;
        }
    }
    // Changes the entry in place, so the date keeps its rank in the sort and only its direction
    // turns.
    if (dateDescending)
        for (QString& column : order)
            if (column.compare(dateColumn, Qt::CaseInsensitive) == 0) column += QStringLiteral(" DESC");
    // These come last and so only settle the order of rows that are equal in the keys before them.
    for (const QString& column : rowOrder)
        if (!order.contains(column, Qt::CaseInsensitive)) order << column;
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
}

} // namespace reports
