#pragma once
// A query read a page at a time, for a grid over a result too large to read
// whole when it opens (every loan of the book). Its statement ends with
// `ORDER BY` of plain columns of its select list, the last of them the key
// (KeyFields, appended to the order when the statement leaves them out), so
// the order is total: each page is the rows after the last row read, found
// by their values (never by position), so walking on never shows a row twice
// and every page shows what is committed when it is read. Nulls sort first
// on every database, ties fall to the key.
//
// Opening reads the rows a grid shows plus one page, and counts the rows with
// COUNT(*). A page read on from the one before grows (up to a bound), so a
// walk over every row (a printout) takes a score of statements, not one a page.
// Locate and Lookup ask the database; a row reached by its number without the
// rows before it (a jump to the end) is read by OFFSET, and reading on from it
// is by key again.
#include "platform/db/Query.h"

#include <QStringList>
#include <vector>

namespace db {

struct SeekStep;

class PagedQuery : public Query {
public:
    explicit PagedQuery(Database& database);
    ~PagedQuery() override;

    // "A;B": the columns that tell any two rows apart (a primary key).
    QString KeyFields;

    // The rows the grid over it shows at once; opening reads these and one page.
    void SetRowsShown(int rows);
    int RowsShown() const { return rowsShown_; }
    // The rows of a page read where the rows before it are not at hand.
    static constexpr int kPageRows = 64;
    // A page read on by key grows to an eighth of the rows counted, at least
    // this many: a walk over every row then takes some twenty statements
    // whatever their number, and the pages kept hold no more than the rows.
    static constexpr int kLongestPage = 8192;

    // The statement opening runs for the first rows, with its values, as the
    // database receives it (for a benchmark's floor).
    struct Page {
        QString sql;
        QVariantList values;
    };
    Page FirstPage();

protected:
    bool ReadsOnDemand() const override { return true; }
    bool FiltersOnServer() const override { return true; }
    Statement PageStatement(int offset, int limit, const Row* after) override;
    int CountRows() override;
    int RowsBefore(const Row& row) override;
    bool HoldsRow(const Row& row) override;
    Search SearchRows(const std::vector<int>& columns, const QVariantList& values, LocateOptions options,
                      Row& found) override;

private:
    struct OrderColumn {
        QString name;
        QString term;  // as ordered and compared: the dialect's order term
        FieldType type = FieldType::String;
        bool typed = false;  // the type is known (catalog or field)
    };
    // The statement without its ORDER BY, its values, and the order.
    struct Shape {
        QString head;
        QVariantList values;
        std::vector<OrderColumn> order;
    };
    Shape Parse();
    QString OrderBy(const Shape& shape) const;
    // The rows of the statement under CONDITIONS, as a statement of their own.
    QString Wrapped(const Shape& shape, const QStringList& conditions) const;
    void AddFilter(QStringList& conditions, QVariantList& params);
    QVariant Bound(const QString& column, const QVariant& value);
    // ROW's values of the order's columns, as bound.
    std::vector<SeekStep> SeekSteps(const Shape& shape, const Row& row);
    int ColumnOf(const QString& name) const;
    int Count(const QStringList& conditions, const QVariantList& params);

    int rowsShown_ = 0;
    int runRows_ = 0;  // the size of the last page read on by key; 0 after any other read
    int counted_ = 0;  // the rows the last count found
};

} // namespace db
