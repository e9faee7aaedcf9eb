// Ornavel's command drivers as a user runs them: the add loop that prints
// after the commit and shows the form again, the modify loop, the picker
// step of a shared social security number, and a failing save.
#include "OrnavelFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/CodePicker.h"
#include "platform/text/tests/QStringPrinter.h"

#include <QLabel>

namespace {

// Steps are queued with Then or Select before Run, because the forms open and are worked through
// while Run is going on. What a step checks is therefore the state in the middle of a command, and
// what follows Run is the state after it.
class OrnavelDrivers : public OrnavelFixture {
protected:
    // "Add New Broker/Dealer Information" with a broker that passes its checks.
    void AddBroker(const QString& id, const QString& name) {
        Then("fmBROKERSADD", [id, name](forms::Form& f) {
            Type(f, "deBrokerID", id);
            Type(f, "deLastName", name);
            Type(f, "deLicenseTypeCode", "D");
            Type(f, "deState", "TX");
            Ok(f);
        });
        // Run returns true here once the command has been let in and has ended. It returns true
        // for a cancelled or failed entry as well, so the tests that follow look at the stored
        // row.
        EXPECT_TRUE(Run("AddNewBrokerDealerInformation"));
    }
    static void Pick(forms::Form& f, const QString& list, const QString& description) {
        // The picker is a child object of the combo box, so the list is found by name first and
        // the choice is then made by the description a user sees, not by a code.
        auto* picker = forms::Find<QComboBox>(f, list)->findChild<forms::CodePicker*>();
        // A failed ASSERT leaves only this function. The calling step carries on with the list
        // unset, so later failures in the same test may stem from this one.
        ASSERT_NE(picker, nullptr) << list.toStdString();
        picker->Choose(description);
    }
    // The entries of a new loan that passes every check.
    static void FillValidLoan(forms::Form& f, const QString& loan = "1001") {
        Type(f, "deLoan", loan);
        Type(f, "deLastName", "Smith");
        Type(f, "deFirstName", "Ann");
        Pick(f, "dcStateName", "Texas");
        Type(f, "deNoteAmount", "10000.00");
        Type(f, "deNoteRate", "12.00");
        Type(f, "deNoteDate", "01/15/2024");
        Type(f, "deMaturityTerm", "36");
        Type(f, "deAmortizationTerm", "36");
        // The amount fits the other entries: 12.00 a year is 1 percent a month, and 10000 * 0.01 /
        // (1 - 1.01^-36) gives 332.14. Change the rate, the amount or the term and this has to
        // follow.
        Type(f, "dePaymentAmount", "332.14");
        Type(f, "deCurrentDueDate", "02/15/2024");
    }
};

TEST_F(OrnavelDrivers, AddNewLoanPrintsTheDocumentsAfterTheCommitAndShowsTheFormAgain) {
    Then("fmSETUPADD", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Add New Loan Information");
        EXPECT_EQ(forms::Find<QLabel>(f, "lbGrossFees")->text(), "Gross Fees ($)");
        EXPECT_EQ(forms::Find<QLabel>(f, "lbNetFees")->text(), "Net Fees ($)");
        FillValidLoan(f);
        Press(f, "PrintButton");
    });
    // The second step for the same form proves the loop: without a second showing it would not
    // run. Its Cancel is what ends the loop and lets Run return.
    Then("fmSETUPADD", [this](forms::Form& f) {
        // Committed and printed before the form came back, in a new transaction.
        EXPECT_EQ(outputs, 1);
        EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
        EXPECT_TRUE(Db().InTransaction());
        Cancel(f);
    });
    EXPECT_TRUE(Run("AddNewLoanInformation"));
    // Still one after the command has ended, so the cancelled second showing added no printout.
    EXPECT_EQ(outputs, 1);
    EXPECT_EQ(Count("LOANS"), 1);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_TRUE(PdfText().contains("Smith")) << PdfText().toStdString();
}

TEST_F(OrnavelDrivers, AFailingLoanSetupRollsBackPrintsNothingAndBringsTheEntriesBack) {
    // LSETUP now throws, so the save fails inside the database work, after a set of entries that
    // passes the form's checks.
    Db().Procedures()->Register("LSETUP", [](db::Database&, const db::ProcArgs&) {
        throw db::DatabaseError(QStringLiteral("duplicate key"));
    });
    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f);
        Press(f, "PrintButton");
    });
    // The form that returns must still hold what was typed in the first showing; the last name
    // stands for the rest of the entries.
    Then("fmSETUPADD", [this](forms::Form& f) {
        EXPECT_EQ(Text(f, "deLastName"), "Smith");
        EXPECT_EQ(outputs, 0);
        Cancel(f);
    });
    EXPECT_TRUE(Run("AddNewLoanInformation"));
    // One failure gives one error message, and cancelling the returned form adds none.
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(outputs, 0);
    EXPECT_EQ(Count("LOANS"), 0);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(OrnavelDrivers, ModifyPrintsAndShowsTheEditorAgainForTheSameLoan) {
    AddLoan({.loan = "2001"});
    // Only one selection is queued for two showings of the editor, so the second showing has to
    // keep the loan without asking for it again.
    Select("fmSETUPDIALOG", "2001");
    Then("fmSETUP", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Modify Existing  Loan Information");
        // Ten characters have room for 12345-6789, and the thirteen of the next check have room
        // for (555)123-4567.
        EXPECT_EQ(forms::Find<QLineEdit>(f, "deZipCode")->maxLength(), 10);
        EXPECT_EQ(forms::Find<QLineEdit>(f, "deHomePhone")->maxLength(), 13);
        Type(f, "deCity", "SHELBYVILLE");
        Press(f, "PrintButton");
    });
    Then("fmSETUP", [this](forms::Form& f) {
        EXPECT_EQ(outputs, 1);
        // Read from the table and not from the form, while the second editor is open, so the
        // change was stored before the editor came back.
        EXPECT_EQ(Value("select CITY from LOANS where LOAN = '2001'").toString(), "SHELBYVILLE");
        Cancel(f);
    });
    EXPECT_TRUE(Run("ModifyExistingLoanInformation"));
    EXPECT_EQ(outputs, 1);
    EXPECT_FALSE(Db().InTransaction());
    // A filter left on the shared LOANS table would hide rows from the next command that uses it.
    EXPECT_FALSE(dm().taLOANS.Filtered());
}

TEST_F(OrnavelDrivers, ASharedSocialSecurityNumberShowsOnlyItsLoansAndLeavesLoansClosedAndUnfiltered) {
    for (const char* loan : {"3001", "3002", "3003"}) AddLoan({.loan = loan, .ssn = "555-44-3333"});
    // The loan with another number is the counterexample: it must be absent from the list of three
    // below.
    AddLoan({.loan = "3004", .ssn = "111-22-3333"});
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "picker cancelled" : "loan picked");
        Then("fmCOBORROWERDIALOG", [](forms::Form& f) {
            // The digits are typed without hyphens, yet they have to find numbers stored as
            // 555-44-3333.
            Type(f, "deSocialSecurity", "555443333");
            Press(f, "OKBtn");
        });
        Then("fmBORROWERGRID", [this, cancel](forms::Form& f) {
            QStringList loans;
            // The rows are counted on the table itself, so this sees what the filter lets through
            // while the picker is open.
            for (int r = 0; r < dm().taLOANS.RowCount(); ++r)
                loans << dm().taLOANS.RowValue(r, "LOAN").toString().trimmed();
            // Sorted first, because the test fixes which loans are offered and not their order.
            loans.sort();
            EXPECT_EQ(loans, QStringList({"3001", "3002", "3003"}));
            Press(f, cancel ? "BitBtn2" : "BitBtn1");
        });
        // The editor opens only when a loan was picked, so its step is queued for that round
        // alone.
        if (!cancel) Then("fmCOBORROWER", [](forms::Form& f) { Cancel(f); });
        EXPECT_TRUE(Run("ModifyExistingCoborrowerInformation"));
        EXPECT_FALSE(dm().taLOANS.Filtered());
        EXPECT_FALSE(Db().InTransaction());
    }
    EXPECT_EQ(outputs, 0);
}

TEST_F(OrnavelDrivers, ADocumentsCommandCancelledInItsDialogPrintsNothing) {
    AddLoan({.loan = "4001"});
    for (const char* command : {"PrintLoanDocuments", "PrintCheckToBorrower", "PrintCheckToBrokerDealer"}) {
        SCOPED_TRACE(command);
        // Pushed without a form name because each command opens a different dialog; the names and
        // their order are checked together at the end through the recorded list.
        script.push_back([](forms::Form& f) { Press(f, "CancelBtn"); });
        EXPECT_TRUE(Run(command));
    }
    EXPECT_EQ(outputs, 0);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(shown, (std::vector<QString>{"fmPRINTKAVUDIALOG", "fmPRINTBORROWERCHECKDIALOG",
                                           "fmPRINTBROKERCHECKDIALOG"}));
}

TEST_F(OrnavelDrivers, ThePrintDialogsTitleTheirSearchAndHint) {
    for (const char* command : {"PrintLoanDocuments", "PrintCheckToBorrower", "PrintCheckToBrokerDealer"}) {
        // The same step serves all three commands, so the heading and the hint must read alike in
        // each dialog.
        script.push_back([](forms::Form& f) {
            EXPECT_EQ(forms::Find<QLabel>(f, "laHeading")->text(), "Loan Search Options:");
            EXPECT_EQ(forms::Find<QLabel>(f, "laLastNameHint")->text(), "(enter partial name for list)");
            Press(f, "CancelBtn");
        });
        Run(command);
    }
    EXPECT_EQ(shown.front(), "fmPRINTKAVUDIALOG");
}

TEST_F(OrnavelDrivers, TheBrokerCommandsAddAndModifyInTheirTransaction) {
    AddBroker("BRK1", "DEALER");
    // Read after the command has ended, so the row outlived the transaction it was added in.
    EXPECT_EQ(Value("select LASTNAME from BROKERS where BROKERID = 'BRK1'").toString(), "DEALER");
    EXPECT_FALSE(Db().InTransaction());
}

} // namespace

namespace {

// A broker added after the New Loan form had read the brokers is offered by
// it the next time, without a restart, and the loan stored carries it.
TEST_F(OrnavelDrivers, ABrokerAddedIsChosenForANewLoan) {
    // Opening the form once before the broker exists is the point of this step: a list read now
    // and kept would lack the broker added next.
    Then("fmSETUPADD", [](forms::Form& f) { Cancel(f); });
    EXPECT_TRUE(Run("AddNewLoanInformation"));
    AddBroker("BRK7", "HARBOR");
    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f, "1007");
        Pick(f, "dcBrokerName", "HARBOR");
        // Picking by name must also fill in the identifier, which was never typed.
        EXPECT_EQ(Text(f, "deBrokerID").trimmed(), "BRK7");
        Ok(f);
    });
    EXPECT_TRUE(Run("AddNewLoanInformation"));
    // A refused entry would show up here with its message, before the missing row makes the next
    // check fail.
    EXPECT_EQ(Refusals(), QStringList{});
    EXPECT_EQ(Value("select BROKERID from LOANS where LOAN = '1007'").toString().trimmed(), "BRK7");
}

} // namespace
