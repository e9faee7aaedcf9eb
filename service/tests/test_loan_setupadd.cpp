// "Add New Borrower Information" as the user runs it: the form, its checks in
// their order with their messages, automatic loan numbers and the counter in
// the command's transaction, the payment rule, what LSETUP stores, errors
// that bring the form back, and the print step.
#include "LoanRecordTest.h"

#include "platform/text/Dates.h"


namespace {

// Each test scripts the add form before it opens: Then registers a handler for one showing of
// fmSETUPADD, handlers run in the order registered, and Add runs the menu command that shows the
// form. A handler fills the boxes and ends with a button: BitBtn1 saves, PrintButton saves and
// prints, BitBtn2 cancels. A refused entry shows the form again within the same command, so such a
// test needs a further handler that cancels or corrects. After Add the tests read the message
// boxes, the fields of vars, the loan counter and the stored columns.
class NewLoanEntry : public LoanRecordTest {
protected:
    // The command returns after the last showing of the form is closed, which is why results can
    // be checked straight after it. Handlers must be registered beforehand.
    void Add() { menu->RunCommand("AddNewBorrowerInformation1"); }
    // One attempt on the add form, then Cancel on the form shown again.
    void RefusedThenCancelled(Step entry, const char* button = "BitBtn1") {
        // The caller's entries go in before the button is pressed, so the checks see them
        // together. The button can be changed because PrintButton reaches the checks too, with one
        // message worded differently.
        Then("fmSETUPADD", [=](forms::Form& f) {
            entry(f);
            Press(f, button);
        });
        // This second handler must also be in place before Add, since the form comes back while
        // the command is still running.
        Then("fmSETUPADD", [](forms::Form& f) { Press(f, "BitBtn2"); });
        Add();
    }
};

// One box of the form and the text to type into it. Both pointers refer to string literals in the
// tables below, so nothing here is owned.
struct Break {
    const char* box;
    const char* text;
};

struct CheckCase {
    // Position counted from 1, used for the failure trace alone. The loop goes by the index, so a
    // row inserted in the middle needs the later numbers and the expected count of 56 adjusted by
    // hand.
    int number;
    Break broken;
    const char* message;  // shown under "Invalid", or by the default error box with a full stop
};

// Every check, in order. Row N breaks its own entry and those of every row
// after it: only check N's message may come up, so the order is the table's.
const CheckCase kChecks[] = {
    {1, {"deLoan", ""}, "Invalid Loan Number"},
    {2, {"deState", "ZZ"}, "Invalid State Code"},
    {3, {"deBirthDate", "13/45/2000"}, "Invalid Birth Date."},
    {4, {"deSpouseBirthDate", "soon"}, "Invalid Spouse Birth Date."},
    {5, {"deExpireDate", "soon"}, "Invalid Credit Card Expiration Date."},
    {6, {"deBorrowerTypeCode", "Q"}, "Invalid Borrower Type Code"},
    {7, {"dePremiumAmount", "-1"}, "Invalid Credit Life Premium Amount"},
    {8, {"deCoverageAmount", "-1"}, "Invalid Credit Life Coverage Amount"},
    {9, {"deCancellAmount", "-1"}, "Invalid Credit Life Cancellation Amount"},
    {10, {"dePolicyDate", "soon"}, "Invalid Credit Life Policy Date."},
    {11, {"dePolicyTerm", "-1"}, "Invalid Policy Term"},
    {12, {"deNoteAmount", "0"}, "Invalid Note Amount"},
    {13, {"deNoteDate", "soon"}, "Invalid Note Date."},
    {14, {"deNoteRate", "-1"}, "Invalid Note Rate"},
    {15, {"deAmountFinanced", "-1"}, "Invalid Amount Financed"},
    {16, {"deGrossFees", "-1"}, "Invalid Gross Fees"},
    {17, {"deNetFees", "-1"}, "Invalid Net Fees"},
    {18, {"deManagementFees", "-1"}, "Invalid Management Fees"},
    {19, {"deBrokerFees", "-1"}, "Invalid Broker Fees"},
    {20, {"dePoints", "-1"}, "Invalid Points"},
    {21, {"dePrimeRate", "-1"}, "Invalid Prime Rate"},
    {22, {"deRateTypeCode", "Q"}, "Invalid Rate Type Code"},
    {23, {"deAnnualCap", "-1"}, "Invalid Annual Cap"},
    {24, {"deLifeTimeCap", "-1"}, "Invalid Life Time Cap"},
    {25, {"deRateMargin", "-1"}, "Invalid Rate Margin"},
    {26, {"deRateIndexCode", "Q"}, "Invalid Rate Index Code"},
    {27, {"deAPR1", "-1"}, "Invalid APR1"},
    {28, {"deAPR2", "-1"}, "Invalid APR2"},
    {29, {"deLoanTypeCode", "QQ"}, "Invalid Loan Type Code"},
    {30, {"deMaturityTerm", "0"}, "Invalid Maturity Term"},
    {31, {"deAmortizationTerm", "-1"}, "Invalid Amortization Term"},
    {32, {"deAmortizationCode", "Q"}, "Invalid Amortization Code"},
    {33, {"dePaymentFrequencyCode", "Z"}, "Invalid Payment Frequency Code"},
    {34, {"dePaymentAmount", "0"}, "Invalid Payment Amount"},
    {35, {"deGraceDays", "-1"}, "Invalid Grace Days"},
    {36, {"deLateCharge", "-1"}, "Invalid Late Charge"},
    {37, {"dcPrepayIndicator", "y"}, "Invalid Prepayment Indicator Code"},
    {38, {"dePrepayTerm", "-1"}, "Invalid Prepayment Term"},
    {39, {"deNumberLiens", "-1"}, "Invalid Number of Liens"},
    {40, {"deLiensAmount", "-1"}, "Invalid Liens Amount"},
    {41, {"dcStatementIndicator", "y"}, "Invalid Statement Indicator Code"},
    {42, {"dcBillingDay", "x"}, "Invalid Billing Day."},
    {43, {"dcRefinanceIndicator", "y"}, "Invalid Refinance Indicator Code"},
    {44, {"deLoanRepID", "ZZZ"}, "Invalid Loan Rep ID"},
    {45, {"deBrokerID", "ZZZ"}, "Invalid Broker ID"},
    {46, {"deCompanyCode", "ZZZ"}, "Invalid Company Code"},
    {47, {"deBranchCode", "ZZZ"}, "Invalid Branch Code"},
    {48, {"dcForeclosureIndicator", "y"}, "Invalid Foreclosure Indicator"},
    {49, {"dcBankruptcyIndicator", "y"}, "Invalid Bankruptcy Indicator"},
    {50, {"deBankStatusCode", "999"}, "Invalid Bank Status Code"},
    {51, {"deBalloonPaymentDate", "soon"}, "Invalid Balloon Payment Date."},
    {52, {"deBalloonPaymentAmount", "-1"}, "Invalid Balloon Payment Amount"},
    {53, {"deTaxPaymentAmount", "-1"}, "Invalid Tax Payment Amount"},
    {54, {"deInsurancePaymentAmount", "-1"}, "Invalid Insurance Payment Amount"},
    {55, {"deOtherPaymentAmount", "-1"}, "Invalid Other Payment Amount"},
    {56, {"deCurrentDueDate", "01/14/2024"}, "Invalid First Payment Date less than Note Date"},
};

// Pass i expects the message of row i+1 alone: the rows before it keep valid entries and must
// pass, and the first failure must stop the checks after it. With i = 54, deOtherPaymentAmount and
// deCurrentDueDate are both bad and "Invalid Other Payment Amount" must win. In the last pass just
// the due date is bad, 01/14/2024 being one day before the valid note date of 01/15/2024.
TEST_F(NewLoanEntry, EachCheckInItsOrderRefusesWithItsMessageAndBringsTheFormBack) {
    // Pins the length of the table, so a check added or dropped has to be reflected here on
    // purpose.
    ASSERT_EQ(std::size(kChecks), 56u);
    for (size_t i = 0; i < std::size(kChecks); ++i) {
        SCOPED_TRACE(kChecks[i].number);
        // The recorder keeps its messages from pass to pass; without this the comparison with a
        // single message would fail from the second pass on.
        boxes.Clear();
        // Capturing i by reference is fine because the handlers run inside this call, before the
        // loop moves on.
        RefusedThenCancelled([&](forms::Form& f) {
            FillValidLoan(f);
            // Typed after FillValidLoan, so the bad text replaces the valid one.
            for (size_t later = i; later < std::size(kChecks); ++later)
                Type(f, kChecks[later].broken.box, kChecks[later].broken.text);
        });
        EXPECT_EQ(Complaints(), QStringList{kChecks[i].message});
        EXPECT_EQ(vars.EntryCancelled, 1);
        // Cancel has to leave no transaction open, or the next pass would start inside the old
        // one.
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
    }
    // Counted once at the end: none of the 56 refused entries may have left a row behind.
    EXPECT_EQ(fresh.Count("LOANS"), 0);
}

// Covers text that cannot be converted at all, as opposed to a number out of range. The two are
// told apart by the full stop: "0" as note amount gives "Invalid Note Amount" in the table above,
// an empty box gives "Invalid Note Amount." here.
TEST_F(NewLoanEntry, TextThatIsNoNumberOrDateRaisesTheFieldsMessage) {
    struct Case {
        Break broken;
        // Part of the case because the wording can depend on it: "abc" as balloon amount gives
        // "Invalid Balloon Payment Amount." with BitBtn1 but "Invalid BalloonPaymentAmount." with
        // PrintButton.
        const char* button;
        const char* error;
    };
    // The policy term "1.5" is a number but not a whole one, and it is refused like plain text.
    const Case cases[] = {
        {{"dePremiumAmount", "abc"}, "BitBtn1", "Invalid Credit Life Premium Amount."},
        {{"dePolicyTerm", "1.5"}, "BitBtn1", "Invalid Policy Term."},
        {{"deNoteAmount", ""}, "BitBtn1", "Invalid Note Amount."},
        {{"deMaturityTerm", "ten"}, "BitBtn1", "Invalid Maturity Term."},
        {{"deBalloonPaymentAmount", "abc"}, "BitBtn1", "Invalid Balloon Payment Amount."},
        {{"deBalloonPaymentAmount", "abc"}, "PrintButton", "Invalid BalloonPaymentAmount."},
        {{"deCurrentDueDate", "soon"}, "BitBtn1", "Invalid First Payment Due Date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken.box);
        boxes.Clear();
        RefusedThenCancelled(
            [&](forms::Form& f) {
                FillValidLoan(f);
                Type(f, c.broken.box, c.broken.text);
            },
            c.button);
        EXPECT_EQ(Complaints(), QStringList{c.error});
    }
}

TEST_F(NewLoanEntry, EdgeValuesThatPass) {
    struct Case {
        // A list, since some values pass only together: the payment "abc" is accepted because the
        // amortization term beside it is 0.
        std::vector<Break> entries;
    };
    const Case cases[] = {
        {{{"dcBillingDay", "31"}}},
        {{{"dcBillingDay", "0"}}},
        {{{"dcBillingDay", "8"}}},
        {{{"deCurrentDueDate", "01/15/2024"}}},          // the note date itself
        {{{"deAmortizationTerm", "0"}, {"dePaymentAmount", "abc"}}},  // the payment is computed
        {{{"deBirthDate", " "}, {"dePolicyDate", ""}}},  // optional dates left out
        {{{"deZipCode", "75001"}, {"deZipExtension", ""}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Loan numbers follow the order of the rows, 2000 for the first and 2006 for the seventh.
        // The checks after the loop rely on this, so a new row belongs at the end.
        const QString loan = QString::number(2000 + n++);
        SCOPED_TRACE(loan.toStdString());
        boxes.Clear();
        Then("fmSETUPADD", [&](forms::Form& f) {
            FillValidLoan(f, loan);
            for (const Break& b : c.entries) Type(f, b.box, b.text);
            Press(f, "BitBtn1");
        });
        Add();
        EXPECT_EQ(Complaints(), QStringList{});
        // An invalid value would mean that no such loan was stored, so this proves the save as
        // well as the silence of the checks.
        EXPECT_TRUE(Stored(loan, "LOAN").isValid());
    }
    // 2000 and 2002 are the first and third rows, with billing days 31 and 8.
    EXPECT_EQ(Stored("2000", "BILLINGDAY").toInt(), 31);
    EXPECT_EQ(Stored("2002", "BILLINGDAY").toInt(), 8);
    // The blank between ZIP code and extension is stored even when the extension is empty, so the
    // text is six characters long.
    EXPECT_EQ(Stored("2006", "ZIPCODE").toString(), "75001 ");
}

// The dates are month ends, chosen so that adding months has to fall back to the last day of a
// shorter month. The expected values below come from the dates and terms typed here.
TEST_F(NewLoanEntry, OkStoresTheLoanThroughLsetupWithItsDerivedValues) {
    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f);
        Type(f, "deNoteDate", "01/31/2024");
        Type(f, "deCurrentDueDate", "02/29/2024");
        Type(f, "deMaturityTerm", "1");
        Type(f, "dePrepayTerm", "36");
        Type(f, "dePolicyDate", "03/31/2024");
        Type(f, "dePolicyTerm", "11");
        Type(f, "deZipCode", "75001");
        Type(f, "deZipExtension", "1234");
        Type(f, "deHomeAreaCode", "214");
        Type(f, "deHomePrefix", "555");
        Type(f, "deHomePhone", "0101");
        // 99 is a marker that must not survive, because APR 1 is computed at the save. APR 2 is
        // stored as typed, which the 7.5 shows.
        Type(f, "deAPR1", "99");
        Type(f, "deAPR2", "7.5");
        Type(f, "deLateCharge", "15");
        // The description is chosen from the list, but the column receives its code, checked below
        // as "F".
        forms::Find<forms::ComboBox>(f, "dcLateChargeTypeDescription")->Choose("Fixed Dollar Amount");
        Pick(f, "dcBranchName", "None");
        Press(f, "BitBtn1");
    });
    Add();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_EQ(vars.EntryCancelled, 0);
    EXPECT_EQ(QString(vars.SelectedLoan), "1001");
    // A successful save must end the command's transaction too, not just a cancelled one.
    EXPECT_FALSE(dm().dbLOANS.InTransaction());

    EXPECT_EQ(Stored("1001", "LASTNAME").toString(), "Smith");
    EXPECT_EQ(Stored("1001", "STATE").toString(), "TX");
    EXPECT_EQ(Stored("1001", "ZIPCODE").toString(), "75001 1234");
    EXPECT_EQ(Stored("1001", "HOMEPHONE").toString(), "(214)555-0101");
    // Without any part of the work number the punctuation is still stored, so an absent phone
    // number is not an empty string in this column.
    EXPECT_EQ(Stored("1001", "WORKPHONE").toString(), "()-");
    // One month after 01/31/2024 would be 02/31, so the day drops to 29, 2024 being a leap year.
    EXPECT_EQ(Stored("1001", "MATURITYDATE").toDate(), QDate(2024, 2, 29));
    // 36 months from the note date. January has 31 days, so the day stays.
    EXPECT_EQ(Stored("1001", "PREPAYDATE").toDate(), QDate(2027, 1, 31));
    // Eleven months after 03/31/2024 lands in February 2025, which ends on the 28th.
    EXPECT_EQ(Stored("1001", "POLICYENDDATE").toDate(), QDate(2025, 2, 28));
    // The payment day is 31, as in the note date, although the first payment is due on the 29th.
    // Taking it from the due date would lose the month-end day.
    EXPECT_EQ(Stored("1001", "PAYMENTDAY").toInt(), 31);
    EXPECT_EQ(Stored("1001", "CURRENTDUEDATE").toDate(), QDate(2024, 2, 29));
    // The dates this test does not type are stored as fixed values, and not the same one:
    // 09/09/9999 for the birth and balloon dates, 12/30/1899 for the spouse's birth date. Code
    // that reads these columns has to know both.
    EXPECT_EQ(Stored("1001", "BIRTHDATE").toDate(), QDate(9999, 9, 9));
    EXPECT_EQ(Stored("1001", "SPOUSEBIRTHDATE").toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(Stored("1001", "BALLOONPAYMENTDATE").toDate(), QDate(9999, 9, 9));
    EXPECT_EQ(Stored("1001", "LATECHARGETYPECODE").toString(), "F");
    EXPECT_EQ(Stored("1001", "EMPLOYEEID").toString().trimmed(), "ADMIN");
    EXPECT_EQ(Stored("1001", "COUNTRYCODE").toString(), "US");
    EXPECT_EQ(Stored("1001", "BANKSTATUSCODE").toString(), "000");
    EXPECT_EQ(Stored("1001", "ACCOUNTSTATUSCODE").toString(), "11");
    EXPECT_EQ(Stored("1001", "TIERONEMONTHS").toInt(), 1);
    EXPECT_DOUBLE_EQ(Stored("1001", "SECONDPAYMENTAMOUNT").toDouble(), 332.14);
    EXPECT_DOUBLE_EQ(Stored("1001", "APR2").toDouble(), 7.5);
    // The typed APR gives way to the computed one. A term of one month: its
    // one payment repays the note with the month's interest, so APR 1 is the
    // note rate (the old series of 332.14 alone against 10,000.00 gave -1,160 %).
    EXPECT_NEAR(Stored("1001", "APR1").toDouble(), Stored("1001", "NOTERATE").toDouble(), 1e-6);
}

// The number is built from the trimmed last name, cut to three characters and trimmed again,
// followed by the counter plus one. " de Vries" becomes "de Vries", then "de " and "de", and with
// the counter at 100002 the loan is "de100003". A name of blanks leaves no letters and is refused.
TEST_F(NewLoanEntry, AutomaticNumbersAreThreeLettersOfTheLastNameAndTheNextCounter) {
    vars.AutomaticLoanNumbers = true;
    struct Case {
        const char* lastName;
        const char* loan;  // empty: refused
        // Null for the rows that must be stored; the test branches on it.
        const char* refusal;
    };
    const Case cases[] = {
        {"Smith", "Smi100001", nullptr},
        {"Li", "Li100002", nullptr},
        {" de Vries", "de100003", nullptr},
        {"     ", "", "Invalid Last Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastName);
        boxes.Clear();
        // Read anew for each row, since every accepted loan moves the counter on for the next one.
        const int before = NextNumber();
        Then("fmSETUPADD", [&](forms::Form& f) {
            // With automatic numbers the box opens holding ten blanks, not empty as with typed
            // numbers. The "IGNORED" typed next must have no effect, which the check after the
            // loop confirms.
            EXPECT_EQ(Text(f, "deLoan"), QString(10, ' '));
            FillValidLoan(f, "IGNORED");
            Type(f, "deLastName", c.lastName);
            Press(f, "BitBtn1");
        });
        // Registered for the refused row alone, because an accepted entry does not bring the form
        // back.
        if (c.refusal) Then("fmSETUPADD", [](forms::Form& f) { Press(f, "BitBtn2"); });
        Add();
        if (c.refusal) {
            EXPECT_EQ(Complaints(), QStringList{c.refusal});
            // Read after the Cancel, so it shows that the counter ends unchanged, not whether it
            // had moved in between.
            EXPECT_EQ(NextNumber(), before);
        } else {
            EXPECT_EQ(Complaints(), QStringList{});
            EXPECT_EQ(QString(vars.SelectedLoan), c.loan);
            EXPECT_EQ(QString(vars.SelectedLastName), QString(c.lastName).trimmed());
            EXPECT_EQ(NextNumber(), before + 1);
            EXPECT_TRUE(Stored(c.loan, "LOAN").isValid());
        }
    }
    EXPECT_FALSE(Stored("IGNORED", "LOAN").isValid());
}

// The stored number is in capitals while the generated one would be "Smi100001", so the comparison
// must ignore case. As the refusal leaves the counter at 100000, the following attempts build the
// same number and meet the same refusal.
TEST_F(NewLoanEntry, AGeneratedNumberThatExistsIsRefusedAtEveryAttemptWithoutAdvancingTheCounter) {
    vars.AutomaticLoanNumbers = true;
    dm().dbLOANS.ExecSQL("insert into LOANS (LOAN, LASTNAME) values (?, ?)", {"SMI100001", "SMITH"});
    for (int attempt = 0; attempt < 3; ++attempt)
        Then("fmSETUPADD", [this](forms::Form& f) {
            FillValidLoan(f);
            // Read at the start of each showing: in the second and third it proves that the
            // refusal before it did not advance the counter.
            EXPECT_EQ(NextNumber(), 100000);
            Press(f, "BitBtn1");
        });
    Then("fmSETUPADD", [](forms::Form& f) { Press(f, "BitBtn2"); });
    Add();
    // Three equal messages, one for each attempt; the cancelling fourth showing adds none.
    EXPECT_EQ(Complaints(), QStringList(3, "Invalid Loan Number"));
    EXPECT_EQ(NextNumber(), 100000);
}

// The loan number is settled before the later checks run, so a bad note amount is found when the
// counter already stands at 100001. The advance lives in the open transaction, and Cancel undoes
// it.
TEST_F(NewLoanEntry, ARefusalAfterTheNumberKeepsTheAdvanceUntilCancelRollsItBack) {
    vars.AutomaticLoanNumbers = true;
    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f);
        Type(f, "deNoteAmount", "0");
        Press(f, "BitBtn1");
    });
    Then("fmSETUPADD", [this](forms::Form& f) {
        // The same transaction: the next attempt would take the following number.
        EXPECT_EQ(NextNumber(), 100001);
        // The refused text is still in its box, so the user corrects the entry instead of starting
        // over.
        EXPECT_EQ(Text(f, "deNoteAmount"), "0");
        Press(f, "BitBtn2");
    });
    Add();
    EXPECT_EQ(Complaints(), QStringList{"Invalid Note Amount"});
    EXPECT_EQ(NextNumber(), 100000);
    EXPECT_EQ(fresh.Count("LOANS"), 0);

    // Corrected at the second attempt, the loan takes the number after the one refused.
    boxes.Clear();
    // The Cancel above put the counter back to 100000. The first attempt here takes 100001 and
    // fails on the amount, the second takes 100002, and 100001 stays unused.
    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f);
        Type(f, "deNoteAmount", "0");
        Press(f, "BitBtn1");
    });
    Then("fmSETUPADD", [](forms::Form& f) {
        // One box is enough, as the form kept everything else from the first attempt.
        Type(f, "deNoteAmount", "10000");
        Press(f, "BitBtn1");
    });
    Add();
    EXPECT_EQ(QString(vars.SelectedLoan), "Smi100002");
    EXPECT_EQ(NextNumber(), 100002);
}

// An error raised by the save is treated differently from a refused check: the counter goes back
// before the form returns, where a refusal keeps its advance. In the first case, 09/09/9999 plus
// four months would fall in January of the year 10000, beyond the last date that can be encoded.
TEST_F(NewLoanEntry, AnErrorOfTheSaveRollsBackTheCounterPrintsNothingAndShowsTheFormAgain) {
    vars.AutomaticLoanNumbers = true;
    // Must come before the attempts, so that a page printed by mistake would show up in
    // PrintedText.
    PrintToPdf();
    struct Case {
        std::vector<Break> entries;
        const char* error;
    };
    const Case cases[] = {
        // Four months after the 09/09/9999 that stands for no policy date.
        {{{"dePolicyTerm", "4"}}, "Invalid argument to date encode."},
        // No interest, no amortization and fees equal to the note: nothing paid out, no rate.
        {{{"deNoteRate", "0"}, {"deAmortizationTerm", "0"}, {"deManagementFees", "10000"}}, "InternalRateOfReturn."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        boxes.Clear();
        Then("fmSETUPADD", [&](forms::Form& f) {
            FillValidLoan(f);
            for (const Break& b : c.entries) Type(f, b.box, b.text);
            // The print button is used on purpose: printing was asked for, and the failed save has
            // to stop it.
            Press(f, "PrintButton");
        });
        Then("fmSETUPADD", [&](forms::Form& f) {
            EXPECT_EQ(NextNumber(), 100000);  // rolled back before the form came back
            // With the old transaction rolled back, this one is new, ready for the next attempt.
            EXPECT_TRUE(dm().dbLOANS.InTransaction());
            // The first entry of the case stands for the rest in showing that the typed values
            // survive the error.
            EXPECT_EQ(Text(f, c.entries.front().box), c.entries.front().text);
            Press(f, "BitBtn2");
        });
        Add();
        EXPECT_EQ(Complaints(), QStringList{c.error});
        EXPECT_EQ(NextNumber(), 100000);
        EXPECT_EQ(fresh.Count("LOANS"), 0);
        EXPECT_EQ(PrintedText(), "");
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
    }
}

// Blanks around a typed number do not count, neither for finding a duplicate nor for storing it:
// "1001 " and " 1001" clash with 1001, and " 1002 " is stored as 1002.
TEST_F(NewLoanEntry, TypedNumbersMustBeNewAndNotBlank) {
    dm().dbLOANS.ExecSQL("insert into LOANS (LOAN, LASTNAME) values (?, ?)", {"1001", "SMITH"});
    for (const char* typed : {"", "          ", "1001", "1001 ", " 1001"}) {
        SCOPED_TRACE(typed);
        boxes.Clear();
        RefusedThenCancelled([&](forms::Form& f) { FillValidLoan(f, typed); });
        EXPECT_EQ(Complaints(), QStringList{"Invalid Loan Number"});
    }
    boxes.Clear();
    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f, " 1002 ");
        Press(f, "BitBtn1");
    });
    Add();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_TRUE(Stored("1002", "LOAN").isValid());
}

// The expected 100.00 is a month's interest on the valid loan: 10,000.00 at 12 % a year, divided
// by 12. With amortization term 0 or loan type 99 this replaces whatever was typed, so "-5", "abc"
// and "0" pass although the payment check would refuse them otherwise. The last row is the
// contrast, keeping its typed 332.14.
TEST_F(NewLoanEntry, WithoutAmortizationOrForTypeNinetyNineThePaymentIsOneMonthsInterest) {
    // A type that is neither 11 nor 99 has to exist before it can be entered, because unknown
    // codes are refused.
    dm().dbLOANS.ExecSQL("insert into LOANTYPE (LOANTYPECODE, LOANTYPEDESCRIPTION) values (?, ?)", {"12", "Other"});
    struct Case {
        const char* amortizationTerm;
        const char* loanType;
        const char* typedPayment;
        double payment;
    };
    const Case cases[] = {
        {"0", "11", "0", 100.0},
        {"0", "11", "-5", 100.0},
        {"0", "11", "abc", 100.0},
        {"36", "99", "332.14", 100.0},
        {"36", "99", "0", 100.0},
        {"36", "12", "332.14", 332.14},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString loan = QString::number(3000 + n++);
        SCOPED_TRACE(loan.toStdString());
        boxes.Clear();
        Then("fmSETUPADD", [&](forms::Form& f) {
            FillValidLoan(f, loan);
            Type(f, "deAmortizationTerm", c.amortizationTerm);
            Type(f, "deLoanTypeCode", c.loanType);
            Type(f, "dePaymentAmount", c.typedPayment);
            Press(f, "BitBtn1");
        });
        Add();
        EXPECT_EQ(Complaints(), QStringList{});
        EXPECT_DOUBLE_EQ(Stored(loan, "PAYMENTAMOUNT$").toDouble(), c.payment);
        // The second payment amount follows the payment actually stored, not the one typed.
        EXPECT_DOUBLE_EQ(Stored(loan, "SECONDPAYMENTAMOUNT").toDouble(), c.payment);
    }
}

// A zero rate with amortization term 0: no payment but the note repaid at
// the end of the term, so APR 1 is 0.00 % (it was -1200).
TEST_F(NewLoanEntry, NoInterestAndNoAmortizationGiveAprZero) {
    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f);
        Type(f, "deNoteRate", "0");
        Type(f, "deAmortizationTerm", "0");
        Press(f, "BitBtn1");
    });
    Add();
    // The payment for amortization term 0 is a month's interest, and 10,000.00 at 0 % gives 0.00.
    EXPECT_DOUBLE_EQ(Stored("1001", "PAYMENTAMOUNT$").toDouble(), 0.0);
    EXPECT_NEAR(Stored("1001", "APR1").toDouble(), 0.0, 1e-9);
}

TEST_F(NewLoanEntry, PrintLoanDocumentsPrintsTheCommittedBorrowerRecord) {
    // Printing goes to a file whose text can be read back; it has to be set up before the form is
    // submitted.
    PrintToPdf();
    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f);
        Press(f, "PrintButton");
    });
    Add();
    EXPECT_EQ(vars.PrintAfterSave, 1);
    const QString printed = PrintedText();
    EXPECT_TRUE(printed.contains("Borrower Information"));
    EXPECT_TRUE(printed.contains("1001"));
    EXPECT_TRUE(printed.contains("Smith"));
    // 36 months after the note date of 01/15/2024. The date was never typed, so it shows that the
    // page carries derived values too.
    EXPECT_TRUE(printed.contains("01/15/2027"));  // the derived maturity date
    EXPECT_TRUE(printed.contains("$10,000.00"));
    // Adds the whole printed text to the report when a check above has failed. The condition
    // matters, because ADD_FAILURE would itself fail a passing test.
    if (HasFailure()) ADD_FAILURE() << printed.toStdString();
}

TEST_F(NewLoanEntry, TheFormOpensOnItsDefaults) {
    // Set explicitly because it decides the first default: with automatic numbers deLoan would
    // hold ten blanks.
    vars.AutomaticLoanNumbers = false;
    Then("fmSETUPADD", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Add New Borrower Information");
        const QString today = text::DateToStr(QDate::currentDate());
        const std::pair<const char*, QString> defaults[] = {
            {"deLoan", ""}, {"deState", "  "}, {"deCountryCode", "US"}, {"deNoteAmount", "0.00"},
            {"deNoteDate", today}, {"deCurrentDueDate", today}, {"deAnnualCap", "0"}, {"deMaturityTerm", "0"},
            {"deAmortizationCode", "S"}, {"deRateTypeCode", "F"}, {"deRateIndexCode", "1"},
            {"deLoanTypeCode", "11"}, {"deBorrowerTypeCode", "N"}, {"deLoanRepID", "      "},
            {"deAccountTypeCode", "02"}, {"dePaymentFrequencyCode", "M"},
            {"dcLateChargeTypeDescription", "Percent of Payment"}, {"dcPrepayIndicator", "N"},
            {"dcStatementIndicator", "Y"}, {"dcBillingDay", "1"}, {"deBankStatusCode", "000"},
            {"deAccountStatusCode", "11"}, {"dePaymentRatingCode", "0"}, {"deECOACode", "1"},
            {"deConsumerInformationIndicator", "  "}, {"deBalloonPaymentDate", ""}};
        // The box name is added to the message, as the loop would otherwise not tell which default
        // differs.
        for (const auto& [box, text] : defaults) EXPECT_EQ(Text(f, box), text) << box;
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deLastName")->MaxLength(), 20);
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deSocialSecurity")->MaxLength(), 12);
        // Read-only for the user's typing, yet the check table still puts "ZZ" into it, so its
        // validation remains tested.
        EXPECT_TRUE(forms::Find<forms::Edit>(f, "deState")->ReadOnly());
        EXPECT_EQ(forms::Find<QComboBox>(f, "dcAmortizationDescription")->currentText(), "Simple Interest");
        // No description is selected here even though the code box beside it starts at "02".
        EXPECT_EQ(forms::Find<QComboBox>(f, "dcAccountTypeDescription")->currentIndex(), -1);
        // The list offers 28 days, but it does not limit what can be typed: 31 is accepted in the
        // edge values above.
        EXPECT_EQ(forms::Find<forms::ComboBox>(f, "dcBillingDay")->Items().size(), 28);
        EXPECT_EQ(forms::Find<forms::Button>(f, "PrintButton")->Caption(), "Print Loan Documents");
        Press(f, "BitBtn2");
    });
    Add();
    EXPECT_EQ(vars.EntryCancelled, 1);
    EXPECT_EQ(vars.RetryEntry, 0);
}

TEST_F(NewLoanEntry, TheNoteAndDueDatesStartAtTheApplicationsToday) {
    // Set before Add, since the form takes its dates when it opens. A day other than the real one
    // shows that the application's clock is used and not the system's.
    app.Clock.Set(QDate(2031, 5, 14));
    Then("fmSETUPADD", [](forms::Form& f) {
        EXPECT_EQ(Text(f, "deNoteDate"), "05/14/2031");
        EXPECT_EQ(Text(f, "deCurrentDueDate"), "05/14/2031");
        Press(f, "BitBtn2");
    });
    Add();
    EXPECT_EQ(vars.EntryCancelled, 1);
}

} // namespace
