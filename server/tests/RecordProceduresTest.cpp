// Each record procedure adds the row it receives, called as the data module
// calls it: through a stored-procedure component declared from its list.
#include "server/LoanSchema.h"
#include "server/Passwords.h"
#include "server/ProcedureSignatures.h"

#include "testsupport/LoanFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/TransactionGuard.h"

#include <gtest/gtest.h>

namespace {

// A value of the parameter's kind that fits its column.
QVariant Sample(const server::ProcedureParameter& p, const db::ColumnDef& column)
{
    // The kind is chosen by the parameter and the width by the column, so a procedure declared
    // with another kind than its column shows up when the row is read back.
    switch (p.type) {
    case db::FieldType::Date: return QDate(2024, 3, 31);
    case db::FieldType::Integer: return 7;
    case db::FieldType::Float: return 12.5;
    // The quote marks would break a value pasted into SQL text, and left() keeps the result within
    // the width: a LOAN column six wide gets O'B"LO, one four wide just O'B".
    default: return QStringLiteral("O'B\"%1").arg(column.name).left(column.size);
    }
}

// Runs each test on the database fixture and adds the lookup that leaves a table standing on the
// row to be checked.
class RecordProceduresTest : public testsupport::LoanDatabaseTest {
protected:
    // The row of TABLE whose key columns hold VALUES' key values.
    bool FindRow(db::Table& table, const QVariantMap& values)
    {
        // FindKey takes the key values by position, so they are collected in the order of the
        // primary key. The lookup in VALUES is case-sensitive, so its names must be spelled as in
        // the descriptor.
        QVariantList key;
        for (const auto& k : table.Definition().primaryKey) key << values.value(k);
        table.Open();
        // Without a key there is nothing to search for, so a row being there at all counts as
        // found and the table stays where Open put it. That proves something only while the table
        // holds no other rows.
        if (key.isEmpty()) return !table.IsEmpty();
        return table.FindKey(key);
    }
};

// Calls each procedure with a value for every parameter it declares, then reads the row from the
// paired table and compares column by column. Columns that are not parameters are not looked at.
TEST_P(RecordProceduresTest, EachAddsTheRowItReceives)
{
    // Pairs of procedure and the table it adds to. A new record procedure is covered once its pair
    // is added here.
    const std::pair<const char*, const char*> targets[] = {
        {"LSETUP", "LOANS"}, {"LCOBOROW", "COBORROWERS"}, {"LPROPERT", "PROPERTY"},
        {"LSCHEDUL", "SCHEDULE"}, {"ILOANS", "INVESTORLOANS"}, {"IACT", "INVESTORACTIVITY"},
        {"IBAL", "INVESTORBALANCES"}, {"LOG", "PROCESSINGLOG"}, {"ACCNTADD", "ACCOUNTS"},
        {"APPRSADD", "APPRAISERS"}, {"BRANHADD", "BRANCHS"}, {"BROKRADD", "BROKERS"},
        {"COMPYADD", "COMPANYS"}, {"COUNTADD", "COUNTYS"}, {"INVESADD", "INVESTORS"},
        {"LREPSADD", "LOANREPS"}, {"LTYPEADD", "LOANTYPE"}, {"RATESADD", "RATES"},
        {"TRANSADD", "TRANSACTIONS"},
    };
    for (const auto& [procedure, tableName] : targets) {
        SCOPED_TRACE(procedure);
        // Table and Column return pointers that are used directly, so each table named above, and
        // each parameter name as a column of it, has to be in the catalogue.
        const db::TableDef& def = *server::LoanCatalog().Table(QString::fromLatin1(tableName));
        // Parameters carry the names of their columns, so one map serves both as the arguments and
        // as the expected row.
        QVariantMap values;
        for (const auto& p : server::ProcedureSignature(QString::fromLatin1(procedure)))
            values[p.name] = Sample(p, *def.Column(p.name));
        Loans().Execute(QString::fromLatin1(procedure), values);

        db::Table table(Db(), def.name);
        // The field reads below use the table's current row, so the test must stop here when the
        // row is not found. FindRow has also opened the table.
        ASSERT_TRUE(FindRow(table, values));
        for (auto it = values.begin(); it != values.end(); ++it) {
            const db::Field& f = table.FieldByName(it.key());
            // The type of the sample picks the comparison. Text is trimmed on both sides, so blank
            // padding from a fixed-width column makes no difference, and an integer such as 7 is
            // compared as 7.0.
            if (it.value().typeId() == QMetaType::QDate)
                EXPECT_EQ(f.AsDateTime(), it.value().toDate()) << it.key().toStdString();
            else if (it.value().typeId() == QMetaType::QString)
                EXPECT_EQ(f.AsString().trimmed(), it.value().toString().trimmed()) << it.key().toStdString();
            else
                EXPECT_DOUBLE_EQ(f.AsFloat(), it.value().toDouble()) << it.key().toStdString();
        }
    }
}

// Follows a loan from its note terms to the derived columns of LOANS and to its first row in
// DAILY.
TEST_P(RecordProceduresTest, ANewLoanStartsOwingItsNoteAmount)
{
    Loans().AddLoan({.loan = "2001", .noteAmount = 8000.0, .noteRate = 9.5, .currentDueDate = QDate(2024, 2, 15)});
    db::Table loans(Db(), QStringLiteral("LOANS"));
    loans.Open();
    ASSERT_TRUE(loans.FindKey({QStringLiteral("2001")}));
    EXPECT_DOUBLE_EQ(loans.FieldByName("CURRENTPRINCIPALBALANCE$").AsFloat(), 8000.0);
    EXPECT_DOUBLE_EQ(loans.FieldByName("CURRENTINTERESTRATE").AsFloat(), 9.5);
    EXPECT_EQ(loans.FieldByName("FIRSTPAYMENTDUEDATE").AsDateTime(), QDate(2024, 2, 15));
    // The null check comes first because it tells a stored zero from a column left empty.
    for (const char* zero : {"CURRENTINTERESTACCRUED$", "CUMULATIVEINTERESTPAID$", "CURRENTDAYSLATE", "YTDINTERESTPAID$"}) {
        EXPECT_FALSE(loans.FieldByName(zero).IsNull()) << zero;
        EXPECT_EQ(loans.FieldByName(zero).AsFloat(), 0.0) << zero;
    }
    // Dates of events that have not happened yet stay null, unlike the amounts and counters above,
    // which start at zero.
    EXPECT_TRUE(loans.FieldByName("PAYOFFDATE").IsNull());
    EXPECT_TRUE(loans.FieldByName("LASTUPDATEDATE").IsNull());

    // The journal records the new loan once, as a "00" journal entry of the note amount.
    db::Table daily(Db(), QStringLiteral("DAILY"));
    daily.Open();
    // The checks that follow read whatever row Open stands on, so there must be exactly one.
    ASSERT_EQ(daily.RecordCount(), 1);
    EXPECT_EQ(daily.FieldByName("LOAN").AsString(), "2001");
    EXPECT_EQ(daily.FieldByName("TRANSACTIONCODE").AsString(), "00");
    EXPECT_EQ(daily.FieldByName("TRANSACTIONNUMBER").AsInteger(), 1);
    // Three dates are kept apart here: this one differs from the due date of 15 February given
    // above, and ENTRYDATE below is the day the test runs.
    EXPECT_EQ(daily.FieldByName("TRANSACTIONDATE").AsDateTime(), QDate(2024, 1, 15));
    EXPECT_EQ(daily.FieldByName("MONEYTYPECODE").AsString(), "J");
    EXPECT_EQ(daily.FieldByName("EMPLOYEEID").AsString(), "ADMIN");
    EXPECT_DOUBLE_EQ(daily.FieldByName("TOTALAMOUNT$").AsFloat(), 8000.0);
    EXPECT_DOUBLE_EQ(daily.FieldByName("PRINCIPAL$").AsFloat(), 8000.0);
    EXPECT_EQ(daily.FieldByName("ENTRYDATE").AsDateTime(), QDate::currentDate());
}

TEST_P(RecordProceduresTest, EmployeePasswordIsStoredAsAHashTheLoginAccepts)
{
    Loans().AddEmployee({.id = "CLERK", .password = "Pa55word"});
    Loans().AddEmployee({.id = "NOPASS", .password = ""});
    const QString stored =
        Loans().Scalar(QStringLiteral("SELECT EMPLOYEEPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = :ID"), {"CLERK"}).toString();
    EXPECT_NE(stored, QStringLiteral("Pa55word"));
    EXPECT_TRUE(server::VerifyPassword(QStringLiteral("Pa55word"), stored));
    // Only the case of the first letter differs, which shows that the comparison is
    // case-sensitive.
    EXPECT_FALSE(server::VerifyPassword(QStringLiteral("pa55word"), stored));
    const QString empty =
        Loans().Scalar(QStringLiteral("SELECT EMPLOYEEPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = :ID"), {"NOPASS"}).toString();
    EXPECT_TRUE(empty.trimmed().isEmpty());
    EXPECT_FALSE(server::VerifyPassword(QString(), empty));
}

// Adds a way to save a note and to read back its detail lines. GoogleTest does not repeat the base
// suite's tests here, only those declared for CommentTest run under this name.
class CommentTest : public RecordProceduresTest {
protected:
    // Loan and comment date are the same in every call, so a second Save in one test addresses the
    // same day's note.
    void Save(const QString& text, const QString& employee = QStringLiteral("CLERK"))
    {
        QVariantMap values{{"LOAN", "1001"}, {"COMMENTDATE", QDate(2024, 5, 6)}, {"EMPLOYEEID", employee},
                           {"FOLLOWUPDATE", QDate(2024, 5, 20)}};
        // Cuts the note into COMMENT01 to COMMENT12, 70 characters each, 840 in all; anything
        // beyond that is not passed. Past the end of the text mid() gives an empty string, so all
        // twelve parameters are set even for a short note.
        for (int i = 0; i < 12; ++i)
            values[QStringLiteral("COMMENT%1").arg(i + 1, 2, 10, QLatin1Char('0'))] = text.mid(i * 70, 70);
        Loans().Execute(QStringLiteral("COMMENT"), values);
    }
    // Gives each row as "number:text" in the order the table returns them, so a comparison covers
    // numbering, order and content at once. Trimming turns an all-blank line into just its number
    // and colon.
    QStringList DetailLines()
    {
        db::Table detail(Db(), QStringLiteral("COMMENTSDETAIL"));
        detail.Open();
        QStringList lines;
        for (detail.First(); !detail.Eof(); detail.Next())
            lines << QStringLiteral("%1:%2").arg(detail.FieldByName("COMMENTNUMBER").AsInteger())
                         .arg(detail.FieldByName("COMMENT").AsString().trimmed());
        return lines;
    }
};

TEST_P(CommentTest, ReplacesThatDaysNoteAndKeepsTheLinesInStep)
{
    Save(QString(70, 'a') + QStringLiteral("b"));
    EXPECT_EQ(DetailLines(), (QStringList{QString("1:") + QString(70, 'a'), "2:b"}));

    Save(QStringLiteral("short note"), QStringLiteral("OTHER"));
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMENTS")).toInt(), 1);
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT EMPLOYEEID FROM COMMENTS")).toString().trimmed(), "OTHER");
    EXPECT_EQ(DetailLines(), (QStringList{"1:short note"}));

    // The twelve slices read back joined give the note: fixed width keeps a
    // slice that ends in blanks whole.
    const QString words = QStringLiteral("call back Monday ").repeated(50).left(840);
    // The phrase is 17 characters long, so 50 copies make 850, cut to 840. Slices 5 and 11 then
    // end in a blank: character 349, counted from 0, is place 9 of the phrase, the blank after
    // "back". Losing it would join two words.
    Save(words);
    db::Table comments(Db(), QStringLiteral("COMMENTS"));
    comments.Open();
    QString joined;
    for (int i = 1; i <= 12; ++i) joined += comments.FieldByName(QStringLiteral("COMMENT%1").arg(i, 2, 10, QLatin1Char('0'))).AsString();
    // Compared without trimming, since the blanks at the slice ends are what is being checked.
    EXPECT_EQ(joined, words);
    EXPECT_EQ(DetailLines().size(), 12);
}

TEST_P(CommentTest, ABlankSliceInsideTheNoteKeepsItsLine)
{
    // Padding to 140 fills slice 1 after "first" and leaves slice 2 all blank, so "third" starts
    // slice 3. The blank line keeps its number, while the empty slices 4 to 12 give no lines.
    Save(QStringLiteral("first").leftJustified(140, ' ') + QStringLiteral("third"));
    EXPECT_EQ(DetailLines(), (QStringList{"1:first", "2:", "3:third"}));
}

TEST_P(RecordProceduresTest, RefusalsLeaveNothingWhenTheTransactionIsRolledBack)
{
    Loans().Execute(QStringLiteral("ACCNTADD"), {{"ACCOUNTCODE", "7000"}, {"ACCOUNTDESCRIPTION", "Misc"}});
    // the same key again: the database's key violation
    EXPECT_THROW(Loans().Execute(QStringLiteral("ACCNTADD"), {{"ACCOUNTCODE", "7000"}, {"ACCOUNTDESCRIPTION", "Again"}}),
                 db::DatabaseError);
    {
        // Nothing commits the guard, so leaving the block undoes the accepted county 001 as well
        // as whatever the refused call did.
        db::TransactionGuard guard(Db());
        Loans().Execute(QStringLiteral("COUNTADD"), {{"COUNTYCODE", "001"}, {"COUNTYNAME", "Adams"}});
        // a value longer than its column is refused, never cut
        EXPECT_THROW(Loans().Execute(QStringLiteral("COUNTADD"), {{"COUNTYCODE", "0002"}, {"COUNTYNAME", "Too wide"}}),
                     db::DatabaseError);
    }  // rolled back
    // Zero shows that the valid row added before the refusal went with the rollback.
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM COUNTYS")).toInt(), 0);
    // blanks past the width carry nothing and are dropped
    Loans().Execute(QStringLiteral("COUNTADD"), {{"COUNTYCODE", "002   "}, {"COUNTYNAME", "Boone"}});
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT COUNTYNAME FROM COUNTYS WHERE COUNTYCODE = :C"), {"002"}).toString(),
              "Boone");
    // The refused second call must not have overwritten the first description.
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT ACCOUNTDESCRIPTION FROM ACCOUNTS WHERE ACCOUNTCODE = :C"), {"7000"})
                  .toString(),
              "Misc");
}

TEST_P(RecordProceduresTest, UnsetParametersAreNull)
{
    // Arguments are matched by name, so those left out need no placeholder. The same call is made
    // twice and both rows must be kept, as the log refuses no repeats.
    Loans().Execute(QStringLiteral("LOG"), {{"PROCESSINGTYPECODE", "D"}, {"PROCESSINGDATE", QDate(2024, 4, 1)}});
    Loans().Execute(QStringLiteral("LOG"), {{"PROCESSINGTYPECODE", "D"}, {"PROCESSINGDATE", QDate(2024, 4, 1)}});
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM PROCESSINGLOG WHERE LOAN IS NULL")).toInt(), 2);
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT MAX(PROCESSINGDATE) FROM PROCESSINGLOG WHERE PROCESSINGTYPECODE = :T"),
                             {"D"}).toDate(),
              QDate(2024, 4, 1));
}

// A TEST_P suite runs only when instantiated, and a derived suite is not covered by its base, so
// each has a line of its own.
LOANS_INSTANTIATE_ON_BOTH_DATABASES(RecordProceduresTest);
LOANS_INSTANTIATE_ON_BOTH_DATABASES(CommentTest);

} // namespace
