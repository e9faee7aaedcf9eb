// LEDGER works out again only the loans whose journal or note amount changed,
// and what it leaves is what a run over every loan gives.
#include "EngineTest.h"

#include "server/LoanSchema.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QMap>
#include <cmath>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

// A journal row by its key: loan, date, code, number.
using LedgerRowKey = QString;

class LedgerStateTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        for (const auto& [loan, note] : {std::pair{"1001", 10000.0}, std::pair{"1002", 6000.0}, std::pair{"1003", 2500.0}}) {
            testsupport::LoanArgs args;
            args.loan = QString::fromLatin1(loan);
            args.noteAmount = note;
            Loans().AddLoan(args);
            // Beside the new-loan row, two applied payments and a pending
            // one; the balances as the daily run leaves them, not yet LEDGER's.
            AddRow(args.loan, QDate(2024, 2, 15), "01", 2, -300, 0.0);
            AddRow(args.loan, QDate(2024, 3, 15), "01", 3, -300, 0.0);
            AddRow(args.loan, QDate(2024, 4, 15), "01", 4, -300, QVariant());
        }
        Exec("UPDATE DAILY SET BALANCE = 0 WHERE TRANSACTIONCODE = '00'");
    }

    void AddRow(const QString& loan, const QDate& date, const char* code, int number, double principal,
                const QVariant& balance)
    {
        Db().ExecSQL(QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                                    "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, BALANCE) "
                                    "VALUES (:L, :D, :C, :N, 'C', :T, :P, :B)"),
                     {loan, date, QString::fromLatin1(code), number, principal, principal, balance});
    }

    // Every journal row's BALANCE as stored.
    QMap<LedgerRowKey, QVariant> Balances()
    {
        QMap<LedgerRowKey, QVariant> rows;
        db::Query q(Db());
        q.SetSQL(QStringLiteral("SELECT LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, BALANCE FROM DAILY"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            rows.insert(Key(q), q.FieldByName(QStringLiteral("BALANCE")).IsNull()
                                    ? QVariant()
                                    : QVariant(q.FieldByName(QStringLiteral("BALANCE")).AsFloat()));
        return rows;
    }

    // What a run over every loan writes, worked out here from the rows: per
    // loan with a record, the applied rows in date, code, number order carry
    // the note amount less the applied "00" rows plus the principal so far,
    // a payoff 0; pending rows and rows of loans without a record keep what
    // they hold.
    QMap<LedgerRowKey, QVariant> Expected()
    {
        QMap<LedgerRowKey, QVariant> rows = Balances();
        db::Query q(Db());
        q.SetSQL(QStringLiteral("SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER, "
                                "d.PRINCIPAL$, l.NOTEAMOUNT$, "
                                "(SELECT SUM(z.PRINCIPAL$) FROM DAILY z WHERE z.LOAN = d.LOAN "
                                "AND z.TRANSACTIONCODE = '00' AND z.BALANCE IS NOT NULL) AS S00 "
                                "FROM DAILY d JOIN LOANS l ON l.LOAN = d.LOAN WHERE d.BALANCE IS NOT NULL "
                                "ORDER BY d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER"));
        q.Open();
        QString loan;
        double running = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName(QStringLiteral("LOAN")).AsString() != loan) {
                loan = q.FieldByName(QStringLiteral("LOAN")).AsString();
                running = q.FieldByName(QStringLiteral("NOTEAMOUNT$")).AsFloat() - q.FieldByName(QStringLiteral("S00")).AsFloat();
            }
            running += q.FieldByName(QStringLiteral("PRINCIPAL$")).AsFloat();
            rows[Key(q)] = q.FieldByName(QStringLiteral("TRANSACTIONCODE")).AsString() == QLatin1String("99") ? 0.0 : running;
        }
        return rows;
    }

    static LedgerRowKey Key(db::Query& q)
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(q.FieldByName(QStringLiteral("LOAN")).AsString(),
                 q.FieldByName(QStringLiteral("TRANSACTIONDATE")).AsDateTime().toString(Qt::ISODate),
                 q.FieldByName(QStringLiteral("TRANSACTIONCODE")).AsString())
            .arg(q.FieldByName(QStringLiteral("TRANSACTIONNUMBER")).AsInteger());
    }

    // The rows whose balance is not what a run over every loan gives, one a line.
    std::string Wrong()
    {
        const QMap<LedgerRowKey, QVariant> stored = Balances();
        const QMap<LedgerRowKey, QVariant> expected = Expected();
        QStringList wrong;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QVariant s = stored.value(it.key());
            if (s.isNull() != it.value().isNull() || (!s.isNull() && std::abs(s.toDouble() - it.value().toDouble()) > 1e-9))
                wrong << QStringLiteral("%1: %2 instead of %3").arg(it.key(), s.toString(), it.value().toString());
        }
        return wrong.join(QLatin1Char('\n')).toStdString();
    }

    int Logged(const QString& loan)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM LEDGERCHANGES WHERE LOAN = :L"), {loan}).toInt();
    }

    void Exec(const QString& sql, const QVariantList& params = {}) { Db().ExecSQL(sql, params); }

    // A database made before the log: no log, no triggers.
    void ForgetLedgerState()
    {
        for (const char* table : {"DAILY", "LOANS"})
            for (const char* event : {"INSERT", "DELETE", "UPDATE"})
                Exec(Driver() == QLatin1String("postgres")
                         ? QStringLiteral("DROP TRIGGER LEDGER_%1_%2 ON %1").arg(QLatin1String(table), QLatin1String(event))
                         : QStringLiteral("DROP TRIGGER LEDGER_%1_%2").arg(QLatin1String(table), QLatin1String(event)));
        Exec(Driver() == QLatin1String("postgres") ? QStringLiteral("DROP TRIGGER LEDGER_DAILY_BALANCE ON DAILY")
                                                   : QStringLiteral("DROP TRIGGER LEDGER_DAILY_BALANCE"));
        Exec(QStringLiteral("DROP TABLE LEDGERCHANGES"));
    }
};

const QDate kLedgerFeb15(2024, 2, 15);
const QDate kLedgerMar15(2024, 3, 15);
const QDate kLedgerApr15(2024, 4, 15);

// One change after another, each followed by LEDGER: every loan, the
// changed one and the others, holds what a run over every loan gives, and
// the log is empty again.
TEST_P(LedgerStateTest, EachChangeOfAJournalGivesWhatARunOverEveryLoanGives)
{
    Run("LEDGER");
    ASSERT_EQ(Wrong(), "");
    EXPECT_EQ(Count("LEDGERCHANGES"), 0);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;  // the stored balances no longer hold before LEDGER runs
    } const cases[] = {
        {"an applied row added before the others",
         [&] { AddRow("1001", QDate(2024, 2, 1), "93", 1, 500, 0.0); }, true},
        {"a pending row added", [&] { AddRow("1001", QDate(2024, 5, 15), "01", 5, -300, QVariant()); }, false},
        {"a pending row's principal changed",
         [&] { Exec("UPDATE DAILY SET PRINCIPAL$ = -280 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {QDate(2024, 5, 15)}); },
         false},
        {"a pending row deleted",
         [&] { Exec("DELETE FROM DAILY WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {QDate(2024, 5, 15)}); }, false},
        {"a row's principal changed",
         [&] { Exec("UPDATE DAILY SET PRINCIPAL$ = -450 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15}); },
         true},
        {"a row moved to an earlier date",
         [&] { Exec("UPDATE DAILY SET TRANSACTIONDATE = :N WHERE LOAN = '1001' AND TRANSACTIONDATE = :D",
                    {QDate(2024, 1, 31), kLedgerMar15}); },
         true},
        {"a row's code changed to a payoff",
         [&] { Exec("UPDATE DAILY SET TRANSACTIONCODE = '99' WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15}); },
         true},
        {"a row's number changed among rows of one day and code",
         [&] {
             AddRow("1002", kLedgerFeb15, "01", 7, -100, 0.0);
             Run("LEDGER");
             Exec("UPDATE DAILY SET TRANSACTIONNUMBER = 1 WHERE LOAN = '1002' AND TRANSACTIONNUMBER = 7");
         },
         true},
        {"a pending row applied",
         [&] { Exec("UPDATE DAILY SET BALANCE = 0 WHERE LOAN = '1002' AND TRANSACTIONDATE = :D", {kLedgerApr15}); }, true},
        {"an applied row made pending again",
         [&] { Exec("UPDATE DAILY SET BALANCE = NULL WHERE LOAN = '1002' AND TRANSACTIONDATE = :D", {kLedgerFeb15}); },
         true},
        {"a balance written over by hand",
         [&] { Exec("UPDATE DAILY SET BALANCE = 1 WHERE LOAN = '1003' AND TRANSACTIONDATE = :D", {kLedgerMar15}); }, true},
        {"the new-loan row's principal changed",
         [&] { Exec("UPDATE DAILY SET PRINCIPAL$ = 2000 WHERE LOAN = '1003' AND TRANSACTIONCODE = '00'"); },
         false},  // it stands for the note amount, whatever it holds
        {"a row deleted",
         [&] { Exec("DELETE FROM DAILY WHERE LOAN = '1003' AND TRANSACTIONDATE = :D", {kLedgerFeb15}); }, true},
        {"a row moved to another loan",
         [&] {
             Exec("UPDATE DAILY SET LOAN = '1002', TRANSACTIONNUMBER = 8 WHERE LOAN = '1003' AND TRANSACTIONDATE = :D",
                  {kLedgerMar15});
         },
         true},
        {"the note amount changed", [&] { SetLoan("NOTEAMOUNT$", 12000.0, "1001"); }, true},
        {"the loan record removed", [&] { Exec("DELETE FROM LOANS WHERE LOAN = '1003'"); }, false},
        {"the loan record added again with another note amount",
         [&] {
             Exec("INSERT INTO LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME, NOTEAMOUNT$) "
                  "VALUES ('1003', '123-45-6789', 'LEE', 'ANN', 3000)");
         },
         true},
        {"a loan renumbered and its journal with it",
         [&] {
             Exec("UPDATE LOANS SET LOAN = '1009' WHERE LOAN = '1002'");
             Exec("UPDATE LOANS SET NOTEAMOUNT$ = 7000 WHERE LOAN = '1009'");
             Exec("UPDATE DAILY SET LOAN = '1009' WHERE LOAN = '1002'");
         },
         true},
        {"a new loan with its journal",
         [&] {
             testsupport::LoanArgs args;
             args.loan = QStringLiteral("1004");
             Loans().AddLoan(args);
             AddRow("1004", kLedgerFeb15, "01", 1, -50, 0.0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        if (c.moves) {
            EXPECT_NE(Wrong(), "") << "the change moves the figures";
        }
        Run("LEDGER");
        EXPECT_EQ(Wrong(), "");
        EXPECT_EQ(Count("LEDGERCHANGES"), 0) << "LEDGER's own writes log nothing";
    }
}

// A change logs its loan alone, and LEDGER leaves a loan the log does not
// name as it stands: the loans not changed cost nothing.
TEST_P(LedgerStateTest, OnlyTheChangedLoansAreWorkedOut)
{
    Run("LEDGER");
    Exec("UPDATE DAILY SET PRINCIPAL$ = -450 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    EXPECT_GT(Logged("1001"), 0);
    EXPECT_EQ(Count("LEDGERCHANGES"), Logged("1001"));

    // Writes that leave LEDGER's figures as they are log nothing.
    Exec("UPDATE DAILY SET INTEREST$ = 5, REFERENCE = 'X', BALANCE = BALANCE WHERE LOAN = '1002'");
    Exec("UPDATE LOANS SET CURRENTPRINCIPALBALANCE$ = 1, NOTEAMOUNT$ = NOTEAMOUNT$ WHERE LOAN = '1002'");
    // Nor do pending rows, which LEDGER does not read: one added, one's
    // parts worked out and moved to another number, one deleted.
    AddRow("1002", QDate(2024, 5, 15), "01", 5, -300, QVariant());
    Exec("UPDATE DAILY SET PRINCIPAL$ = -250, TRANSACTIONNUMBER = 6 WHERE LOAN = '1002' AND TRANSACTIONDATE = :D",
         {QDate(2024, 5, 15)});
    Exec("DELETE FROM DAILY WHERE LOAN = '1002' AND TRANSACTIONDATE = :D", {kLedgerApr15});
    EXPECT_EQ(Logged("1002"), 0);

    // A wrong balance on 1002 that the log does not know of stays.
    Exec("UPDATE DAILY SET BALANCE = 1 WHERE LOAN = '1002' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    Exec("DELETE FROM LEDGERCHANGES WHERE LOAN = '1002'");
    Run("LEDGER");
    EXPECT_NEAR(Daily("BALANCE", kLedgerFeb15, "01", 2, "1002").toDouble(), 1.0, 1e-9);
    EXPECT_NEAR(Daily("BALANCE", kLedgerFeb15, "01", 2, "1001").toDouble(), 10000.0 - 450.0, 1e-9);

    // Unchanged journal: LEDGER writes no journal row at all.
    if (Driver() == QLatin1String("postgres")) {
        Exec("CREATE FUNCTION LEDGERTEST_REFUSE() RETURNS trigger LANGUAGE plpgsql AS "
             "$body$ BEGIN RAISE EXCEPTION 'journal locked'; END $body$");
        Exec("CREATE TRIGGER LEDGERTEST_REFUSE BEFORE UPDATE ON DAILY FOR EACH ROW EXECUTE FUNCTION LEDGERTEST_REFUSE()");
    } else {
        Exec("CREATE TRIGGER LEDGERTEST_REFUSE BEFORE UPDATE ON DAILY BEGIN SELECT RAISE(ABORT, 'journal locked'); END");
    }
    EXPECT_ANY_THROW(Exec("UPDATE DAILY SET BALANCE = 2"));
    EXPECT_NO_THROW(Run("LEDGER"));
}

// The log lives in the database: a LEDGER rolled back with its transaction
// leaves the changed loan to the next one.
TEST_P(LedgerStateTest, ARolledBackLedgerLeavesTheChangeLogged)
{
    Run("LEDGER");
    Exec("UPDATE DAILY SET PRINCIPAL$ = -450 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    const std::string before = Wrong();
    ASSERT_NE(before, "");
    Db().StartTransaction();
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
    Db().Rollback();
    EXPECT_EQ(Wrong(), before);
    EXPECT_GT(Logged("1001"), 0);
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");

    // A change rolled back leaves nothing to do, and nothing wrong.
    Db().StartTransaction();
    Exec("DELETE FROM DAILY WHERE LOAN = '1002'");
    Db().Rollback();
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
}

// A loan changed again before LEDGER claims it is logged once (SQLite, where
// no other desk's LEDGER can claim it before the change commits), so the log
// holds a row per loan, not per change; once claimed, a change logs it anew.
TEST_P(LedgerStateTest, ALoanChangedAgainBeforeLedgerIsLoggedOnce)
{
    if (Driver() == QLatin1String("postgres")) GTEST_SKIP() << "each change is logged on PostgreSQL";
    Run("LEDGER");
    Exec("UPDATE DAILY SET PRINCIPAL$ = -450 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    Exec("UPDATE DAILY SET BALANCE = 1 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerMar15});
    Exec("UPDATE DAILY SET LOAN = '1002', TRANSACTIONNUMBER = 8 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D",
         {kLedgerMar15});
    EXPECT_EQ(Logged("1001"), 1);
    EXPECT_EQ(Logged("1002"), 1) << "the loan a row moved to";
    EXPECT_EQ(Count("LEDGERCHANGES"), 2);

    // Changes after a LEDGER in the same transaction are the next one's.
    Db().StartTransaction();
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
    Exec("UPDATE DAILY SET PRINCIPAL$ = -470 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    Exec("UPDATE DAILY SET PRINCIPAL$ = -480 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    Db().Commit();
    EXPECT_EQ(Logged("1001"), 1);
    ASSERT_NE(Wrong(), "");
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
    EXPECT_EQ(Count("LEDGERCHANGES"), 0);
}

// The rows a journal step applies are logged for LEDGER (on PostgreSQL by
// their loans at once, the row trigger left out meanwhile); a change after
// the step in its transaction is logged as before, also after a step that
// failed.
TEST_P(LedgerStateTest, TheRowsAStepAppliesAreLoggedAndLaterChangesToo)
{
    Run("LEDGER");
    Db().StartTransaction();
    RunStep("DAY01", QDate(2024, 4, 16));
    ASSERT_NE(Daily("BALANCE", kLedgerApr15, "01", 4, "1001"), QVariant()) << "the pending payment applied";
    EXPECT_GT(Logged("1001"), 0);
    EXPECT_GT(Logged("1003"), 0);
    Exec("UPDATE DAILY SET PRINCIPAL$ = -450 WHERE LOAN = '1002' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    EXPECT_GT(Logged("1002"), 0);
    Db().Commit();
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
    EXPECT_EQ(Count("LEDGERCHANGES"), 0);

    // A step whose balances fail to be written leaves the trigger on.
    AddRow("1001", QDate(2024, 4, 20), "01", 5, -300, QVariant());
    const bool postgres = Driver() == QLatin1String("postgres");
    if (postgres) {
        Exec("CREATE FUNCTION LEDGERTEST_REFUSE() RETURNS trigger LANGUAGE plpgsql AS "
             "$body$ BEGIN IF NEW.BALANCE IS NOT NULL AND OLD.BALANCE IS NULL THEN RAISE EXCEPTION 'refused'; END IF; "
             "RETURN NEW; END $body$");
        Exec("CREATE TRIGGER LEDGERTEST_REFUSE BEFORE UPDATE ON DAILY FOR EACH ROW EXECUTE FUNCTION LEDGERTEST_REFUSE()");
    } else {
        Exec("CREATE TRIGGER LEDGERTEST_REFUSE BEFORE UPDATE OF BALANCE ON DAILY FOR EACH ROW "
             "WHEN NEW.BALANCE IS NOT NULL AND OLD.BALANCE IS NULL BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    Db().StartTransaction();
    EXPECT_ANY_THROW(RunStep("DAY01", QDate(2024, 4, 21)));
    Exec("UPDATE DAILY SET PRINCIPAL$ = -440 WHERE LOAN = '1003' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    EXPECT_GT(Logged("1003"), 0);
    Db().Rollback();
    Exec(postgres ? "DROP TRIGGER LEDGERTEST_REFUSE ON DAILY" : "DROP TRIGGER LEDGERTEST_REFUSE");
}

// A database made before the log: the first LEDGER works out every loan and
// makes the log, which then follows the changes.
TEST_P(LedgerStateTest, ADatabaseWithoutTheLogIsWorkedOutWhole)
{
    Run("LEDGER");
    ForgetLedgerState();
    Exec("UPDATE DAILY SET BALANCE = 0 WHERE BALANCE IS NOT NULL");
    ASSERT_NE(Wrong(), "");
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
    EXPECT_EQ(Count("LEDGERCHANGES"), 0);

    AddRow("1002", QDate(2024, 2, 1), "93", 1, 500, 0.0);
    EXPECT_GT(Logged("1002"), 0);
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");

    // The daily run makes the log as well on such a database.
    ForgetLedgerState();
    RunStep("DAYREV", QDate(2024, 4, 16));
    EXPECT_EQ(Count("LEDGERCHANGES"), 1) << "the row that stands for every loan";
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
}

// A PostgreSQL database made with the earlier test of LEDGER's own writes
// (one OR, which scanned every claimed row for each balance written) gets
// the current one at its next LEDGER, and LEDGER still leaves the right
// balances and an empty log.
TEST_P(LedgerStateTest, AnOlderTestOfLedgersOwnWritesIsReplaced)
{
    if (Driver() != QLatin1String("postgres")) GTEST_SKIP() << "the test lives in a trigger function on PostgreSQL";
    const QString older = QStringLiteral("EXISTS (SELECT 1 FROM LEDGERCHANGES c WHERE c.CLAIMED = 1 AND "
                                         "(c.LOAN = NEW.LOAN OR c.LOAN IS NULL))");
    Exec(QStringLiteral("CREATE OR REPLACE FUNCTION LEDGER_LOG_BALANCE() RETURNS trigger LANGUAGE plpgsql AS $body$ "
                        "BEGIN IF NOT %1 THEN INSERT INTO LEDGERCHANGES (LOAN, CLAIMED) VALUES (NEW.LOAN, 0); END IF; "
                        "RETURN NULL; END $body$")
             .arg(older));
    const auto body = [&] {
        return Scalar(QStringLiteral("SELECT prosrc FROM pg_proc WHERE proname = 'ledger_log_balance' "
                                     "AND pronamespace = to_regnamespace(current_schema())"))
            .toString();
    };
    ASSERT_TRUE(body().contains(older));

    Run("LEDGER");
    EXPECT_FALSE(body().contains(QStringLiteral("OR c.LOAN IS NULL")));
    EXPECT_TRUE(body().contains(QStringLiteral("c.LOAN = NEW.LOAN)")));
    EXPECT_EQ(Wrong(), "");
    EXPECT_EQ(Count("LEDGERCHANGES"), 0);
    Exec("UPDATE DAILY SET PRINCIPAL$ = -450 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
    EXPECT_NEAR(Daily("BALANCE", kLedgerFeb15, "01", 2, "1001").toDouble(), 10000.0 - 450.0, 1e-9);
}

// Two desks: a posting not yet committed when another desk's LEDGER runs is
// left to the next LEDGER, which finds it logged. (SQLite lets one desk
// write at a time, so the interleaving exists on PostgreSQL only.)
TEST_P(LedgerStateTest, APostingCommittedDuringAnotherDesksLedgerIsLeftForTheNext)
{
    if (Driver() != QLatin1String("postgres")) GTEST_SKIP() << "one writer at a time on SQLite";
    Run("LEDGER");
    // 1001 is to be worked out again when the other desk posts to it.
    Exec("UPDATE DAILY SET PRINCIPAL$ = -450 WHERE LOAN = '1001' AND TRANSACTIONDATE = :D", {kLedgerFeb15});
    db::Database other(QStringLiteral("ledger-state-other-desk"));
    other.SetSettings(Loans().Settings());
    other.SetCatalog(&server::LoanCatalog());
    other.Open();
    other.StartTransaction();
    other.ExecSQL(QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                                 "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, BALANCE) "
                                 "VALUES ('1001', :D, '93', 9, 'J', 500, 500, 0)"),
                  {QDate(2024, 2, 1)});
    Run("LEDGER");
    other.Commit();
    other.Close();
    ASSERT_NE(Wrong(), "");
    Run("LEDGER");
    EXPECT_EQ(Wrong(), "");
}

} // namespace

LOANS_INSTANTIATE_ON_BOTH_DATABASES(LedgerStateTest);

} // namespace enginetest
