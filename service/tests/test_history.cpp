// "Loan History" on the Processing menu, driven as a user drives it: the
// command from the menu, the form's boxes filled and OK pressed, the pickers
// and message boxes answered; then the calls the replay made (through a
// recording registry in front of the real procedures) and the rows left.
#include "FormScript.h"
#include "service/MENU.h"
#include "service/transactions/REPRO.h"

#include "testsupport/FreshLoanDatabase.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/Application.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/text/Dates.h"
#include "server/RecordProcedures.h"
#include "shared/tests/RecordingProcedures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QString HistoryDay(const QDate& date) { return text::DateToStr(date); }

class LoanHistory : public ::testing::Test, protected FormScript {
protected:
    void SetUp() override {
        server::RegisterAllProcedures(real);
        fresh.dm->dbLOANS.SetProcedures(&rec.Registry());
        app.InstallationFolder = fresh.folder.path();
        vars.CurrentSecurityCode = "4";
        vars.InterestDayBasis = 360;
        menu = std::make_unique<TfmMENU>(app, *fresh.dm, vars, help);
    }
    void TearDown() override {
        EXPECT_TRUE(script.empty()) << "forms the test expected were not shown";
        EXPECT_FALSE(fresh.dm->dbLOANS.InTransaction());
    }
    // A loan of 10000.00 at 12 %, 332.14 due monthly from a month after its note date.
    void AddLoan(const QString& loan, const QDate& note, const QString& ssn = "123-45-6789",
                 const QString& last = "SMITH") {
        const QDate due = note.addMonths(1);
        fresh.dm->dbLOANS.ExecSQL(
            "insert into LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME, MIDDLEINITL, NOTEAMOUNT$, NOTERATE, "
            "NOTEDATE, PAYMENTAMOUNT$, PAYMENTFREQUENCYCODE, PAYMENTDAY, CURRENTDUEDATE, FIRSTPAYMENTDUEDATE, "
            "FIRSTPAYMENTAMOUNT, GRACEDAYS, LATECHARGE, LATECHARGETYPECODE, CURRENTPRINCIPALBALANCE$, "
            "CURRENTINTERESTRATE) values (?, ?, ?, 'ANN', 'Q', 10000, 12, ?, 332.14, 'M', ?, ?, ?, 332.14, 10, 5, "
            "'P', 10000, 12)",
            {loan, ssn, last, note, note.day(), due, due});
    }
    // The form's step: BOX filled with TEXT and OK pressed.
    void Enter(const char* box, const QString& text) {
        Then("fmREPRO", [=](forms::Form& f) {
            Type(f, box, text);
            Press(f, "OKBtn");
        });
    }
    // The command on TODAY, with the steps queued.
    void RunOn(const QDate& today) {
        app.Clock.Set(today);
        EXPECT_TRUE(menu->RunCommand("Loanhistory1"));
    }
    void Replay(const QDate& today, const char* box, const QString& text) {
        Enter(box, text);
        RunOn(today);
    }
    QStringList Refusals() const {
        QStringList texts;
        for (const auto& box : boxes.Messages())
            if (box.caption == "Invalid") texts << box.text;
        return texts;
    }
    QStringList Errors() const {
        QStringList texts;
        for (const auto& box : boxes.Messages())
            if (box.caption == app.Title) texts << box.text;
        return texts;
    }
    // The calls of one pass for DAY, as the replay makes them.
    static QStringList Pass(const QString& loan, const QDate& day, int noteDay, int basis) {
        const QString a = QStringLiteral("(\"%1\", %2)").arg(loan, HistoryDay(day));
        QStringList calls;
        for (const char* step : {"REP11", "REP13", "REPTRANS", "REP01", "REP05", "REP21", "REPALL", "REPDUE",
                                 "REPRATES"})
            calls << QString::fromLatin1(step) + a;
        calls << QStringLiteral("REPPAY(\"%1\", %2, %3)").arg(loan, HistoryDay(day)).arg(noteDay);
        for (const char* step : {"REP99", "REPOFF", "REPLATE", "REP10"}) calls << QString::fromLatin1(step) + a;
        calls << QStringLiteral("REPINTER(\"%1\", %2, %3)").arg(loan, HistoryDay(day)).arg(basis);
        return calls;
    }
    // What the replay wrote or might have: the loan, its journal and ledger, the log.
    QString Snapshot() {
        QString text;
        for (const char* sql : {"select * from LOANS order by LOAN",
                                "select * from DAILY order by LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER",
                                "select * from GLJE order by TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, "
                                "TRANSACTIONNUMBER",
                                "select * from MONTHLY order by LOAN, MONTHNUMBER",
                                "select * from PROCESSINGLOG order by PROCESSINGTYPECODE, PROCESSINGDATE"}) {
            db::Query q(fresh.dm->dbLOANS);
            q.SetSQL(sql);
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                for (int i = 0; i < q.FieldCount(); ++i) text += q.Fields(i).AsString() + '|';
                text += '\n';
            }
        }
        return text;
    }

    FreshLoanDatabase fresh;
    db::ProcedureRegistry real;
    RecordingProcedures rec{&real};
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
};

// The form as the user sees it, and the level-1 refusal of the command.
TEST_F(LoanHistory, TheFormAndItsGate) {
    app.Clock.Set(QDate(2024, 3, 20));
    Then("fmREPRO", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Process Loan History");
        EXPECT_EQ(forms::Find<forms::Label>(f, "laHeading")->Caption(), "Loan Search Options:      (enter only one)");
        EXPECT_EQ(forms::Find<forms::Label>(f, "laLoan")->Caption(), "Loan Number:");
        EXPECT_EQ(forms::Find<forms::Label>(f, "laSocialSecurity")->Caption(), "SSN:");
        EXPECT_EQ(forms::Find<forms::Label>(f, "laLastName")->Caption(), "Borrower Last Name:");
        EXPECT_EQ(forms::Find<forms::Label>(f, "laSocialSecurityHint")->Caption(), "exclude dashes");
        EXPECT_EQ(forms::Find<forms::Label>(f, "laLastNameHint")->Caption(), "enter partial name for list");
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deLoan")->MaxLength(), 10);
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deSocialSecurity")->MaxLength(), 12);
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deLastName")->MaxLength(), 20);
        EXPECT_EQ(forms::Find<forms::Button>(f, "OKBtn")->text(), "OK");
        EXPECT_EQ(forms::Find<forms::Button>(f, "CancelBtn")->text(), "Cancel");
        Press(f, "CancelBtn");
    });
    EXPECT_TRUE(menu->RunCommand("Loanhistory1"));
    EXPECT_TRUE(rec.Calls().isEmpty());

    vars.CurrentSecurityCode = "1";
    EXPECT_FALSE(menu->RunCommand("Loanhistory1"));
    EXPECT_TRUE(rec.Calls().isEmpty());
}

// A note date ten days back: REPRO, the log record, ten passes for the note
// date through yesterday, the ledger with today. REPPAY takes the note's day
// in every pass, REPINTER the login's interest basis.
TEST_F(LoanHistory, TenDaysBackGiveTenPassesInOrder) {
    const QDate today(2024, 3, 20), note(2024, 3, 10);
    AddLoan("1001", note);
    Replay(today, "deLoan", "1001");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join("; ").toStdString();
    QStringList expected = {"REPRO(\"1001\")",
                            QStringLiteral("LOG(\"H\", %1, \"1001\", %2, %3)").arg(HistoryDay(today), HistoryDay(note), HistoryDay(today.addDays(-1)))};
    for (QDate d = note; d < today; d = d.addDays(1)) expected << Pass("1001", d, 10, 360);
    expected << QStringLiteral("REPGL(\"1001\", %1)").arg(HistoryDay(today));
    EXPECT_EQ(rec.Calls(), expected);
    // Committed: the log record and the loan brought up to yesterday.
    EXPECT_EQ(fresh.Count("PROCESSINGLOG"), 1);
    db::Query q(fresh.dm->dbLOANS);
    q.SetSQL("select LASTUPDATEDATE from LOANS where LOAN = '1001'");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsDateTime(), today.addDays(-1));
}

// The replay tells where it is before each day, and that it is over.
TEST_F(LoanHistory, TheReplayTellsTheLoanAndTheDay) {
    AddLoan("1001", QDate(2024, 3, 17));
    LoanHistoryReplay replay(*fresh.dm);
    QStringList told;
    replay.OnProgress = [&told](const QString& where) { told << where; };
    ASSERT_TRUE(replay.ReplayLoanHistory("1001", QDate(2024, 3, 20), 365));
    EXPECT_EQ(told, (QStringList{"Loan history 1001, day 1 of 3", "Loan history 1001, day 2 of 3",
                                 "Loan history 1001, day 3 of 3", ""}));
}

// The month and year ends inside the replay, after the pass for the last day;
// a note date of today or later gives one pass for the note date; a note on
// the 15th passes 15 to every REPPAY.
TEST_F(LoanHistory, MonthAndYearEndsFollowTheirLastDay) {
    struct Case {
        QDate note, today;
        int passes;
        QStringList after;  // the calls right after the pass for LAST
        QDate last;
    };
    const Case cases[] = {
        {QDate(2024, 1, 30), QDate(2024, 2, 2), 3, {"REPMON(\"1001\", 202401, 202402, 02/01/2024)"}, QDate(2024, 1, 31)},
        {QDate(2024, 12, 30), QDate(2025, 1, 2), 3,
         {"REPMON(\"1001\", 202412, 202501, 01/01/2025)", "REPYR(\"1001\", 01/01/2025)"}, QDate(2024, 12, 31)},
        {QDate(2024, 3, 20), QDate(2024, 3, 20), 1, {"REPGL(\"1001\", 03/20/2024)"}, QDate(2024, 3, 20)},
        {QDate(2024, 4, 2), QDate(2024, 3, 20), 1, {"REPGL(\"1001\", 03/20/2024)"}, QDate(2024, 4, 2)},
        {QDate(2024, 3, 15), QDate(2024, 3, 19), 4, {"REPGL(\"1001\", 03/19/2024)"}, QDate(2024, 3, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HistoryDay(c.note).toStdString() + " on " + HistoryDay(c.today).toStdString());
        fresh.dm->dbLOANS.ExecSQL("delete from LOANS");
        fresh.dm->dbLOANS.ExecSQL("delete from PROCESSINGLOG");
        AddLoan("1001", c.note);
        rec.Clear();
        Replay(c.today, "deLoan", "1001");
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join("; ").toStdString();
        const QStringList calls = rec.Calls();
        EXPECT_EQ(rec.CallsOf("REP11").size(), c.passes);
        EXPECT_EQ(rec.CallsOf("REP11").front(), QStringLiteral("REP11(\"1001\", %1)").arg(HistoryDay(c.note)));
        for (const QString& pay : rec.CallsOf("REPPAY")) EXPECT_TRUE(pay.endsWith(QStringLiteral(", %1)").arg(c.note.day()))) << pay.toStdString();
        const int end = calls.indexOf(QStringLiteral("REPINTER(\"1001\", %1, 360)").arg(HistoryDay(c.last)));
        ASSERT_GE(end, 0);
        EXPECT_EQ(calls.mid(end + 1, c.after.size()), c.after);
        EXPECT_EQ(rec.CallsOf("REPMON").size() + rec.CallsOf("REPYR").size(),
                  c.after.size() - (c.after.back().startsWith("REPGL") ? 1 : 0));
    }
}

// Several loans for one social security number: the borrower picker decides,
// and only the loan picked is replayed. All boxes empty over two loans: the
// last-name picker (a name the search found is not checked again).
TEST_F(LoanHistory, ThePickersDecideWhichLoanIsReplayed) {
    const QDate today(2024, 3, 20);
    AddLoan("1001", QDate(2024, 3, 18));
    AddLoan("1002", QDate(2024, 3, 18), "123-45-6789", "JONES");
    Enter("deSocialSecurity", "123456789");
    Then("fmBORROWERGRID", [](forms::Form& f) {
        auto* grid = forms::Find<forms::DBGrid>(f, "DBGrid");
        ASSERT_EQ(grid->RowCount(), 2);
        grid->SelectRow(1);
        Press(f, "BitBtn1");
    });
    app.Clock.Set(today);
    EXPECT_TRUE(menu->RunCommand("Loanhistory1"));
    ASSERT_FALSE(rec.Calls().isEmpty());
    EXPECT_EQ(rec.CallsOf("REPRO"), QStringList{"REPRO(\"1002\")"});
    for (const QString& call : rec.Calls()) EXPECT_FALSE(call.contains("\"1001\"")) << call.toStdString();

    rec.Clear();
    Then("fmREPRO", [](forms::Form& f) { Press(f, "OKBtn"); });
    Then("fmSEARCHGRID", [](forms::Form& f) {
        auto* grid = forms::Find<forms::DBGrid>(f, "DBGrid");
        ASSERT_EQ(grid->RowCount(), 2);
        grid->SelectRow(0);
        Press(f, "BitBtn1");
    });
    EXPECT_TRUE(menu->RunCommand("Loanhistory1"));
    EXPECT_EQ(rec.CallsOf("REPRO").size(), 1);
    EXPECT_TRUE(Refusals().isEmpty());
}

// Nothing found, or a picker left: nothing called, nothing kept.
TEST_F(LoanHistory, AnUnknownLoanOrALeftPickerCallsNothing) {
    AddLoan("1001", QDate(2024, 3, 18));
    AddLoan("1002", QDate(2024, 3, 18), "999-99-9999", "SMITHERS");
    const QString before = Snapshot();
    struct Case {
        const char* box;
        const char* text;
        const char* picker;  // left with its cancel button; null: none shown
        bool refused;
    };
    const Case cases[] = {
        {"deLoan", "9999", nullptr, true},
        {"deSocialSecurity", "555443333", nullptr, true},
        {"deLastName", "zz", nullptr, true},
        {"deLastName", "smi", "fmSEARCHGRID", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        boxes.Clear();
        rec.Clear();
        Enter(c.box, c.text);
        if (c.picker) Then(c.picker, [](forms::Form& f) { Press(f, "BitBtn2"); });
        RunOn(QDate(2024, 3, 20));
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(Refusals(), c.refused ? QStringList{"Invalid Loan ID"} : QStringList{});
        EXPECT_TRUE(rec.Calls().isEmpty()) << rec.Calls().join("; ").toStdString();
        EXPECT_EQ(Snapshot(), before);
    }
}

// A database error on the fourth pass: the error box, and the loan, its
// journal, its ledger and the log as they were (no "H" row).
TEST_F(LoanHistory, AFailureOnTheFourthPassLeavesEverythingAsItWas) {
    const QDate today(2024, 3, 20), note(2024, 3, 10);
    AddLoan("1001", note);
    fresh.dm->dbLOANS.ExecSQL("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                              "EMPLOYEEID, MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE) "
                              "values ('1001', ?, '01', 1, 'ADMIN', 'C', -100, 0, 0, 0, ?)",
                              {QDate(2024, 3, 11), QDate(2024, 3, 11)});
    const QString before = Snapshot();
    rec.FailAt("REP05", 4);
    Replay(today, "deLoan", "1001");
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors().front().contains("REP05 failed"));
    EXPECT_EQ(rec.CallsOf("REP05").size(), 4);
    EXPECT_TRUE(rec.CallsOf("REPGL").isEmpty());
    EXPECT_EQ(Snapshot(), before);
}

} // namespace
