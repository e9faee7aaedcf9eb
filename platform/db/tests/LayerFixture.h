/*
 * Gives database tests three related tables and short helpers to fill and count them. The
 * fixture's setup first lets its base prepare the database, then registers the catalog and creates
 * each table from it. Rows are then inserted by SQL that names its columns, so a renamed column
 * must be changed both in the catalog and in the helpers.
 */
#pragma once
// A small catalog in the shape of the loan database, created fresh on each
// database a test runs on.
#include "platform/db/Db.h"
#include "testsupport/DatabaseTest.h"

namespace dbtest {

inline db::Catalog SmallCatalog()
{
    using db::FieldType;
    db::Catalog c;
    c.tables.push_back({"STATES",
                        {{"STATE", FieldType::FixedChar, 2, true}, {"STATENAME", FieldType::String, 35, false}},
                        {"STATE"},
                        {}});
    // BRANCHCODE carries the same true flag as the key columns without being part of the key, and
    // AddLoan always supplies a value for it. The index on LASTNAME is looked up by its name in
    // the query plan test, so renaming it breaks that test.
    c.tables.push_back({"LOANS",
                        {{"LOAN", FieldType::FixedChar, 10, true},
                         {"LASTNAME", FieldType::String, 20, false},
                         {"STATE", FieldType::FixedChar, 2, false},
                         {"NOTEAMOUNT$", FieldType::Money, 0, false},
                         {"RATE", FieldType::Float, 0, false},
                         {"TERM", FieldType::Integer, 0, false},
                         {"OPENDATE", FieldType::Date, 0, false},
                         {"ACTIVE", FieldType::Boolean, 0, false},
                         {"BRANCHCODE", FieldType::FixedChar, 3, true}},
                        {"LOAN"},
                        {{"LOANS_LASTNAME", {"LASTNAME"}, false}}});
    // The key has three parts, so one loan can have several rows on the same date as long as their
    // numbers differ.
    c.tables.push_back({"DAILY",
                        {{"LOAN", FieldType::FixedChar, 10, true},
                         {"TRANSACTIONDATE", FieldType::Date, 0, true},
                         {"TRANSACTIONNUMBER", FieldType::Integer, 0, true},
                         {"TOTALAMOUNT$", FieldType::Money, 0, false},
                         {"REFERENCE", FieldType::String, 20, false}},
                        {"LOAN", "TRANSACTIONDATE", "TRANSACTIONNUMBER"},
                        {}});
    return c;
}

class LayerTest : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        testsupport::DatabaseTest::SetUp();
        // A skip raised in the base setup only ends that function, so it has to be checked again
        // here before the database is touched. A derived fixture that adds rows needs the same
        // check after calling this one.
        if (IsSkipped()) return;
        catalog_ = SmallCatalog();
        // The catalog is passed by address, so it is a member rather than a local of this method,
        // and it is filled before the tables are created.
        Db().SetCatalog(&catalog_);
        for (const auto& t : catalog_.tables) Db().CreateTable(t);
    }

    // Rows through plain SQL, so tests of the data sets start from known data.
    void AddLoan(const QString& loan, const QString& name, double amount, const QDate& opened = {},
                 const QString& state = {}, const QString& branch = "001")
    {
        // Values are listed in the order of the markers in VALUES. An empty state is sent as NULL,
        // not as an empty string; RATE, TERM and ACTIVE are left out of the insert.
        Db().ExecSQL("INSERT INTO LOANS (LOAN, LASTNAME, NOTEAMOUNT$, OPENDATE, STATE, BRANCHCODE) "
                     "VALUES (:LOAN, :LASTNAME, :AMOUNT$, :OPENDATE, :STATE, :BRANCH)",
                     {loan, name, amount, QVariant(opened), state.isEmpty() ? QVariant() : QVariant(state),
                      branch});
    }
    void AddDaily(const QString& loan, const QDate& date, int number, double amount)
    {
        // The same loan, date and number given twice would repeat the table's key, so callers vary
        // the number.
        Db().ExecSQL("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONNUMBER, TOTALAMOUNT$) VALUES (?, ?, ?, ?)",
                     {loan, date, number, amount});
    }
    int LoanCount()
    {
        db::Query q(Db());
        q.SetSQL("SELECT COUNT(*) AS N FROM LOANS");
        // A COUNT without grouping returns exactly one row, even for an empty table, so the field
        // can be read without testing for the end.
        q.Open();
        return q.FieldByName("N").AsInteger();
    }

    db::Catalog catalog_;
};

} // namespace dbtest
