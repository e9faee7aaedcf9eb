// The schema created on each database: every table of the descriptor takes a
// row with a value in every column and gives each value back, so names (with
// their '$'), kinds and widths all exist as described.
#include "server/LoanSchema.h"
#include "server/RowInsert.h"

#include "testsupport/DatabaseTest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace {

// A value that fills the column: text to its full width, so a column made
// narrower than described would refuse or cut it.
QVariant Sample(const db::ColumnDef& c, int row)
{
    switch (c.type) {
    case db::FieldType::String:
    case db::FieldType::FixedChar: {
        // The row number comes first, so the two rows differ even in a column one character wide.
        // For LOAN six wide, row 1 gives "1LOAxx"; the last argument cuts the text where the
        // column is narrower than the prefix.
        QString text = QStringLiteral("%1%2").arg(row).arg(c.name.left(3));
        return text.leftJustified(c.size, QLatin1Char('x'), true);
    }
    // Above 32767, so a column made as a 16-bit integer could not hold it.
    case db::FieldType::Integer: return 40000 + row;
    case db::FieldType::Float:
    // A quarter is exact both in binary and in two decimals, so the value has no reason to change
    // on its way through either kind.
    case db::FieldType::Money: return 1234567.25 + row;
    // Row 1 gives 1 March and row 2 gives 2 March 2024.
    case db::FieldType::Date: return QDate(2024, 2, 29).addDays(row);
    case db::FieldType::Boolean: return true;
    }
    return {};
}

class SchemaTest : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // schema would be created with no database to use.
        if (IsSkipped()) return;
        Db().SetCatalog(&server::LoanCatalog());
        server::CreateSchema(Db());
    }
};

TEST_P(SchemaTest, EveryTableHoldsAFullRowInEveryColumn)
{
    for (const db::TableDef& def : server::LoanCatalog().tables) {
        SCOPED_TRACE(def.name.toStdString());
        db::Table table(Db(), def.name);
        table.Open();
        // The loop below indexes the descriptor by field position, so the counts have to agree
        // first.
        ASSERT_EQ(table.FieldCount(), int(def.columns.size()));
        for (int i = 0; i < table.FieldCount(); ++i)
            EXPECT_EQ(table.Fields(i).FieldName().toUpper(), def.columns[i].name.toUpper());
        // Two rows with different values show that each row keeps its own.
        for (int row = 1; row <= 2; ++row) {
            if (def.primaryKey.isEmpty()) {
                // The layer writes through a Table by its key; a keyless table takes plain inserts.
                QStringList names;
                QVariantList values;
                for (const auto& c : def.columns) names << c.name, values << Sample(c, row);
                server::InsertRow(Db(), def, names, values);
                continue;
            }
            table.Append();
            for (const auto& c : def.columns) table.FieldByName(c.name).SetValue(Sample(c, row));
            table.Post();
        }
        // Reopened so that the comparison runs over rows fetched again after posting.
        table.Close();
        table.Open();
        ASSERT_EQ(table.RecordCount(), 2);
        table.First();
        // Expects row 1 first. Text, number and date samples all rise with the row number, so
        // ascending key order gives that.
        for (int row = 1; row <= 2; ++row, table.Next()) {
            for (const auto& c : def.columns) {
                const db::Field& f = table.FieldByName(c.name);
                const QVariant expected = Sample(c, row);
                switch (c.type) {
                case db::FieldType::Date: EXPECT_EQ(f.AsDateTime(), expected.toDate()) << c.name.toStdString(); break;
                case db::FieldType::Integer: EXPECT_EQ(f.AsInteger(), expected.toInt()) << c.name.toStdString(); break;
                case db::FieldType::Float:
                case db::FieldType::Money: EXPECT_DOUBLE_EQ(f.AsFloat(), expected.toDouble()) << c.name.toStdString(); break;
                // Booleans come here along with text and are compared as the word QVariant makes
                // of them, "true".
                default: EXPECT_EQ(f.AsString(), expected.toString()) << c.name.toStdString(); break;
                }
            }
        }
        table.Close();
    }
}

TEST_P(SchemaTest, KeysRefuseASecondRowWithTheSameKey)
{
    const db::TableDef& def = *server::LoanCatalog().Table(QStringLiteral("DAILY"));
    db::Table table(Db(), def.name);
    table.Open();
    for (int attempt = 0; attempt < 2; ++attempt) {
        table.Append();
        // Both attempts use the samples of row 1, so every column, and with them the key, is the
        // same.
        for (const auto& c : def.columns) table.FieldByName(c.name).SetValue(Sample(c, 1));
        if (attempt == 0) {
            table.Post();
        } else {
            EXPECT_THROW(table.Post(), db::DatabaseError);
            // The refused row is still pending in the table, and Cancel drops it.
            table.Cancel();
        }
    }
}

TEST_P(SchemaTest, CreatingItAgainFailsAndLeavesTheFirstIntact)
{
    // SetUp has already created the schema, so this is the second creation.
    EXPECT_THROW(server::CreateSchema(Db()), db::DatabaseError);
    // The failed call must not leave a transaction open, or later work on the connection would
    // fall into it.
    EXPECT_FALSE(Db().InTransaction());
    db::Table table(Db(), QStringLiteral("LOANS"));
    EXPECT_NO_THROW(table.Open());
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(SchemaTest);

} // namespace
