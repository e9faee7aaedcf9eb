// The data module over a fresh loan database: what is open from creation, the
// before-post checks and their messages, schedule phases, derived dates, the
// name and address fields, lookups, the queries, the stored-procedure
// components, and the connection's start and end.
#include "shared/LoanData.h"

#include "testsupport/DataModuleFixture.h"

#include "platform/text/Dates.h"
#include "platform/text/Exception.h"
#include "server/LoanSchema.h"
#include "server/ProcedureSignatures.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <map>

namespace {

using text::StrToDate;
using Values = std::vector<std::pair<const char*, QVariant>>;

// Rows written and read through the module; each test body runs on SQLite
// and, when a server is configured, on PostgreSQL.
class DataModuleRows : public DataModuleFixture {
protected:
    // Appends a row to TABLE with VALUES and posts it.
    void PostNew(db::Table& table, const Values& values)
    {
        // AddPhase comes here repeatedly with the same table, so this also runs on a table that is
        // already open.
        table.Open();
        table.Append();
        // Values are set in list order, so a name that occurs twice ends with its later value.
        for (const auto& [name, value] : values) table.FieldByName(name).SetValue(value);
        // The before-post checks run inside this call. Afterwards the table stays open on the new
        // row, which the derived dates test relies on when it calls Edit without searching first.
        table.Post();
    }

    // One stored value read back with a fresh query.
    QVariant Stored(const QString& sql, const QVariantList& params = {})
    {
        // A separate query reads what the database holds, not what the table component has in its
        // buffer. That is how a test tells a stored replacement from one that only shows on
        // screen.
        db::Query q(dm().dbLOANS);
        q.SetSQL(sql);
        // Parameters are bound by position, counted from zero, even where the SQL gives them
        // names; params must follow their order in the text.
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.Open();
        // Takes the first field of the first row, so a statement passed here should select a
        // single value.
        return q.Fields(0).Value();
    }

    // Writes past the table components, so their before-post checks do not run. Tests use it to
    // plant rows with unknown codes or odd blanks.
    void Exec(const QString& sql, const QVariantList& params = {})
    {
        dm().dbLOANS.ExecSQL(sql, params);
    }
};

// Adds the parameter through WithParamInterface, because the fixture already brings the test base
// class; TestWithParam would bring it in a second time.
class DataModuleTest : public DataModuleRows, public ::testing::WithParamInterface<std::string> {
protected:
    // Replaces the inherited SetUp, so the database is chosen by the test parameter, for example
    // "sqlite".
    void SetUp() override { Start(GetParam()); }
};

TEST_P(DataModuleTest, CreationOpensTheCodeTablesSystemParametersAndSixQueries)
{
    // Compares against the flag and not against true, so a code table that is not marked
    // openFromLoad must be closed after creation.
    for (const server::CodeTableDef& code : server::CodeTables())
        EXPECT_EQ(dm().TableByName(code.table)->Active(), code.openFromLoad) << code.table.toStdString();
    EXPECT_TRUE(dm().taSYSTEMPARAMETERS.Active());
    for (db::Query* q : {&dm().dbTRANSDATA, &dm().dbEMPLOYEE, &dm().dbTRANSNUMBER,
                         &dm().dbPHASENUMBER, &dm().dbLOANQUERY, &dm().quSystemParameters})
        EXPECT_TRUE(q->Active()) << q->SQL().toStdString();
    // The element type is spelled out because the list mixes queries and tables, which share only
    // the DataSet base.
    for (db::DataSet* closed : std::vector<db::DataSet*>{&dm().quLoans, &dm().dbTRANSACTIONS,
                                                         &dm().quUpdateParameters, &dm().taLOANS,
                                                         &dm().taACCOUNTS, &dm().taCOUNTYS})
        EXPECT_FALSE(closed->Active());

    // Opened with empty parameters: the maximum queries hold one empty value,
    // the selections nothing, and the parameter rows are there.
    ASSERT_EQ(dm().dbPHASENUMBER.RecordCount(), 1);
    // A maximum over no rows still gives one row, holding null. A caller that numbers from it has
    // to take null as "none yet", which is how a loan's first phase becomes 1.
    EXPECT_TRUE(dm().dbPHASENUMBER.FieldByName("PHASE").IsNull());
    ASSERT_EQ(dm().dbTRANSNUMBER.RecordCount(), 1);
    EXPECT_TRUE(dm().dbTRANSNUMBER.FieldByName("TRANSACTIONNUMBER").IsNull());
    EXPECT_TRUE(dm().dbLOANQUERY.IsEmpty());
    // These two values come from the database's starting rows, as the test writes none itself.
    EXPECT_EQ(dm().quSystemParameters.FieldByName("SYSTEMID").AsString(), "QVX");
    EXPECT_EQ(dm().quSystemParameters.FieldByName("NEXTNUMBER").AsInteger(), 100000);
}

// ---- code checks --------------------------------------------------------

struct CodeCheckCase {
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    const char* table;
    // Must include every primary key column of the table, because the test finds the stored row
    // again through these values.
    Values values;
    // Written without the "Invalid: " caption, which the test puts in front of each one.
    QStringList messages;  // in the order shown
    // Compared as text, so a number is written the way it prints: "24" for a term of 24.
    Values stored;         // as read back
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CodeCheckCase.
// It makes a failure show the case's name.
void PrintTo(const CodeCheckCase& c, std::ostream* os) { *os << c.name; }

// The tuple pairs a database with a case, so that Combine can cross the two lists.
class CodeCheckTest : public DataModuleRows,
                      public ::testing::WithParamInterface<std::tuple<std::string, CodeCheckCase>> {
protected:
    void SetUp() override { Start(std::get<0>(GetParam())); }
};

TEST_P(CodeCheckTest, ReportsEachFailureAndStoresItsReplacement)
{
    const CodeCheckCase& c = std::get<1>(GetParam());
    // TableByName returns a pointer that is dereferenced at once, so the case's table must be one
    // the module carries.
    db::Table& table = *dm().TableByName(c.table);
    PostNew(table, c.values);

    QStringList expected;
    for (const QString& m : c.messages) expected << "Invalid: " + m;
    EXPECT_EQ(Messages(), expected);
    // Browse shows that the row was posted in spite of the messages: these checks replace a bad
    // code and let the post go on, unlike the investor activity check further down.
    EXPECT_EQ(table.State(), db::DataSetState::Browse);

    const db::TableDef& def = table.Definition();
    // Builds the condition from the table's own definition, so tables with one or several key
    // columns use the same code. Keys A and B give "A = :A AND B = :B".
    QStringList keyCondition;
    QVariantList keyValues;
    // The outer loop runs over the key and the inner one over the case's values, so keyValues ends
    // up in key order whatever order the case lists them in. Binding by position depends on that.
    for (const QString& key : def.primaryKey) {
        keyCondition << key + " = :" + key;
        for (const auto& [name, value] : c.values)
            if (key == name) keyValues << value;
    }
    for (const auto& [column, value] : c.stored) {
        // Column and table names cannot be bound as parameters, so they are put into the text; the
        // key values are bound.
        const QVariant stored = Stored(QString("SELECT %1 FROM %2 WHERE %3")
                                           .arg(column, c.table, keyCondition.join(" AND ")),
                                       keyValues);
        // Trimming removes the padding of fixed-width columns. A null reads as an empty string
        // here, so an expected "" accepts a cleared field as well as a blank one.
        EXPECT_EQ(stored.toString().trimmed(), value.toString()) << column;
    }
}

// Leaves out the three checked codes, so that each case states them itself and shows exactly what
// is tested.
const Values kLoanType = {{"LOANTYPECODE", "50"}, {"LOANTYPEDESCRIPTION", "Test Type"},
                          {"AMORTIZATIONTERM", 12}, {"MATURITYTERM", 24}};

// Takes the base by value, so the shared constants stay unchanged. The additions should not repeat
// a key column: the key lookup in the test would then collect two values for one parameter.
Values With(Values base, const Values& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const Values kTransaction = {{"TRANSACTIONCODE", "70"}, {"TRANSACTIONDESCRIPTION", "Test Code"}};
const Values kRate = {{"RATEINDEXCODE", "1"}, {"BEGINDATE", QDate(2005, 1, 1)},
                      {"ANNUALRATE", 0.065}, {"ENDDATE", QDate(2005, 12, 31)}};

// Each entry gives the case name, the table, the values typed, the messages in order and the
// values read back. In LoanTypeAllBadInOrder X, Z and s give three messages and are stored as R, M
// and V. RateBothBadInOrder sets APPLYSTATUS first, yet the change frequency message comes first,
// so the order belongs to the checks and not to the input. An empty amortization code is refused,
// while blank accounts pass; "y" is refused where "Y" is valid, so letter case counts.
const CodeCheckCase kCodeCheckCases[] = {
    CodeCheckCase{"LoanTypeValid", "LOANTYPE",
                      With(kLoanType, {{"AMORTIZATIONCODE", "S"}, {"PAYMENTFREQUENCYCODE", "W"},
                                       {"RATETYPECODE", "F"}}),
                      {},
                      {{"AMORTIZATIONCODE", "S"}, {"PAYMENTFREQUENCYCODE", "W"},
                       {"RATETYPECODE", "F"}, {"LOANTYPEDESCRIPTION", "Test Type"}}},
    CodeCheckCase{"LoanTypeBadAmortization", "LOANTYPE",
                      With(kLoanType, {{"AMORTIZATIONCODE", "X"}, {"PAYMENTFREQUENCYCODE", "W"},
                                       {"RATETYPECODE", "F"}}),
                      {"Invalid Amortization Code"},
                      {{"AMORTIZATIONCODE", "R"}, {"PAYMENTFREQUENCYCODE", "W"}}},
    CodeCheckCase{"LoanTypeEmptyAmortization", "LOANTYPE",
                      With(kLoanType, {{"AMORTIZATIONCODE", ""}, {"PAYMENTFREQUENCYCODE", "W"},
                                       {"RATETYPECODE", "F"}}),
                      {"Invalid Amortization Code"}, {{"AMORTIZATIONCODE", "R"}}},
    CodeCheckCase{"LoanTypeAllBadInOrder", "LOANTYPE",
                      With(kLoanType, {{"AMORTIZATIONCODE", "X"}, {"PAYMENTFREQUENCYCODE", "Z"},
                                       {"RATETYPECODE", "s"}}),
                      {"Invalid Amortization Code", "Invalid Payment Frequency Code",
                       "Invalid Rate Type Code"},
                      {{"AMORTIZATIONCODE", "R"}, {"PAYMENTFREQUENCYCODE", "M"},
                       {"RATETYPECODE", "V"}, {"MATURITYTERM", "24"}}},
    CodeCheckCase{"TransactionBlankAccounts", "TRANSACTIONS",
                      With(kTransaction, {{"PRINCIPALDEBITACCOUNT", "   "}}), {},
                      {{"TRANSACTIONDESCRIPTION", "Test Code"}}},
    CodeCheckCase{"TransactionValidAccounts", "TRANSACTIONS",
                      With(kTransaction, {{"PRINCIPALDEBITACCOUNT", "1010"},
                                          {"PRINCIPALCREDITACCOUNT", "1200"},
                                          {"INTERESTDEBITACCOUNT", "1010"},
                                          {"INTERESTCREDITACCOUNT", "1210"}}),
                      {}, {{"PRINCIPALDEBITACCOUNT", "1010"}, {"INTERESTCREDITACCOUNT", "1210"}}},
    CodeCheckCase{"TransactionBadPrincipalDebit", "TRANSACTIONS",
                      With(kTransaction, {{"PRINCIPALDEBITACCOUNT", "9999"},
                                          {"PRINCIPALCREDITACCOUNT", "1200"}}),
                      {"Invalid Principal Debit Account Code"},
                      {{"PRINCIPALDEBITACCOUNT", ""}, {"PRINCIPALCREDITACCOUNT", "1200"}}},
    CodeCheckCase{"TransactionAllBadInOrder", "TRANSACTIONS",
                      With(kTransaction, {{"PRINCIPALDEBITACCOUNT", "A"},
                                          {"PRINCIPALCREDITACCOUNT", "B"},
                                          {"INTERESTDEBITACCOUNT", "C"},
                                          {"INTERESTCREDITACCOUNT", "D"}}),
                      {"Invalid Principal Debit Account Code", "Invalid Principal Credit Account Code",
                       "Invalid Interest Debit Account Code", "Invalid Interest Credit Account Code"},
                      {{"PRINCIPALDEBITACCOUNT", ""}, {"PRINCIPALCREDITACCOUNT", ""},
                       {"INTERESTDEBITACCOUNT", ""}, {"INTERESTCREDITACCOUNT", ""}}},
    CodeCheckCase{"RateValid", "RATES",
                      With(kRate, {{"APPLYSTATUS", "Y"}, {"CHANGEFREQUENCYCODE", "M"}}), {},
                      {{"APPLYSTATUS", "Y"}, {"CHANGEFREQUENCYCODE", "M"}}},
    CodeCheckCase{"RateLowerCaseApplyStatus", "RATES",
                      With(kRate, {{"APPLYSTATUS", "y"}, {"CHANGEFREQUENCYCODE", "M"}}),
                      {"Invalid Apply Status Code"}, {{"APPLYSTATUS", "N"}}},
    CodeCheckCase{"RateBothBadInOrder", "RATES",
                      With(kRate, {{"APPLYSTATUS", "X"}, {"CHANGEFREQUENCYCODE", "Z"}}),
                      {"Invalid Change Frequency Code", "Invalid Apply Status Code"},
                      {{"CHANGEFREQUENCYCODE", "Q"}, {"APPLYSTATUS", "N"}, {"ANNUALRATE", "0.065"}}},
};

// Crosses the database with every case, so a new entry in the array runs without further
// registration.
INSTANTIATE_TEST_SUITE_P(
    Db, CodeCheckTest,
    ::testing::Combine(::testsupport::RunDatabase(),
                       ::testing::ValuesIn(kCodeCheckCases)),
    [](const ::testing::TestParamInfo<CodeCheckTest::ParamType>& info) {
        // The name holds the case but not the database. GoogleTest wants names to be unique within
        // the suite, so RunDatabase has to contribute one value per run.
        return std::string("db_") + std::get<1>(info.param).name;
    });

TEST_P(DataModuleTest, AnEditedLoanTypeIsCheckedAndKeepsItsOtherColumns)
{
    db::Table& t = dm().taLOANTYPE;
    t.Open();
    // An assertion that stops the test: without the row, the edit below would fall on some other
    // record.
    ASSERT_TRUE(t.FindKey({"11"}));
    t.Edit();
    t.FieldByName("RATETYPECODE").SetAsString("Q");
    t.Post();
    EXPECT_EQ(Messages(), QStringList{"Invalid: Invalid Rate Type Code"});
    // Q was refused and V, the replacement, is what reached the database.
    EXPECT_EQ(Stored("SELECT RATETYPECODE FROM LOANTYPE WHERE LOANTYPECODE = '11'").toString(), "V");
    EXPECT_EQ(Stored("SELECT LOANTYPEDESCRIPTION FROM LOANTYPE WHERE LOANTYPECODE = '11'").toString(),
              "Consumer Vehicle Loan");
    // The starting data holds two loan types; still two means that the post updated the row and
    // did not insert one.
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM LOANTYPE").toInt(), 2);
}

// ---- investor activity ----------------------------------------------------

TEST_P(DataModuleTest, InvestorActivityWithAnUnknownCodeIsDiscarded)
{
    db::Table& t = dm().taINVESTORACTIVITY;
    const Values first = {{"INVESTORID", "INV1"}, {"TRANSACTIONDATE", QDate(2005, 3, 1)},
                          {"ACTIVITYCODE", "IN"}, {"LOAN", "L1"}, {"TRANSACTIONAMOUNT", 100.0}};
    // A valid row goes in first, so that the table has a record to fall back to when the next one
    // is thrown away.
    PostNew(t, first);
    EXPECT_TRUE(Messages().isEmpty());

    t.Append();
    t.FieldByName("INVESTORID").SetAsString("INV1");
    t.FieldByName("TRANSACTIONDATE").SetAsDateTime(QDate(2005, 4, 1));
    t.FieldByName("ACTIVITYCODE").SetAsString("ZZ");
    t.FieldByName("LOAN").SetAsString("L1");
    // An unknown activity code has no replacement: the check shows its message and then aborts the
    // post with an exception that callers have to expect.
    EXPECT_THROW(t.Post(), db::EAbort);

    EXPECT_EQ(Messages(), QStringList{"Invalid: Invalid Activity Code"});
    // The aborted row is gone from the component too: it is back in Browse on the March row, and
    // the April row is neither in its records nor in the database.
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("TRANSACTIONDATE").AsDateTime(), QDate(2005, 3, 1));
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM INVESTORACTIVITY").toInt(), 1);
}

// ---- schedule phases ------------------------------------------------------

class ScheduleTest : public DataModuleTest {
protected:
    // Posts a new phase for LOAN; the phase typed in is replaced by the numbering.
    void AddPhase(const char* loan, const QDate& begin, const QDate& end)
    {
        // 77 is deliberately not a number that the tests expect, so a phase that kept the typed
        // value would be noticed.
        Values v = {{"LOAN", loan}, {"PHASE", 77}, {"BEGINDATE", begin},
                    {"PAYMENTAMOUNT$", 250.0}, {"INTERESTRATE", 0.07}};
        // An invalid QDate leaves ENDDATE out altogether, which is how a test posts a phase with
        // no end date.
        if (end.isValid()) v.push_back({"ENDDATE", end});
        PostNew(dm().taSCHEDULE, v);
    }
    QDate EndOf(const char* loan, int phase)
    {
        // Both key parts are needed, as phase numbers start again with each loan.
        return Stored("SELECT ENDDATE FROM SCHEDULE WHERE LOAN = :L AND PHASE = :P", {loan, phase})
            .toDate();
    }
};

TEST_P(ScheduleTest, PhasesAreNumberedFromOnePerLoan)
{
    // Two phases for L1 and one for L2: L1 gets 1 and 2, and L2 starts at 1 again and does not
    // continue with 3.
    AddPhase("L1", QDate(2005, 1, 1), QDate(2005, 6, 30));
    AddPhase("L1", QDate(2005, 7, 1), QDate(2005, 12, 31));
    AddPhase("L2", QDate(2005, 1, 1), QDate(2005, 12, 31));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Stored("SELECT MAX(PHASE) FROM SCHEDULE WHERE LOAN = 'L1'").toInt(), 2);
    EXPECT_EQ(Stored("SELECT PHASE FROM SCHEDULE WHERE LOAN = 'L2'").toInt(), 1);
    EXPECT_EQ(Stored("SELECT PAYMENTAMOUNT$ FROM SCHEDULE WHERE LOAN = 'L2'").toDouble(), 250.0);
    // The numbering closes its query behind it.
    EXPECT_FALSE(dm().dbPHASENUMBER.Active());
}

TEST_P(ScheduleTest, AnEndDateEqualToTheBeginDateIsAccepted)
{
    // The boundary case: only an end before the begin is refused, so a phase of a single day keeps
    // its date and gives no message.
    AddPhase("L1", QDate(2005, 3, 15), QDate(2005, 3, 15));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(EndOf("L1", 1), QDate(2005, 3, 15));
}

TEST_P(ScheduleTest, AnEarlyOrEmptyEndDateBecomesTheDayAfterTheBegin)
{
    // 03/14 lies before the begin of 03/15 and becomes 03/16. The second phase has no end, so its
    // begin of 12/31/2005 gives 01/01/2006, across the turn of the year.
    AddPhase("L1", QDate(2005, 3, 15), QDate(2005, 3, 14));
    AddPhase("L1", QDate(2005, 12, 31), QDate());
    EXPECT_EQ(Messages(), QStringList({"Invalid: Invalid Schedule End Date",
                                       "Invalid: Invalid Schedule End Date"}));
    EXPECT_EQ(EndOf("L1", 1), QDate(2005, 3, 16));
    EXPECT_EQ(EndOf("L1", 2), QDate(2006, 1, 1));
}

TEST_P(ScheduleTest, AnEditedPhaseKeepsItsNumber)
{
    AddPhase("L1", QDate(2005, 1, 1), QDate(2005, 6, 30));
    AddPhase("L1", QDate(2005, 7, 1), QDate(2005, 12, 31));
    db::Table& t = dm().taSCHEDULE;
    // Goes back to the first phase, since the second post left the table on phase 2.
    ASSERT_TRUE(t.FindKey({"L1", 1}));
    t.Edit();
    // 01/01/2004 is before the begin of 01/01/2005, so it is replaced by 01/02/2005. The date
    // check runs on edits as well as on new rows, while the numbering leaves an existing phase
    // alone.
    t.FieldByName("ENDDATE").SetAsDateTime(QDate(2004, 1, 1));
    t.Post();
    EXPECT_EQ(Messages(), QStringList{"Invalid: Invalid Schedule End Date"});
    EXPECT_EQ(EndOf("L1", 1), QDate(2005, 1, 2));
    // Still two rows: had the edit been numbered anew, the first phase would not be found under 1.
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM SCHEDULE").toInt(), 2);
}

// ---- derived dates --------------------------------------------------------

TEST_P(DataModuleTest, APostedLoanGetsItsMaturityPolicyEndAndPrepayDates)
{
    // Maturity is 01/31/2005 plus 1 month, cut to 02/28/2005 because February has no 31st. A
    // policy term of 0 gives the policy date itself, and the prepay date counts 12 months from the
    // note date.
    PostNew(dm().taLOANS, {{"LOAN", "L1"}, {"LASTNAME", "LEE"}, {"NOTEDATE", QDate(2005, 1, 31)},
                           {"MATURITYTERM", 1}, {"POLICYDATE", QDate(2005, 3, 15)},
                           {"POLICYTERM", 0}, {"PREPAYTERM", 12}});
    // No WHERE is needed, as this is the only loan in the fresh database.
    EXPECT_EQ(Stored("SELECT MATURITYDATE FROM LOANS").toDate(), QDate(2005, 2, 28));
    EXPECT_EQ(Stored("SELECT POLICYENDDATE FROM LOANS").toDate(), QDate(2005, 3, 15));
    EXPECT_EQ(Stored("SELECT PREPAYDATE FROM LOANS").toDate(), QDate(2006, 1, 31));

    // An edit derives them again; an empty date counts as 12/30/1899.
    db::Table& t = dm().taLOANS;
    // Works on the loan just posted, which is still the current row.
    t.Edit();
    // 12 months from the note date give 01/31/2006. Counting from the earlier maturity of
    // 02/28/2005 would give 02/28/2006, so this also shows which date is the base.
    t.FieldByName("MATURITYTERM").SetAsInteger(12);
    // With the term still 0, the result is the zero date itself, not an empty field.
    t.FieldByName("POLICYDATE").Clear();
    t.Post();
    EXPECT_EQ(Stored("SELECT MATURITYDATE FROM LOANS").toDate(), QDate(2006, 1, 31));
    EXPECT_EQ(Stored("SELECT POLICYENDDATE FROM LOANS").toDate(), QDate(1899, 12, 30));
}

TEST_P(DataModuleTest, APostedVehicleGetsItsInsuranceExpiry)
{
    // 2004 is a leap year, so one month after 01/31 is 02/29.
    PostNew(dm().taPROPERTY, {{"LOAN", "L1"}, {"PROPERTY", 1}, {"INSURANCEDATE", QDate(2004, 1, 31)},
                              {"INSURANCETERM", 1}});
    EXPECT_EQ(Stored("SELECT INSURANCEEXPIRE FROM PROPERTY").toDate(), QDate(2004, 2, 29));
}

// ---- name and address fields ---------------------------------------------

TEST_P(DataModuleTest, BorrowerNamesJoinTrimmedPartsOrShowTheLastNameAlone)
{
    // The stray blanks around the names are planted on purpose; they show which parts are trimmed
    // before joining.
    Exec("INSERT INTO LOANS (LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME) VALUES (?, ?, ?, ?)",
         {"L1", "ANN  ", "", " LEE"});
    Exec("INSERT INTO LOANS (LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME) VALUES (?, ?, ?, ?)",
         {"L2", "   ", "Q", "MORRIS"});
    Exec("INSERT INTO LOANS (LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME) VALUES (?, ?, ?, ?)",
         {"L3", "JOHN", "Q", "PUBLIC"});

    db::Table& loans = dm().taLOANS;
    loans.Open();
    std::map<QString, QString> customer;
    for (loans.First(); !loans.Eof(); loans.Next())
        customer[loans.FieldByName("LOAN").AsString()] = loans.FieldByName("CUSTOMERNAME").AsString();
    // CUSTOMERNAME joins first and last name with one blank and leaves the initial out, as L3
    // shows. L2's first name is all blanks, so its last name stands alone.
    EXPECT_EQ(customer["L1"], "ANN LEE");
    EXPECT_EQ(customer["L2"], "MORRIS");
    EXPECT_EQ(customer["L3"], "JOHN PUBLIC");

    db::Query& open = dm().quLoans;
    open.Open();
    std::map<QString, QString> borrower;
    // LOAN is trimmed before it serves as the map key, so padding in the query's result cannot
    // make the lookups below miss.
    for (open.First(); !open.Eof(); open.Next())
        borrower[open.FieldByName("LOAN").AsString().trimmed()] = open.FieldByName("BORROWERNAME").AsString();
    // BORROWERNAME puts the initial between two blanks, so an empty initial leaves both: "ANN",
    // blank, nothing, blank, "LEE". This is why it differs from CUSTOMERNAME for the same loan.
    EXPECT_EQ(borrower["L1"], "ANN  LEE");
    EXPECT_EQ(borrower["L2"], "MORRIS");
    EXPECT_EQ(borrower["L3"], "JOHN Q PUBLIC");
}

TEST_P(DataModuleTest, InvestorNameIsTheCompanyAsStoredWhenTheLastNameIsBlank)
{
    Exec("INSERT INTO INVESTORS (INVESTORID, LASTNAME, FIRSTNAME, MIDDLEINITL, COMPANY, CITY, STATE, "
         "ZIPCODE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
         {"I1", "", "", "", "ACME CAPITAL", "DALLAS", "TX", "75201 1234"});
    Exec("INSERT INTO INVESTORS (INVESTORID, LASTNAME, FIRSTNAME, MIDDLEINITL, COMPANY) "
         "VALUES (?, ?, ?, ?, ?)",
         {"I2", "SMITH", "JOHN", "", "SMITH TRUST"});
    db::Table& t = dm().taINVESTORS;
    t.Open();
    ASSERT_TRUE(t.FindKey({"I1"}));
    // The company is taken with its padding: 12 characters of text and 23 blanks make 35. Code
    // that prints or compares the name has to allow for them.
    EXPECT_EQ(t.FieldByName("INVESTORNAME").AsString(), QString("ACME CAPITAL").leftJustified(35));
    EXPECT_EQ(t.FieldByName("LINE3").AsString(), "DALLAS, TX 75201 1234");
    EXPECT_EQ(t.FieldByName("STATENAME").AsString(), "Texas");
    ASSERT_TRUE(t.FindKey({"I2"}));
    // With a last name present the company is ignored, and the empty initial again leaves two
    // blanks.
    EXPECT_EQ(t.FieldByName("INVESTORNAME").AsString(), "JOHN  SMITH");
    // The line is city, comma and blank, state, blank, postal code. With all three empty, the
    // comma and the two blanks remain, so an empty address does not give an empty line.
    EXPECT_EQ(t.FieldByName("LINE3").AsString(), ",  ");
}

TEST_P(DataModuleTest, BrokerNameAndAddressLines)
{
    Exec("INSERT INTO BROKERS (BROKERID, FIRSTNAME, LASTNAME, CITY, STATE, ZIPCODE) "
         "VALUES (?, ?, ?, ?, ?, ?)",
         {"B1", " BOB ", "JONES", "AUSTIN ", "ZZ", "73301"});
    Exec("INSERT INTO BROKERS (BROKERID) VALUES (?)", {"B2"});
    Exec("INSERT INTO BRANCHS (BRANCHCODE, CITY, STATE, ZIPCODE) VALUES (?, ?, ?, ?)",
         {"BR1", "RENO", "NV", "89501"});
    db::Table& brokers = dm().taBROKERS;
    brokers.Open();
    ASSERT_TRUE(brokers.FindKey({"B1"}));
    // The blanks around BOB are removed before joining, so one blank separates the names.
    EXPECT_EQ(brokers.FieldByName("BROKERNAME").AsString(), "BOB JONES");
    // A state missing from STATES has no name, yet the address line reads.
    EXPECT_EQ(brokers.FieldByName("STATENAME").AsString(), "");
    // The line uses the state code itself and needs no match in STATES; the blank after AUSTIN is
    // trimmed before the comma.
    EXPECT_EQ(brokers.FieldByName("LINE3").AsString(), "AUSTIN, ZZ 73301");
    ASSERT_TRUE(brokers.FindKey({"B2"}));
    // A broker without any names shows the joining blank alone, so testing this field for
    // emptiness would not find him.
    EXPECT_EQ(brokers.FieldByName("BROKERNAME").AsString(), " ");

    db::Table& branches = dm().taBRANCHS;
    branches.Open();
    ASSERT_TRUE(branches.FindKey({"BR1"}));
    EXPECT_EQ(branches.FieldByName("LINE3").AsString(), "RENO, NV 89501");
    EXPECT_EQ(branches.FieldByName("STATENAME").AsString(), "Nevada");
}

TEST_P(DataModuleTest, CalculatedFieldsAreCutToTheirWidths)
{
    // Only SQLite lets a column hold more than its width; the rule guards
    // against rows written by other tools.
    if (GetParam() != "sqlite") GTEST_SKIP() << "PostgreSQL enforces the column widths";
    // Thirty characters are enough to pass each limit tested here once two names or an address are
    // joined.
    const QString longName(30, QLatin1Char('N'));
    Exec("INSERT INTO LOANS (LOAN, FIRSTNAME, LASTNAME) VALUES (?, ?, ?)", {"L1", longName, longName});
    Exec("INSERT INTO EMPLOYEES (EMPLOYEEID, CITY, STATE, ZIPCODE) VALUES (?, ?, ?, ?)",
         {"E1", longName, "TX", "75201 1234"});
    dm().taLOANS.Open();
    // The full name would be 30 + 1 + 30 = 61 characters; 36 keep the first name, the blank and
    // five letters of the last.
    EXPECT_EQ(dm().taLOANS.FieldByName("CUSTOMERNAME").AsString(), (longName + " " + longName).left(36));
    dm().quLoans.Open();
    // First name, two blanks and last name make 62 characters, cut to 40.
    EXPECT_EQ(dm().quLoans.FieldByName("BORROWERNAME").AsString().size(), 40);
    dm().taEMPLOYEES.Open();
    ASSERT_TRUE(dm().taEMPLOYEES.FindKey({"E1"}));
    // The city, ", TX" and one blank already fill 35 characters, so nothing of the postal code is
    // left.
    EXPECT_EQ(dm().taEMPLOYEES.FieldByName("LINE3").AsString(), (longName + ", TX 75201 1234").left(35));
}

// ---- lookups ---------------------------------------------------------------

TEST_P(DataModuleTest, LookupFieldsReadTheirTablesAndAreEmptyWithoutAMatch)
{
    // TX has a match in STATES, while amortization code Q has none, so one loan covers both
    // outcomes.
    Exec("INSERT INTO LOANS (LOAN, FIRSTNAME, LASTNAME, STATE, AMORTIZATIONCODE) VALUES (?, ?, ?, ?, ?)",
         {"L1", "ANN", "LEE", "TX", "Q"});
    Exec("INSERT INTO INVESTORLOANS (INVESTORID, LOAN, INVESTMENTAMOUNT) VALUES (?, ?, ?)",
         {"I1", "L1", 500.0});
    Exec("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER) "
         "VALUES (?, ?, ?, ?)",
         {"L1", QDate(2005, 1, 1), "77", 1});
    dm().taLOANS.Open();
    // STATES needs no opening here, as it is among the tables the module opens when it is created.
    EXPECT_EQ(dm().taLOANS.FieldByName("STATENAME").AsString(), "Texas");
    EXPECT_EQ(dm().taLOANS.FieldByName("AMORTIZATIONDESCRIPTION").AsString(), "");
    // A looked-up table that is closed gives nothing.
    EXPECT_EQ(dm().taLOANS.FieldByName("LOANTYPEDESCRIPTION").AsString(), "");

    dm().taINVESTORLOANS.Open();
    // The name comes in the form of CUSTOMERNAME, with one blank, not in the form of the quLoans
    // field of the same name.
    EXPECT_EQ(dm().taINVESTORLOANS.FieldByName("BORROWERNAME").AsString(), "ANN LEE");

    // Opened before DAILY is read, so the empty description below is due to code 77 having no
    // match and not to a closed table.
    dm().taTRANSACTIONS.Open();
    dm().taDAILY.Open();
    EXPECT_EQ(dm().taDAILY.FieldByName("TRANSACTIONDESCRIPTION").AsString(), "");
    // BORROWER gives the last name only, unlike the BORROWERNAME of investor loans.
    EXPECT_EQ(dm().taDAILY.FieldByName("BORROWER").AsString(), "LEE");
}

TEST_P(DataModuleTest, FieldsCarryTheirDisplayFormatsAndMasks)
{
    db::Table& loans = dm().taLOANS;
    loans.Open();
    EXPECT_EQ(loans.FieldByName("NOTEDATE").DisplayFormat, "mm/dd/yyyy");
    // Masks belong to the single field, not to its type: NOTEDATE has one and FIRSTPAYMENTDUEDATE
    // has none, although both are dates.
    EXPECT_EQ(loans.FieldByName("NOTEDATE").EditMask, "!99/99/0000;1;_");
    EXPECT_EQ(loans.FieldByName("FIRSTPAYMENTDUEDATE").EditMask, "");
    EXPECT_EQ(loans.FieldByName("NOTERATE").DisplayFormat, "0.0000");
    EXPECT_EQ(loans.FieldByName("CURRENTPRINCIPALBALANCE$").DisplayFormat, "$###,###,##0.00");
    // The doubled backslash is C++ escaping; the mask itself holds one backslash before the blank.
    EXPECT_EQ(loans.FieldByName("ZIPCODE").EditMask, "00000\\ 9999;1; ");
    EXPECT_EQ(loans.FieldByName("HOMEPHONE").EditMask, "!\\(999\\)000-0000;1;_");
    EXPECT_EQ(loans.FieldByName("EMPLOYERZIPCODE").EditMask, "");
    dm().taGLJE.Open();
    EXPECT_EQ(dm().taGLJE.FieldByName("TRANSACTIONDATE").EditMask, "!99/99/00;1;_");
    // The query has been open since creation. Opening it again shows that its mask, with a
    // two-digit year here, is still there after a reopen.
    dm().dbLOANQUERY.Close();
    dm().dbLOANQUERY.Open();
    EXPECT_EQ(dm().dbLOANQUERY.FieldByName("NOTEDATE").EditMask, "!99/99/00;1;_");
}

TEST_P(DataModuleTest, InvestorBalancesRefuseAYearOrMonthOutOfRangeAtTheField)
{
    // A row written in SQL, as the balance procedure writes, is outside the
    // ranges and still reads.
    Exec("INSERT INTO INVESTORBALANCES (INVESTORID, YEARNUMBER, MONTHNUMBER) VALUES (?, ?, ?)",
         {"INV1", 2025, 0});
    db::Table& balances = dm().taINVESTORBALANCES;
    balances.Open();
    EXPECT_EQ(balances.FieldByName("YEARNUMBER").AsInteger(), 2025);

    // The years run to the current one: a month of it is entered while it runs.
    const int y = QDate::currentDate().year();
    // Built from today's date, so the expected message stays right when the year changes.
    const std::string years = "The allowed range is 1990 to " + std::to_string(y);
    // Takes the values on both sides of each limit: 0 and 13 against 1 and 12 for the month, 1989
    // and next year against 1990 and this year for the year.
    const struct {
        const char* field;
        int value;
        std::string refusal;  // empty: accepted
    } cases[] = {
        {"MONTHNUMBER", 13, "13 is not a valid value for field 'MONTHNUMBER'. The allowed range is 1 to 12"},
        {"MONTHNUMBER", 0, "0 is not a valid value for field 'MONTHNUMBER'. The allowed range is 1 to 12"},
        {"YEARNUMBER", 1989, "1989 is not a valid value for field 'YEARNUMBER'. " + years},
        {"YEARNUMBER", y + 1, std::to_string(y + 1) + " is not a valid value for field 'YEARNUMBER'. " + years},
        {"MONTHNUMBER", 12, ""},
        {"MONTHNUMBER", 1, ""},
        {"YEARNUMBER", 1990, ""},
        {"YEARNUMBER", y, ""},
    };
    // The second pass would fail if the ranges were set once at creation and lost when the table
    // closes.
    for (int pass = 0; pass < 2; ++pass) {  // the ranges come back at every open
        balances.Close();
        balances.Open();
        balances.Append();
        balances.FieldByName("INVESTORID").SetAsString("INV2");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " <- " + std::to_string(c.value));
            db::Field& f = balances.FieldByName(c.field);
            // Kept so that the end of the loop can show that a refused value leaves the field as
            // it was.
            const QVariant before = f.Value();
            // An accepted value has nothing to catch, so it is checked here and the loop moves on.
            if (c.refusal.empty()) {
                EXPECT_NO_THROW(f.SetAsString(QString::number(c.value)));
                EXPECT_EQ(f.AsInteger(), c.value);
                continue;
            }
            try {
                // The refusal comes from setting the field, long before a post. Values are given
                // as text, the way a user types them.
                f.SetAsString(QString::number(c.value));
                ADD_FAILURE() << "no error";
            } catch (const text::EConvertError& e) {
                // The whole message is compared, since it names the value, the field and the
                // allowed range to the user.
                EXPECT_EQ(e.Message().toStdString(), c.refusal);
            }
            EXPECT_EQ(f.Value(), before);
        }
        // Drops the unfinished row, so the second pass can close the table with nothing pending
        // and the last part can append afresh.
        balances.Cancel();
    }
    // Posts a row with limit values, set as integers this time, to show that what the field
    // accepts can also be stored.
    balances.Append();
    balances.FieldByName("INVESTORID").SetAsString("INV2");
    balances.FieldByName("YEARNUMBER").SetAsInteger(1990);
    balances.FieldByName("MONTHNUMBER").SetAsInteger(12);
    balances.Post();
    EXPECT_EQ(Stored("SELECT MONTHNUMBER FROM INVESTORBALANCES WHERE INVESTORID = :ID AND YEARNUMBER = :YEAR",
                     {"INV2", 1990})
                  .toInt(),
              12);
}

TEST_P(DataModuleTest, TransactionDataAmountsCarryTheirRanges)
{
    const struct {
        const char* field;
        double min, max;
    } ranges[] = {
        {"TRANSACTIONNUMBER", 0, 9},
        {"TOTALAMOUNT$", -1e9, 1e9},
        {"PRINCIPAL$", -1e9, 1e9},
        {"INTEREST$", -1e9, 1e9},
        {"LATECHARGE$", -100000, 100000},
    };
    db::Query& data = dm().dbTRANSDATA;
    data.Close();
    data.Open();
    // The limits are whole numbers that a double holds exactly, so comparing them for equality is
    // sound.
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.field);
        db::Field& f = data.FieldByName(r.field);
        // Reads the limits from the field and does not try values against them, so this test
        // covers the settings, not the refusal.
        EXPECT_EQ(f.MinValue, r.min);
        EXPECT_EQ(f.MaxValue, r.max);
    }
}

// ---- queries ---------------------------------------------------------------

TEST_P(DataModuleTest, JournalQueriesInsertAndNumberTransactions)
{
    db::Query& insert = dm().dbTRANSACTIONS;
    // The order is that of the statement's parameters. The first four values, loan, date, code and
    // number, also identify the row and are reused for the selection below.
    const QVariantList row = {"L1", QDate(2005, 6, 1), "01", 1, "EMP1", "C", -250.0, 0.0, 0.0, 0.0,
                              QDate(2005, 6, 1), "CHECK 100"};
    // Checked before binding, so a changed statement stops the test here and not at a parameter
    // that does not exist.
    ASSERT_EQ(insert.ParamCount(), row.size());
    for (int i = 0; i < row.size(); ++i) insert.Params(i).SetValue(row[i]);
    insert.ExecSQL();

    db::Query& number = dm().dbTRANSNUMBER;
    // Open since creation with empty parameters: without closing it first, the new values would
    // not be used by Open.
    number.Close();
    number.Params(0).SetValue("L1");
    number.Params(1).SetValue(QDate(2005, 6, 1));
    number.Params(2).SetValue("01");
    number.Open();
    // The query returns the highest number in use, here the 1 just inserted, not the next free
    // one.
    EXPECT_EQ(number.FieldByName("TRANSACTIONNUMBER").AsInteger(), 1);
    number.Close();

    db::Query& data = dm().dbTRANSDATA;
    data.Close();
    // Binds loan, date, code and number from the inserted row, so exactly that transaction comes
    // back.
    for (int i = 0; i < 4; ++i) data.Params(i).SetValue(row[i]);
    data.Open();
    ASSERT_EQ(data.RecordCount(), 1);
    // The amount keeps its negative sign through insert and selection.
    EXPECT_EQ(data.FieldByName("TOTALAMOUNT$").AsFloat(), -250.0);
}

TEST_P(DataModuleTest, UpdateParametersSetsTheNextNumberOfEveryRow)
{
    // Adds a second row with another number, to show that the update has no condition on the
    // system.
    Exec("INSERT INTO SYSTEMPARAMETERS (SYSTEMID, NEXTNUMBER) VALUES (?, ?)", {"ABC", 5});
    dm().quUpdateParameters.Params(0).SetAsInteger(100007);
    dm().quUpdateParameters.ExecSQL();
    // Both the starting row and ABC now hold 100007. A program that adds rows to this table has to
    // expect them to share one next number.
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM SYSTEMPARAMETERS WHERE NEXTNUMBER = 100007").toInt(), 2);
}

TEST_P(DataModuleTest, LoanQueryReadsOneLoansNoteAndNames)
{
    Exec("INSERT INTO LOANS (LOAN, FIRSTNAME, LASTNAME, NOTEDATE, NOTEAMOUNT$) VALUES (?, ?, ?, ?, ?)",
         {"L1", "ANN", "LEE", QDate(2005, 2, 1), 9000.0});
    db::Query& q = dm().dbLOANQUERY;
    // Needed because creation left the query open with an empty loan number and no rows.
    q.Close();
    q.Params(0).SetValue("L1");
    q.Open();
    EXPECT_EQ(q.FieldByName("LASTNAME").AsString().trimmed(), "LEE");
    EXPECT_EQ(q.FieldByName("NOTEDATE").AsDateTime(), QDate(2005, 2, 1));
    EXPECT_EQ(q.FieldByName("NOTEAMOUNT$").AsFloat(), 9000.0);
}

// ---- stored procedures -------------------------------------------------------

TEST_P(DataModuleTest, StoredProcedureComponentsTakeTheSignaturesInOrder)
{
    struct Expected {
        db::StoredProc* proc;
        int count;
        const char* first;
        const char* last;
    };
    TdmLOANS& m = dm();
    // Checks the count and both ends of each list, which catches a parameter added, dropped or
    // moved at either end. The test after this one compares the lists in full.
    for (const Expected& e : {Expected{&m.spLoanSetup, 111, "LOAN", "OTHERPAYMENTAMOUNT"},
                              Expected{&m.spLoanCoborrower, 30, "LOAN", "COUNTRYCODE"},
                              Expected{&m.spLoanSchedule, 6, "LOAN", "ENDDATE"},
                              Expected{&m.spProcessingLog, 5, "PROCESSINGTYPECODE", "ENDDATE"},
                              Expected{&m.spCompanys, 19, "COMPANYCODE", "ACHORIGINABA"},
                              Expected{&m.spCoupons, 1, "LOAN", "LOAN"}}) {
        // Stops the test on a wrong count, since the last parameter is reached through e.count -
        // 1.
        ASSERT_EQ(e.proc->ParamCount(), e.count) << e.proc->StoredProcName().toStdString();
        EXPECT_EQ(e.proc->Params(0).Name(), e.first);
        EXPECT_EQ(e.proc->Params(e.count - 1).Name(), e.last);
    }
    EXPECT_EQ(m.spLedger.ParamCount(), 0);
    // Counted from zero, so this is the eighteenth parameter; it pins a place in the middle of the
    // longest list and its date type.
    EXPECT_EQ(m.spLoanSetup.Params(17).Name(), "BIRTHDATE");
    EXPECT_EQ(m.spLoanSetup.Params(17).DataType(), db::FieldType::Date);
}

// Each component calls its procedure with the whole list written on the
// server's side, names and kinds in order.
TEST_P(DataModuleTest, EachComponentCallsItsProcedureWithTheServersList)
{
    TdmLOANS& m = dm();
    // Pairs each component with the procedure it has to call. A component left out of this list is
    // not compared, so a new one needs a line here.
    const std::pair<db::StoredProc*, const char*> components[] = {
        {&m.spLoanSetup, "LSETUP"},        {&m.spLoanCoborrower, "LCOBOROW"}, {&m.spLoanProperty, "LPROPERT"},
        {&m.spLoanSchedule, "LSCHEDUL"},   {&m.spInvestorLoans, "ILOANS"},    {&m.spInvestorActivity, "IACT"},
        {&m.spInvestorBalances, "IBAL"},   {&m.spAccounts, "ACCNTADD"},       {&m.spAppraisers, "APPRSADD"},
        {&m.spBranchs, "BRANHADD"},        {&m.spBrokers, "BROKRADD"},        {&m.spCompanys, "COMPYADD"},
        {&m.spCountys, "COUNTADD"},        {&m.spEmployees, "EMPLOADD"},      {&m.spInterestRates, "RATESADD"},
        {&m.spInvestors, "INVESADD"},      {&m.spLoanReps, "LREPSADD"},       {&m.spLoanTypes, "LTYPEADD"},
        {&m.spTransactions, "TRANSADD"},   {&m.spProcessingLog, "LOG"},       {&m.spLedger, "LEDGER"},
        {&m.spCoupons, "COUPON"},
    };
    for (const auto& [proc, procedure] : components) {
        EXPECT_EQ(proc->StoredProcName(), QString::fromLatin1(procedure));
        const auto& params = server::ProcedureSignature(QString::fromLatin1(procedure));
        // Has to stop the test on a difference: the loop below uses one index for both lists and
        // would run past the end of the shorter one.
        ASSERT_EQ(proc->ParamCount(), int(params.size())) << procedure;
        for (int i = 0; i < proc->ParamCount(); ++i) {
            EXPECT_EQ(proc->Params(i).Name(), params[i].name) << procedure;
            // The type matters as much as the name, because a value is bound by position and
            // converted to the type declared there.
            EXPECT_EQ(proc->Params(i).DataType(), params[i].type) << procedure;
        }
    }
}

TEST_P(DataModuleTest, EveryCatalogueProcedureRunsOrFailsAsNotAvailable)
{
    EXPECT_EQ(server::ProcedureCatalogue().size(), 69);
    EXPECT_TRUE(dm().ProcedureAvailable("LSETUP"));
    // Lower case on purpose: the name is found whatever its letter case.
    EXPECT_TRUE(dm().ProcedureAvailable("log"));
    for (const QString& name : server::ProcedureCatalogue()) {
        // Procedures that are available are skipped, not run; the loop tests only how the others
        // fail.
        if (dm().ProcedureAvailable(name)) continue;
        // Uses a component of its own, as the module may have none for a catalogue name.
        db::StoredProc proc(dm().dbLOANS, name);
        try {
            proc.ExecProc();
            ADD_FAILURE() << name.toStdString() << " ran though not available";
        } catch (const db::DatabaseError& e) {
            // The name is part of the expected text, so one procedure's failure cannot pass for
            // another's.
            EXPECT_EQ(e.Message(), "Stored procedure " + name + " is not available");
        }
    }
}

TEST_P(DataModuleTest, TheScheduleProcedureAddsAPhase)
{
    db::StoredProc& sp = dm().spLoanSchedule;
    // Loan, phase, payment, rate, begin and end, in the order of the procedure's parameters. L9
    // has no row in LOANS, so the procedure is shown to work without one.
    const QVariantList args = {"L9", 1, 300.0, 0.08, QDate(2005, 1, 1), QDate(2005, 12, 31)};
    for (int i = 0; i < args.size(); ++i) sp.Params(i).SetValue(args[i]);
    sp.ExecProc();
    EXPECT_EQ(Stored("SELECT PAYMENTAMOUNT$ FROM SCHEDULE WHERE LOAN = 'L9'").toDouble(), 300.0);
}

// The module carries a table component for every table of the schema and
// none other, and finds each by its name.
TEST_P(DataModuleTest, EverySchemaTableHasItsComponent)
{
    for (const db::TableDef& table : server::LoanCatalog().tables) {
        db::Table* component = dm().TableByName(table.name);
        // Stops the test before the null pointer would be used on the next line.
        ASSERT_NE(component, nullptr) << table.name.toStdString();
        // Both sides are put in upper case, so only a different name fails, not a different
        // spelling of it.
        EXPECT_EQ(component->TableName().toUpper(), table.name.toUpper());
    }
    // The loop shows that no table lacks a component; equal counts then show that there are no
    // components beyond those.
    EXPECT_EQ(dm().TableCount(), int(server::LoanCatalog().tables.size()));
}

// Also covers the tests of this suite defined further down, because GoogleTest joins suites and
// parameters when the program starts.
LOANS_INSTANTIATE_ON_BOTH_DATABASES(DataModuleTest);
// ScheduleTest inherits the fixture of DataModuleTest but is a suite of its own, so without this
// line its tests would not run.
LOANS_INSTANTIATE_ON_BOTH_DATABASES(ScheduleTest);

// ---- the connection ------------------------------------------------------------

TEST_P(DataModuleTest, ClosingTheConnectionTerminatesTheProgramOnce)
{
    // The zero first shows that the later count comes from Close and not from opening the module.
    EXPECT_EQ(Terminations(), 0);
    dm().dbLOANS.Close();
    EXPECT_EQ(Terminations(), 1);
}

TEST_P(DataModuleTest, FreeingTheModuleDoesNotTerminateAgain)
{
    // Destroying the module also ends its connection, but this must not call terminate. The
    // counter belongs to the fixture, so it can still be read once the module is gone.
    FreeModule();
    EXPECT_EQ(Terminations(), 0);
}

TEST(DataModuleConnection, AFailedConnectionLeavesTheConstructorWithTheEnginesError)
{
    // One counter serves the three failures below and is checked at the end: a constructor that
    // throws must leave the decision to its caller and not call terminate.
    int terminations = 0;
    db::ConnectionSettings missingFolder;
    missingFolder.driver = "sqlite";
    missingFolder.file = "/nonexistent-folder/for/LOANS.db";
    EXPECT_THROW(TdmLOANS(missingFolder, [&] { ++terminations; }), db::DatabaseError);

    // A database that holds no loan tables fails when the code tables open.
    QTemporaryDir folder;
    // Unlike the path above, this folder exists, so it is the missing tables and not the path that
    // makes the constructor fail.
    db::ConnectionSettings empty;
    empty.driver = "sqlite";
    empty.file = folder.filePath("EMPTY.db");
    EXPECT_THROW(TdmLOANS(empty, [&] { ++terminations; }), db::DatabaseError);

    db::ConnectionSettings serverDown;
    serverDown.driver = "postgres";
    serverDown.host = "127.0.0.1";
    // Port 1 on the local machine normally has no listener, so the attempt fails without any
    // outside server.
    serverDown.port = 1;
    serverDown.name = "loans";
    serverDown.password = "not-used";
    try {
        TdmLOANS module(serverDown, [&] { ++terminations; });
        ADD_FAILURE() << "connected to a server that is not there";
    } catch (const db::DatabaseError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
        // A driver's error text may repeat the connection settings, so the message is searched for
        // the password given above.
        EXPECT_FALSE(e.Message().contains("not-used")) << "the password is never shown";
    }
    EXPECT_EQ(terminations, 0);
}

TEST(DataModuleConnection, WithoutAnAliasTheConstructorFailsBeforeAnyWindow)
{
    QTemporaryDir home;
    // Set before the constructor runs, and pointing at an empty folder, so that no alias can be
    // found there.
    qputenv("LOANS_HOME", home.path().toUtf8());
    // The constructor without arguments gets no settings from the test and has to report the lack
    // of them as a database error.
    EXPECT_THROW(TdmLOANS(), db::DatabaseError);
}

} // namespace
