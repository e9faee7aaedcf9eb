// The notes of a loan as a user works on them: the note text cut into its
// twelve slices, the search dialog with its comment date, the editor saving
// through COMMENT, the browser editing and deleting notes with their lines,
// the one-loan notes report's pages, and both commands open to level "1".
#include "LoanRecordTest.h"

#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/SpeedButton.h"
#include "server/NoteText.h"
#include "server/ProcedureSignatures.h"
#include "shared/LoanData.h"

#include <QTextCursor>

namespace {

QString Slice(int number) { return QStringLiteral("COMMENT%1").arg(number, 2, 10, QLatin1Char('0')); }

TEST(NoteText, SlicesAreCutAtFixedPositionsAndJoinBack) {
    const QString crlf = QString(69, 'a') + "\r\n" + "second line";
    struct Case {
        const char* what;
        QString text;
        QStringList slices;
    };
    auto filled = [](QStringList head) {
        while (head.size() < 12) head << QString();
        return head;
    };
    QStringList full;
    for (int i = 0; i < 12; ++i) full << QString(70, QChar('A' + i));
    const Case cases[] = {
        {"840 characters fill all twelve", full.join(QString()), full},
        {"71 characters", QString(70, 'x') + "y", filled({QString(70, 'x'), "y"})},
        {"a line break at 70-71 is split", crlf, filled({QString(69, 'a') + "\r", "\nsecond line"})},
        {"nothing", QString(), filled({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(server::NoteSlices(c.text), c.slices);
        EXPECT_EQ(server::JoinedNote(c.slices), c.text);
    }
    // Read back from fixed-width columns: the slices lost their trailing
    // blanks, or come padded; the text after a slice stays where it was cut.
    EXPECT_EQ(server::JoinedNote(filled({"ends in a blank ", "next"})),
              QString("ends in a blank").leftJustified(70, ' ') + "next");
    EXPECT_EQ(server::JoinedNote(filled({QString("short").leftJustified(70, ' '), QString(70, ' ')})), "short");
}

class Notes : public LoanRecordTest {
protected:
    void SetUp() override {
        LoanRecordTest::SetUp();
        app.Clock.Set(today);
        AddLoan("1001", "123-45-6789", "ANN", "B", "SMITH");
        AddLoan("1002", "123-45-6789", "BOB", "", "SMITH");
        AddLoan("2001", "987-65-4321", "CAROL", "", "JONES");
    }
    void AddLoan(const QString& loan, const QString& ssn, const QString& first, const QString& middle,
                 const QString& last) {
        Db().ExecSQL("insert into LOANS (LOAN, SOCIALSECURITY, FIRSTNAME, MIDDLEINITL, LASTNAME, ADDRESSLINE1, "
                     "CITY, STATE, ZIPCODE, HOMEPHONE, WORKPHONE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {loan, ssn, first, middle, last, "12 MAIN ST", "SPRINGFIELD", "IL", "62701 1234",
                      "(217)555-0101", "(217)555-0202"});
    }
    // A note stored as the editor stores it, through COMMENT.
    void WriteNote(const QString& loan, const QDate& day, const QString& text, const QString& employee = "ADMIN",
                   const QDate& followup = {2026, 4, 1}) {
        db::StoredProc comment(Db(), "COMMENT");
        for (const auto& p : server::ProcedureSignature("COMMENT")) comment.AddParam(p.name, p.type);
        comment.Params(0).SetAsString(loan);
        comment.Params(1).SetAsDateTime(day);
        comment.Params(2).SetAsString(employee);
        comment.Params(3).SetAsDateTime(followup);
        const QStringList slices = server::NoteSlices(text);
        for (int i = 0; i < 12; ++i) comment.Params(4 + i).SetAsString(slices[i]);
        comment.ExecProc();
    }
    // The stored note's text, joined from its twelve columns.
    QString StoredText(const QString& loan, const QDate& day) {
        db::Query q(Db());
        q.SetSQL("select * from COMMENTS where LOAN = :LOAN and COMMENTDATE = :D");
        q.Params(0).SetAsString(loan);
        q.Params(1).SetAsDateTime(day);
        q.Open();
        if (q.IsEmpty()) return "(none)";
        QStringList slices;
        for (int i = 1; i <= 12; ++i) slices << q.FieldByName(Slice(i)).AsString();
        return server::JoinedNote(slices);
    }
    QVariant StoredColumn(const QString& loan, const QDate& day, const QString& column) {
        return Value("select " + column + " from COMMENTS where LOAN = :LOAN and COMMENTDATE = :D", {loan, day});
    }
    // The note's lines in COMMENTSDETAIL: "number:text".
    QStringList Lines(const QString& loan, const QDate& day) {
        db::Query q(Db());
        q.SetSQL("select COMMENTNUMBER, COMMENT from COMMENTSDETAIL where LOAN = :LOAN and COMMENTDATE = :D "
                 "order by COMMENTNUMBER");
        q.Params(0).SetAsString(loan);
        q.Params(1).SetAsDateTime(day);
        q.Open();
        QStringList lines;
        for (; !q.Eof(); q.Next())
            lines << QString("%1:%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsString().trimmed());
        return lines;
    }

    // The search dialog: the loan typed (and the date, when given), SEARCH.
    void Search(const QString& loan, const QString& date = {}) {
        Then("fmCOMMENTS01", [loan, date](forms::Form& f) {
            if (!date.isEmpty()) Type(f, "deCommentDate", date);
            Type(f, "deLoan", loan);
            Press(f, "OKBtn");
        });
    }
    static forms::Memo& Memo(forms::Form& f) { return *forms::Find<forms::Memo>(f, "deComments"); }
    static QString Caption(forms::Form& f, const char* label) { return forms::Find<forms::Label>(f, label)->Caption(); }
    void Add() { EXPECT_TRUE(Run("AddNewNotesComments")); }
    void Modify() { EXPECT_TRUE(Run("ModifyExistingNotesComments")); }
    void AfterCommand() {
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_FALSE(dm().taCOMMENTS.Filtered());
    }
    // The page's bands, each text without the blanks a fixed-width column pads it with.
    static QStringList Printed(const report::Document& doc, int page = 0) {
        QStringList lines;
        for (const QString& line : doc.PageText(page).split('\n', Qt::SkipEmptyParts)) {
            QStringList parts = line.split(" | ");
            for (QString& part : parts) part = part.trimmed();
            lines << parts.join(" | ");
        }
        return lines;
    }
    static void Navigate(forms::Form& f, forms::NavigateBtn button) {
        forms::Find<forms::DBNavigator>(f, "DBNavigator1")->Click(button);
    }

    const QDate today{2026, 3, 10};
};

// The dialog's own date: today passes, a later day and text that is no date
// are refused; the dialog comes back with the date as typed and the search
// boxes empty, and nothing is written.
TEST_F(Notes, TheCommentDateIsCheckedBeforeTheSearch) {
    Then("fmCOMMENTS01", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Loan Notes/Comments");
        EXPECT_EQ(Caption(f, "laHeading"), "Loan Search Options:      (enter only one)");
        EXPECT_EQ(Caption(f, "laLoan"), "Loan Number:");
        EXPECT_EQ(Caption(f, "laCommentDate"), "Comment Date");
        EXPECT_EQ(Caption(f, "laCommentDateHint"), "(mm/dd/yyyy)");
        EXPECT_EQ(Text(f, "deCommentDate"), "03/10/2026");
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deCommentDate")->MaxLength(), 10);
        Type(f, "deCommentDate", "03/11/2026");
        Type(f, "deLoan", "1001");
        Press(f, "OKBtn");
    });
    Then("fmCOMMENTS01", [this](forms::Form& f) {
        EXPECT_EQ(Refusals(), QStringList{"Invalid Comment Date"});
        EXPECT_EQ(vars.RetryEntry, 0);  // reset for the showing
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Text(f, "deCommentDate"), "03/11/2026");
        EXPECT_EQ(Text(f, "deLoan"), "");
        Type(f, "deCommentDate", "13/01/2026");
        Type(f, "deSocialSecurity", "987654321");
        Press(f, "OKBtn");
    });
    Then("fmCOMMENTS01", [this](forms::Form& f) {
        EXPECT_EQ(Errors(), QStringList{"Invalid Comment Date."});
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Text(f, "deCommentDate"), "13/01/2026");
        EXPECT_EQ(Text(f, "deSocialSecurity"), "");
        Type(f, "deCommentDate", "03/10/2026");
        Type(f, "deLoan", "1001");
        Press(f, "OKBtn");
    });
    Then("fmCOMMENTS02", [this](forms::Form& f) {
        EXPECT_EQ(vars.AuxiliaryDate, today);
        EXPECT_EQ(Caption(f, "dlCommentDate"), "03/10/2026");
        Press(f, "CancelBtn");
    });
    Add();
    AfterCommand();
    EXPECT_EQ(Count("COMMENTS"), 0);
    EXPECT_EQ(Count("COMMENTSDETAIL"), 0);
}

TEST_F(Notes, SeveralLoansForOneSsnBringThePickerWhoseCancelEndsTheCommand) {
    Then("fmCOMMENTS01", [](forms::Form& f) {
        Type(f, "deSocialSecurity", "123456789");
        Press(f, "OKBtn");
    });
    Then("fmBORROWERGRID", [this](forms::Form& f) {
        EXPECT_EQ(dm().taLOANS.RecordCount(), 2);
        Cancel(f);
    });
    Add();
    AfterCommand();
    EXPECT_EQ(vars.EntryCancelled, 1);
    EXPECT_EQ(Count("COMMENTS"), 0);

    // Picked in the picker, the editor opens for that loan.
    Then("fmCOMMENTS01", [](forms::Form& f) {
        Type(f, "deSocialSecurity", "123456789");
        Press(f, "OKBtn");
    });
    Then("fmBORROWERGRID", [this](forms::Form& f) {
        dm().taLOANS.Last();
        Ok(f);
    });
    Then("fmCOMMENTS02", [](forms::Form& f) {
        EXPECT_EQ(Caption(f, "dlLoan").trimmed(), "1002");
        EXPECT_EQ(Caption(f, "dlBorrower"), "BOB  SMITH");
        Press(f, "CancelBtn");
    });
    Add();
    AfterCommand();
}

// A new note starts with the logged-in employee and today as follow-up date;
// OK stores it through COMMENT, its line break as CR LF inside the slices.
TEST_F(Notes, ANewNoteOpensWithTheEmployeeAndTodayAndIsStoredInSlices) {
    const QString text = QString(69, 'a') + "\r\n" + "called, promised to pay on friday";
    Search("1001");
    Then("fmCOMMENTS02", [&](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Loan Notes/Comments");
        EXPECT_TRUE(Db().InTransaction());
        EXPECT_EQ(Caption(f, "dlLoan").trimmed(), "1001");
        EXPECT_EQ(Caption(f, "dlBorrower"), "ANN B SMITH");
        EXPECT_EQ(Text(f, "deEmployeeID"), "ADMIN");
        EXPECT_EQ(Text(f, "deFollowupDate"), "03/10/2026");
        EXPECT_EQ(Memo(f).Text(), "");
        EXPECT_EQ(Memo(f).MaxLength(), 840);
        Type(f, "deFollowupDate", "03/17/2026");
        Memo(f).SetText(text);
        Press(f, "OKBtn");
    });
    Add();
    AfterCommand();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_EQ(Count("COMMENTS"), 1);
    EXPECT_EQ(StoredText("1001", today), text);
    EXPECT_EQ(StoredColumn("1001", today, "COMMENT01").toString(), QString(69, 'a') + "\r");
    EXPECT_EQ(StoredColumn("1001", today, "EMPLOYEEID").toString().trimmed(), "ADMIN");
    EXPECT_EQ(StoredColumn("1001", today, "FOLLOWUPDATE").toDate(), QDate(2026, 3, 17));
    EXPECT_EQ(Lines("1001", today), (QStringList{"1:" + QString(69, 'a'), "2:called, promised to pay on friday"}));
}

// The note of that loan and day opens with its text and is saved over it:
// one row, its lines replaced. An ID typed in another case passes and is
// stored as typed.
TEST_F(Notes, AnExistingNoteOpensWithItsTextAndIsSavedOverIt) {
    const QDate day(2026, 3, 2);
    WriteNote("1001", day, QString(75, 'o'), "", QDate());
    Search("1001", "03/02/2026");
    Then("fmCOMMENTS02", [](forms::Form& f) {
        EXPECT_EQ(Memo(f).Text(), QString(75, 'o'));
        // Stored without an employee and a follow-up date: the defaults.
        EXPECT_EQ(Text(f, "deEmployeeID"), "ADMIN");
        EXPECT_EQ(Text(f, "deFollowupDate"), "03/10/2026");
        Type(f, "deEmployeeID", "admin");
        Memo(f).SetText("short now");
        Press(f, "OKBtn");
    });
    Add();
    AfterCommand();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_EQ(Count("COMMENTS"), 1);
    EXPECT_EQ(StoredText("1001", day), "short now");
    EXPECT_EQ(StoredColumn("1001", day, "EMPLOYEEID").toString().trimmed(), "admin");
    EXPECT_EQ(Lines("1001", day), QStringList{"1:short now"});
}

// A refused entry brings the editor back with everything typed; a COMMENT
// that fails leaves nothing and brings it back too.
TEST_F(Notes, ARefusedOrFailedSaveBringsTheEditorBackWithItsText) {
    const QString text = "line one\r\nline two";
    Search("1001");
    Then("fmCOMMENTS02", [&](forms::Form& f) {
        Type(f, "deEmployeeID", "");
        Memo(f).SetText(text);
        Press(f, "OKBtn");
    });
    Then("fmCOMMENTS02", [&](forms::Form& f) {
        EXPECT_EQ(Refusals(), QStringList{"Invalid Employee ID"});
        EXPECT_EQ(Memo(f).Text(), text);
        EXPECT_EQ(Text(f, "deEmployeeID"), "");
        Type(f, "deEmployeeID", "NOBODY");
        Press(f, "OKBtn");
    });
    Then("fmCOMMENTS02", [&](forms::Form& f) {
        EXPECT_EQ(Refusals(), (QStringList{"Invalid Employee ID", "Invalid Employee ID"}));
        Type(f, "deEmployeeID", "ADMIN");
        Type(f, "deFollowupDate", "02/30/2026");
        Press(f, "OKBtn");
    });
    Then("fmCOMMENTS02", [&](forms::Form& f) {
        EXPECT_EQ(Errors(), QStringList{"Invalid Followup Date."});
        EXPECT_EQ(Memo(f).Text(), text);
        EXPECT_EQ(Text(f, "deFollowupDate"), "02/30/2026");
        Type(f, "deFollowupDate", "03/20/2026");
        // The database refuses the note's second line: the row is written, then COMMENT fails.
        FreshLoanDatabase::RefuseWrites(Db(), "NOLINES", "insert", "COMMENTSDETAIL", {}, "disk full");
        Press(f, "OKBtn");
    });
    Then("fmCOMMENTS02", [&](forms::Form& f) {
        EXPECT_EQ(Errors().size(), 2);
        EXPECT_TRUE(Errors().value(1).contains("disk full")) << Errors().value(1).toStdString();
        EXPECT_EQ(Memo(f).Text(), text);
        EXPECT_EQ(Count("COMMENTS"), 0);
        Press(f, "CancelBtn");
    });
    Add();
    AfterCommand();
    EXPECT_EQ(Count("COMMENTS"), 0);
    EXPECT_EQ(Count("COMMENTSDETAIL"), 0);
}

TEST_F(Notes, CancelAndTheMemosLimitKeepNothingTooMuch) {
    Search("1001");
    Then("fmCOMMENTS02", [](forms::Form& f) {
        Memo(f).insertPlainText(QString(841, 'z'));
        EXPECT_EQ(Memo(f).Text(), QString(840, 'z'));
        Press(f, "OKBtn");
    });
    Add();
    EXPECT_EQ(StoredText("1001", today), QString(840, 'z'));
    EXPECT_EQ(Lines("1001", today).size(), 12);

    Search("1001");
    Then("fmCOMMENTS02", [](forms::Form& f) {
        EXPECT_EQ(Memo(f).Text(), QString(840, 'z'));
        Memo(f).SetText("gone");
        Press(f, "CancelBtn");
    });
    Add();
    AfterCommand();
    EXPECT_EQ(StoredText("1001", today), QString(840, 'z'));
}

// The browser: a note edited and left writes it and rebuilds its lines;
// delete takes the lines with the note; OK writes what is pending; Cancel
// rolls all of it back.
TEST_F(Notes, TheBrowserWritesAndDeletesNotesWithTheirLines) {
    const QDate first(2026, 3, 1), second(2026, 3, 5);
    WriteNote("1001", first, "first note");
    WriteNote("1001", second, QString(140, 'b'));
    WriteNote("2001", first, "another loan's note");

    for (const char* end : {"BitBtn2", "BitBtn1"}) {
        SCOPED_TRACE(end);
        Search("1001");
        Then("fmCOMMENTS03", [&](forms::Form& f) {
            EXPECT_EQ(f.Caption(), "Loan Notes/Comments");
            EXPECT_EQ(dm().taCOMMENTS.RecordCount(), 2);
            EXPECT_EQ(Text(f, "deBORROWER"), "ANN B SMITH");
            EXPECT_TRUE(forms::Find<forms::DBEdit>(f, "deLOAN")->ReadOnly());
            Navigate(f, forms::NavigateBtn::Next);
            EXPECT_EQ(Text(f, "deCOMMENTDATE"), "03/05/2026");
            Type(f, "deCOMMENT03", "third line");
            Navigate(f, forms::NavigateBtn::First);
            EXPECT_EQ(StoredText("1001", second), QString(140, 'b') + "third line");
            EXPECT_EQ(Lines("1001", second).value(2), "3:third line");
            Navigate(f, forms::NavigateBtn::Delete);
            EXPECT_EQ(StoredText("1001", first), "(none)");
            EXPECT_EQ(Lines("1001", first), QStringList{});
            EXPECT_EQ(dm().taCOMMENTS.RecordCount(), 1);
            Type(f, "deEMPLOYEEID", "CLERK");
            Press(f, end);
        });
        Modify();
        AfterCommand();
        EXPECT_EQ(Complaints(), QStringList{});
        if (QLatin1String(end) == QLatin1String("BitBtn2")) {
            // Cancelled: the edit and the delete are gone with the transaction.
            EXPECT_EQ(StoredText("1001", first), "first note");
            EXPECT_EQ(Lines("1001", first), QStringList{"1:first note"});
            EXPECT_EQ(StoredText("1001", second), QString(140, 'b'));
            EXPECT_EQ(Lines("1001", second).size(), 2);
        }
    }
    EXPECT_EQ(StoredText("1001", first), "(none)");
    EXPECT_EQ(Lines("1001", first), QStringList{});
    EXPECT_EQ(StoredText("1001", second), QString(140, 'b') + "third line");
    EXPECT_EQ(StoredColumn("1001", second, "EMPLOYEEID").toString().trimmed(), "CLERK");
    EXPECT_EQ(Lines("1001", second).size(), 3);
    EXPECT_EQ(StoredText("2001", first), "another loan's note");
    EXPECT_EQ(Lines("2001", first), QStringList{"1:another loan's note"});
}

// A browser write the database refuses: the error box, the browser stays
// with the edit, and nothing of the command is kept.
TEST_F(Notes, ABrowserWriteThatFailsKeepsNothing) {
    const QDate first(2026, 3, 1), second(2026, 3, 5);
    WriteNote("1001", first, "first note");
    WriteNote("1001", second, "second note");
    FreshLoanDatabase::RefuseWrites(Db(), "NOUPDATE", "update", "COMMENTS", {}, "disk full");
    Search("1001");
    Then("fmCOMMENTS03", [&](forms::Form& f) {
        Type(f, "deCOMMENT01", "changed");
        Navigate(f, forms::NavigateBtn::Next);
        EXPECT_EQ(Errors().size(), 1);
        EXPECT_EQ(Text(f, "deCOMMENT01").trimmed(), "changed");
        Ok(f);
    });
    Modify();
    AfterCommand();
    EXPECT_EQ(StoredText("1001", first), "first note");
    EXPECT_EQ(Lines("1001", first), QStringList{"1:first note"});
}

// The one-loan report: newest note first under its group, a typed line break
// as two blanks; a note without lines prints nothing.
TEST_F(Notes, TheNotesReportPrintsTheLoansNotesNewestFirst) {
    CapturePreviews();
    WriteNote("1001", QDate(2026, 3, 1), "older note", "ADMIN", QDate(2026, 3, 15));
    WriteNote("1001", QDate(2026, 3, 5), QString(68, 'n') + "\r\n" + "xx\r\nyy", "CLERK", QDate(2026, 4, 1));
    WriteNote("2001", QDate(2026, 3, 5), "not this loan");
    Search("1001");
    Then("fmCOMMENTS02", [](forms::Form& f) {
        Press(f, "PrintButton");
        Press(f, "CancelBtn");
    });
    Add();
    ASSERT_EQ(previews.size(), 1u);
    const report::Document& doc = previews[0];
    ASSERT_EQ(doc.PageCount(), 1);
    const QString page = doc.PageText(0);
    EXPECT_TRUE(page.contains("Loan Notes/Comments")) << page.toStdString();
    const QStringList lines = Printed(doc).mid(1);
    const QStringList expected = {
        "ColumnHeader qbColumnHeader: Loan Account: | Customer Name: | 1001 | ANN B SMITH | 12 MAIN ST | "
        "SPRINGFIELD IL 62701 1234 | Home Phone: | Business Phone: | (217)555-0101 | (217)555-0202",
        "GroupHeader qbCommentDateHeader: Comment Date: | 03/05/2026 | Employee ID: | CLERK | Followup Date: | 04/01/2026",
        "Detail qbDetail: " + QString(68, 'n'),
        "Detail qbDetail: xx  yy",
        "GroupHeader qbCommentDateHeader: Comment Date: | 03/01/2026 | Employee ID: | ADMIN | Followup Date: | 03/15/2026",
        "Detail qbDetail: older note",
    };
    EXPECT_EQ(lines, expected) << page.toStdString();

    // Notes written without their lines print no page.
    previews.clear();
    Db().ExecSQL("insert into COMMENTS (LOAN, COMMENTDATE, EMPLOYEEID, COMMENT01) values (?, ?, ?, ?)",
                 {"1002", QDate(2026, 3, 1), "ADMIN", "no lines"});
    Search("1002");
    Then("fmCOMMENTS03", [this](forms::Form& f) {
        Press(f, "PrintBtn");
        EXPECT_TRUE(previews.empty());
        // A note with its lines beside it: only that one prints.
        WriteNote("1002", QDate(2026, 3, 2), "with lines");
        Press(f, "PrintBtn");
        Cancel(f);
    });
    Modify();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Printed(previews[0]).filter("qbDetail"), QStringList{"Detail qbDetail: with lines"});
}

TEST_F(Notes, AnEmployeeOfLevelOneAddsAndModifiesNotesFromTheMenuAndTheSpeedButton) {
    vars.CurrentSecurityCode = "1";
    EXPECT_TRUE(menu->MenuItem("AddNewNotesComments")->isEnabled());
    EXPECT_TRUE(menu->MenuItem("ModifyExistingNotesComments")->isEnabled());
    ASSERT_TRUE(menu->SpeedButton(4)->isEnabled());
    EXPECT_EQ(menu->SpeedButton(4)->text(), "Notes/Comments");
    Search("2001");
    Then("fmCOMMENTS02", [](forms::Form& f) {
        Memo(f).SetText("by a clerk");
        Press(f, "OKBtn");
    });
    menu->SpeedButton(4)->Click();
    EXPECT_EQ(StoredText("2001", today), "by a clerk");
    Search("2001");
    Then("fmCOMMENTS03", [](forms::Form& f) {
        Type(f, "deCOMMENT01", "changed by a clerk");
        Ok(f);
    });
    Modify();
    AfterCommand();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_EQ(StoredText("2001", today), "changed by a clerk");
    EXPECT_EQ(Lines("2001", today), QStringList{"1:changed by a clerk"});
}

} // namespace
