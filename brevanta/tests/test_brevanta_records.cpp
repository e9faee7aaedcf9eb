// The desk's loan record through its commands, as a user meets it: the new
// loan (automatic numbers, maturity by month arithmetic, the checks of both
// buttons, the borrower view printed after Print), the loan editor, the
// balances editor and the borrower view. What each command leaves is read
// back as committed: the LOANS row, NEXTNUMBER, the pages printed or shown.
#include "RecordDeskFixture.h"

#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBEdit.h"
#include "platform/text/Dates.h"
#include "platform/text/tests/QStringPrinter.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>

namespace {

// Drives the desk's loan commands through their forms and checks what is left in the database and
// on paper. A test opens the window, queues with Then what to do on the next form, and runs the
// command; a form that comes back after a refusal takes the next queued step, so the Then calls
// stand in the order the forms appear and ahead of RunCommand. Results are read afterwards from
// committed rows, the recorded message boxes, the printed PDF or the captured previews. The two
// loans put in by SetUp are the base of the row counts below.
class BrevantaRecords : public RecordDesk {
protected:
    // A skip in the base SetUp returns from that function alone, so it is asked for again here
    // before any loan is added. Loans 1001 and 1002 differ in social security number because 1002
    // is given its own.
    void SetUp() override {
        RecordDesk::SetUp();
        if (::testing::Test::IsSkipped()) return;
        AddLoan({.loan = "1001", .lastName = "BAKER"});
        AddLoan({.loan = "1002", .lastName = "CARTER", .ssn = "222-22-2222"});
    }

    // The entries of a new loan that passes every check; LOAN is typed
    // unless the numbers are automatic.
    static void FillNewLoan(forms::Form& f, const QString& loan = "2001") {
        // An empty number leaves the LOAN box untouched, which is how the automatic-number test
        // calls this.
        if (!loan.isEmpty()) Type(f, "deLoan", loan);
        Type(f, "deLastName", "Smith");
        Type(f, "deFirstName", "Ann");
        // The state is chosen through the picker inside the combo box, not typed like the other
        // entries.
        forms::Find<forms::ComboBox>(f, "dcStateName")->findChild<forms::CodePicker*>()->Choose("Texas");
        Type(f, "deNoteAmount", "10000.00");
        Type(f, "deNoteRate", "12.00");
        Type(f, "deNoteDate", "01/15/2024");
        Type(f, "deMaturityTerm", "36");
        Type(f, "deAmortizationTerm", "36");
        // The payment agrees with the other terms: 10000.00 at 12 percent a year is 1 percent a
        // month, and over 36 months that amortizes at 332.14. Changing the amount, rate or term
        // alone breaks this agreement.
        Type(f, "dePaymentAmount", "332.14");
        Type(f, "deCurrentDueDate", "02/15/2024");
    }
    // A missing label gives a text such as "<no lbNetFees>", so the comparison fails with the
    // label's name in the message instead of reading through a null pointer.
    static QString LabelOf(forms::Form& f, const char* label) {
        const QLabel* shown = f.findChild<QLabel*>(label);
        return shown ? shown->text() : QStringLiteral("<no %1>").arg(label);
    }
    int NextNumber() { return CommittedValue("select NEXTNUMBER from SYSTEMPARAMETERS").toInt(); }
    // The count must be exactly 1; no row and a doubled row both give false.
    bool Stored(const QString& loan) {
        return CommittedValue("select count(*) from LOANS where LOAN = :L", {loan}).toInt() == 1;
    }

    // From now on the printer writes a PDF file, read back as text.
    void PrintToPdf() {
        // Call this before the command that prints. The file lies in the test's own folder, so
        // PrintedText finds nothing there until something has been printed.
        app.Printer().setOutputFormat(QPrinter::PdfFormat);
        app.Printer().setOutputFileName(fresh.folder.filePath("printed.pdf"));
    }
    // No file means nothing was printed and gives an empty string, which the tests of refused
    // entries rely on. Otherwise the external program pdftotext must be installed: -layout keeps
    // the words of a line together as on the page, and the final "-" sends the text to standard
    // output. If it cannot start or takes longer than 30 seconds, the expectation fails.
    QString PrintedText() {
        const QString pdf = fresh.folder.filePath("printed.pdf");
        if (!QFile::exists(pdf)) return {};
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
};

// --- Add New Loan ------------------------------------------------------------

TEST_F(BrevantaRecords, AutomaticNumbersTakeTheLastNameAndTheNextNumberAndRefuseOneThatExists) {
    vars.AutomaticLoanNumbers = true;
    // NEXTNUMBER holds the last number given out, not the next one: from 100123 the new loan takes
    // 100124, and the column then reads 100124. The loan number is the first three letters of the
    // last name as typed, followed by that number, hence Smi100124.
    Exec("update SYSTEMPARAMETERS set NEXTNUMBER = ?", {100123});
    OpenWithDeskForms();
    ASSERT_TRUE(window->CommandEnabled("AddNewLoan"));
    Then("fmBVSF0101", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Add New Loan Information");
        EXPECT_EQ(LabelOf(f, "lbGrossFees"), "Gross Fees ($)");
        EXPECT_EQ(LabelOf(f, "lbNetFees"), "Net Fees ($)");
        // The empty number keeps LOAN out of the typed entries, since the program has to supply
        // it.
        FillNewLoan(f, {});
        Press(f, "BitBtn1");
    });
    window->RunCommand("AddNewLoan");
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
    EXPECT_TRUE(Stored("Smi100124"));
    EXPECT_EQ(NextNumber(), 100124);
    EXPECT_EQ(vars.SelectedLoan.Value(), "Smi100124");

    // The counter back at 100123: the number is taken, the form comes back
    // with what was typed, and Cancel rolls the counter's advance back.
    Exec("update SYSTEMPARAMETERS set NEXTNUMBER = ?", {100123});
    // Complaints of the first run are dropped so that the list compared below belongs to the
    // second run alone.
    boxes.Clear();
    Then("fmBVSF0101", [](forms::Form& f) {
        FillNewLoan(f, {});
        Press(f, "BitBtn1");
    });
    Then("fmBVSF0101", [](forms::Form& f) {
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deLastName")->Text(), "Smith");
        Press(f, "BitBtn2");
    });
    window->RunCommand("AddNewLoan");
    EXPECT_EQ(Complaints(), QStringList{"Invalid Loan Number"});
    EXPECT_EQ(NextNumber(), 100123);
    // Two loans from SetUp and Smi100124 make three; the refused second entry adds none.
    EXPECT_EQ(CommittedValue("select count(*) from LOANS").toInt(), 3);
}

// One month is added to each note date. January 31 would land on February 31 and is pulled back to
// the 28th in 2023 and to the 29th in the leap year 2024; March 15 has its counterpart in April
// and needs no pulling back.
TEST_F(BrevantaRecords, MaturityIsTheNoteDatePlusTheTermClampedToTheMonthsEnd) {
    const std::pair<const char*, QDate> cases[] = {
        {"01/31/2023", QDate(2023, 2, 28)},
        {"01/31/2024", QDate(2024, 2, 29)},
        {"03/15/2024", QDate(2024, 4, 15)},
    };
    OpenWithDeskForms();
    int n = 0;
    for (const auto& c : cases) {
        const auto& [noteDate, maturity] = c;
        SCOPED_TRACE(noteDate);
        // The numbers run 300, 301, 302. Each case stores its loan, and a number used twice would
        // be refused as already existing.
        const QString loan = QString("30%1").arg(n++);
        // The date is captured anew from c.first because a lambda could not capture a structured
        // binding before C++20.
        Then("fmBVSF0101", [loan, noteDate = c.first](forms::Form& f) {
            FillNewLoan(f, loan);
            // These entries replace the ones FillNewLoan has just typed, so they have to come
            // after it.
            Type(f, "deNoteDate", noteDate);
            Type(f, "deCurrentDueDate", noteDate);
            Type(f, "deMaturityTerm", "1");
            Type(f, "deAmortizationTerm", "1");
            Press(f, "BitBtn1");
        });
        window->RunCommand("AddNewLoan");
        EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
        EXPECT_EQ(CommittedValue("select MATURITYDATE from LOANS where LOAN = :L", {loan}).toDate(), maturity);
    }
}

// Each refusal of either button under "Invalid", each unreadable entry as the
// default error box: the form comes back with the entry, nothing is stored,
// nothing printed.
TEST_F(BrevantaRecords, BothButtonsRunEveryCheckAndTellTheBalloonAmountEachInItsOwnWords) {
    // One wrong entry for one button: the box it is typed in, the text, and the exact complaint
    // expected.
    struct Case {
        const char* button;  // BitBtn1 OK, PrintButton "Print Loan Documents"
        const char* box;
        const char* typed;
        const char* complaint;
    };
    // The wording depends on the button and on the kind of fault, so the texts must not be made
    // alike. For "abc" in the balloon amount OK says "BalloonPaymentAmount." in one word and Print
    // spells it with spaces, both with a full stop; the readable but negative -1 gives the spaced
    // name without one. Loan 1001 is refused because SetUp has stored it.
    const Case cases[] = {
        {"PrintButton", "deTaxPaymentAmount", "-5", "Invalid Tax Payment Amount"},
        {"BitBtn1", "deTaxPaymentAmount", "-5", "Invalid Tax Payment Amount"},
        {"BitBtn1", "deBalloonPaymentAmount", "abc", "Invalid BalloonPaymentAmount."},
        {"PrintButton", "deBalloonPaymentAmount", "abc", "Invalid Balloon Payment Amount."},
        {"BitBtn1", "deBalloonPaymentAmount", "-1", "Invalid Balloon Payment Amount"},
        {"PrintButton", "deNoteDate", "13/45/2024", "Invalid Note Date."},
        {"BitBtn1", "deLoan", "1001", "Invalid Loan Number"},
    };
    PrintToPdf();
    OpenWithDeskForms();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.box + " " + c.typed);
        // Without this the complaints of earlier cases would pile up, and the comparison with a
        // single text would fail from the second case on.
        boxes.Clear();
        Then("fmBVSF0101", [c](forms::Form& f) {
            FillNewLoan(f);
            // Typed after the valid entries, so this one box is the reason for the refusal.
            Type(f, c.box, c.typed);
            Press(f, c.button);
        });
        // The second step meets the form as it comes back, checks that the refused text is still
        // in its box, and cancels; without the Cancel the command would have no way to end.
        Then("fmBVSF0101", [c](forms::Form& f) {
            EXPECT_EQ(forms::Find<forms::Edit>(f, c.box)->Text(), c.typed);
            Press(f, "BitBtn2");
        });
        window->RunCommand("AddNewLoan");
        EXPECT_EQ(Complaints(), QStringList{c.complaint});
        EXPECT_FALSE(Stored("2001"));
        // A refused Print must not leave the request to print behind, or a later save could print.
        // All cases share one PDF name, so a page printed by an earlier case would show up here
        // too.
        EXPECT_EQ(vars.PrintAfterSave, 0);
        EXPECT_EQ(PrintedText(), "");
    }
}

TEST_F(BrevantaRecords, PrintLoanDocumentsSavesAndThenPrintsTheDesksBorrowerView) {
    PrintToPdf();
    OpenWithDeskForms();
    Then("fmBVSF0101", [](forms::Form& f) {
        FillNewLoan(f);
        // A gross fee is entered so that the printed page has an amount of its own to look for,
        // $150.00.
        Type(f, "deGrossFees", "150.00");
        Press(f, "PrintButton");
    });
    window->RunCommand("AddNewLoan");
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
    EXPECT_TRUE(Stored("2001"));
    // Print is a save followed by printing: the flag is 1 here, while the refused entries above
    // leave it at 0.
    EXPECT_EQ(vars.PrintAfterSave, 1);
    const QString printed = PrintedText();
    EXPECT_TRUE(printed.contains("Borrower Information")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("2001"));
    EXPECT_TRUE(printed.contains("Gross Loan Fees:"));
    EXPECT_TRUE(printed.contains("$150.00"));
    EXPECT_TRUE(printed.contains("Net Loan Fees:"));
    // The desk's page carries the two fee labels, and this other label must not appear on it.
    EXPECT_FALSE(printed.contains("Note Discount:"));
    // The grid shows the new loan.
    EXPECT_EQ(data->quBrevanta.RecordCount(), 3);
}

// --- Modify Existing Loan -----------------------------------------------------

TEST_F(BrevantaRecords, TheLoanEditorShowsTheDesksTextsAndLimitsAndSavesTheCurrentLoan) {
    OpenWithDeskForms();
    ClickLoan("1002");
    Then("fmBVSF0201", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Modify Existing Loan Information");
        // Texts of the loan columns are compared trimmed, here and below, so that blanks filling
        // up a column do not count as a difference.
        EXPECT_EQ(forms::Find<forms::DBEdit>(f, "deLoan")->Text().trimmed(), "1002");
        const std::pair<const char*, const char*> labels[] = {
            {"lbGrossFees", "Gross Fees ($)"},
            {"lbNetFees", "Net Fees ($)"},
            {"lbTaxPaymentAmount", "Tax Payment($)"},
            {"lbInsurancePaymentAmount", "Insurance Payment($)"},
            {"lbOtherPaymentAmount", "Other Payment($)"},
        };
        for (const auto& [label, text] : labels) EXPECT_EQ(LabelOf(f, label), text) << label;
        // The first element names the type std::pair, and the other two take it from there.
        for (const auto& [box, length] : {std::pair{"deZipCode", 10}, {"deHomePhone", 13}, {"deWorkPhone", 13}})
            EXPECT_EQ(forms::Find<forms::DBEdit>(f, box)->MaxLength(), length) << box;
        Type(f, "deCity", "PEORIA");
        Press(f, "BitBtn1");
    });
    window->RunCommand("ModifyExistingLoan");
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
    EXPECT_EQ(CommittedValue("select CITY from LOANS where LOAN = :L", {"1002"}).toString().trimmed(), "PEORIA");
    // The editor must leave no filter on the shared table; one left on would narrow what the next
    // reader of LOANS sees.
    EXPECT_FALSE(fresh.dm->taLOANS.Filtered());
    EXPECT_EQ(vars.SelectedLoan.Value(), "1002");
    // Saving must keep the desk on the loan that was edited, both in the shared selection and in
    // the grid's current row.
    EXPECT_EQ(GridLoan(), "1002");

    // Cancel drops the edits.
    Then("fmBVSF0201", [](forms::Form& f) {
        Type(f, "deCity", "JOLIET");
        Press(f, "BitBtn2");
    });
    window->RunCommand("ModifyExistingLoan");
    // PEORIA is the city saved by the first run; JOLIET would mean that Cancel had stored the
    // edit.
    EXPECT_EQ(CommittedValue("select CITY from LOANS where LOAN = :L", {"1002"}).toString().trimmed(), "PEORIA");
}

TEST_F(BrevantaRecords, TheLoanEditorsPrintSavesFirstAndPrintsTheBorrowerViewAsCommitted) {
    PrintToPdf();
    OpenWithDeskForms();
    ClickLoan("1001");
    Then("fmBVSF0201", [](forms::Form& f) {
        Type(f, "deNetFees", "75.25");
        Press(f, "PrintButton");
    });
    window->RunCommand("ModifyExistingLoan");
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
    // 75.25 has an exact binary form, so comparing it as a double brings in no rounding of its
    // own.
    EXPECT_DOUBLE_EQ(CommittedValue("select NETFEES$ from LOANS where LOAN = :L", {"1001"}).toDouble(), 75.25);
    const QString printed = PrintedText();
    EXPECT_TRUE(printed.contains("Net Loan Fees:")) << printed.toStdString();
    // The amount was typed just before Print, so finding it on the page shows that the page was
    // made from the saved row and not from the values before the edit.
    EXPECT_TRUE(printed.contains("$75.25"));
}

TEST_F(BrevantaRecords, AnEditorWhosePostFailsComesBackWithTheEditsAndStoresNothingUntilCorrected) {
    OpenWithDeskForms();
    ClickLoan("1001");
    Then("fmBVSF0201", [](forms::Form& f) {
        Type(f, "deCity", "PEORIA");
        // Month 13 and day 45 cannot be read as a date, which makes the post fail although the
        // city beside it is good.
        Type(f, "deBirthDate", "13/45/2024");
        Press(f, "BitBtn1");
    });
    // On the returned form both entries are still there, the bad date as it was typed. Only the
    // date is corrected, so PEORIA in the row afterwards comes from the first round of typing.
    Then("fmBVSF0201", [](forms::Form& f) {
        EXPECT_EQ(forms::Find<forms::DBEdit>(f, "deCity")->Text().trimmed(), "PEORIA");
        EXPECT_EQ(forms::Find<forms::DBEdit>(f, "deBirthDate")->Text(), "13/45/2024");
        Type(f, "deBirthDate", "04/05/1980");
        Press(f, "BitBtn1");
    });
    window->RunCommand("ModifyExistingLoan");
    // OK is pressed twice but just the first press may complain; a second box would mean the
    // corrected date was refused as well.
    ASSERT_EQ(Complaints().size(), 1);
    EXPECT_EQ(CommittedValue("select CITY from LOANS where LOAN = :L", {"1001"}).toString().trimmed(), "PEORIA");
    // Dates are typed month first: 04/05/1980 is April 5.
    EXPECT_EQ(CommittedValue("select BIRTHDATE from LOANS where LOAN = :L", {"1001"}).toDate(), QDate(1980, 4, 5));
    EXPECT_FALSE(fresh.dm->taLOANS.Filtered());
}

TEST_F(BrevantaRecords, OkOnAnEditorWithNoLoanPostsNothingAndClosesAsOk) {
    OpenWithDeskForms();
    // Set after the window is open, so that the selection names a loan that does not exist at the
    // moment the editor looks for it.
    vars.SelectedLoan = QString("NOSUCH");
    Then("fmBVSF0201", [](forms::Form& f) {
        EXPECT_TRUE(forms::Find<forms::DBEdit>(f, "deLoan")->Text().trimmed().isEmpty());
        Press(f, "BitBtn1");
    });
    window->RunCommand("ModifyExistingLoan");
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
    // Zero tells the caller that the form was closed by OK, not by Cancel, even though there was
    // nothing to post.
    EXPECT_EQ(vars.EntryCancelled, 0);
    // The empty row the editor stood on is not stored by leaving it.
    EXPECT_EQ(CommittedValue("select count(*) from LOANS").toInt(), 2);
    EXPECT_FALSE(fresh.dm->taLOANS.Filtered());
}

// --- Modify Loan Balances and View Borrower Information ---------------------------

TEST_F(BrevantaRecords, TheBalancesFormPreviewsTheDesksBorrowerViewAndSavesOnOk) {
    OpenWithDeskForms();
    ClickLoan("1002");
    Then("fmBVSF1201", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Modify Loan Balances");
        Type(f, "deCURRENTPRINCIPALBALANCE$", "875.50");
        Press(f, "PrintButton");  // previews; the form stays open
        Press(f, "BitBtn1");
    });
    window->RunCommand("ModifyLoanBalances");
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
    // Print on this form goes to the preview, so the captured pages are examined here and no PDF
    // is set up. The size is asserted first because the lines below read from that one preview.
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(PreviewedText("qtLOAN"), QStringList{"1002"});
    EXPECT_EQ(PreviewedText("qlGROSSFEES$"), QStringList{"Gross Loan Fees:"});
    // OK is pressed after the preview, and the new balance must be committed by it.
    EXPECT_DOUBLE_EQ(
        CommittedValue("select CURRENTPRINCIPALBALANCE$ from LOANS where LOAN = :L", {"1002"}).toDouble(), 875.50);
    EXPECT_FALSE(fresh.dm->taLOANS.Filtered());
}

TEST_F(BrevantaRecords, ViewBorrowerInformationPreviewsTheCurrentLoanWithTheDesksFeeLabels) {
    // The fees go straight into the row before the window opens, so the amounts previewed below
    // come from the database and not from any form.
    Exec("update LOANS set GROSSFEES$ = ?, NETFEES$ = ? where LOAN = ?", {120.0, 80.0, "1002"});
    OpenWithDeskForms();
    ClickLoan("1002");
    window->RunCommand("ViewBorrowerInformation");
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(PreviewedText("qlReportTitle"), QStringList{"Borrower Information"});
    EXPECT_EQ(PreviewedText("qtLOAN"), QStringList{"1002"});
    EXPECT_EQ(PreviewedText("qlGROSSFEES$"), QStringList{"Gross Loan Fees:"});
    EXPECT_EQ(PreviewedText("qtGROSSFEES$"), QStringList{"$120.00"});
    EXPECT_EQ(PreviewedText("qlNETFEES$"), QStringList{"Net Loan Fees:"});
    EXPECT_EQ(PreviewedText("qtNETFEES$"), QStringList{"$80.00"});
    // Viewing must not move the desk away from the loan it was on.
    EXPECT_EQ(vars.SelectedLoan.Value(), "1002");
    EXPECT_TRUE(fresh.dm->dbLOANS.InTransaction());  // browsing again

    // The loan-record commands are enabled by their forms.
    for (const char* item : {"AddNewLoan", "ModifyExistingLoan", "ViewBorrowerInformation", "ModifyLoanBalances",
                             "PostPayment", "PostPayoff", "PostTransactionHistory"})
        EXPECT_TRUE(window->CommandEnabled(item)) << item;
}

} // namespace
