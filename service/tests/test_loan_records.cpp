// Coborrowers, vehicles and payment schedule phases as the user adds, edits
// and prints them: the add forms' checks in order with their messages, what
// LCOBOROW, LPROPERT and LSCHEDUL store, database errors that bring a form
// back, the editors from their selection dialog, and the record views.
#include "LoanRecordTest.h"

#include "platform/db/Table.h"
#include "platform/forms/DBNavigator.h"
#include "service/PROPERTIESADD.h"

namespace {

// Fixture for the records that hang on a loan: coborrowers, vehicles and schedule phases. The Fill
// helpers make a form valid, a test then breaks or changes single entries, and the Add helpers run
// the whole command. In these forms BitBtn1 is OK, BitBtn2 is Cancel and BitBtn3 prints the view.
class LoanRecords : public LoanRecordTest {
protected:
    void SetUp() override {
        LoanRecordTest::SetUp();
        StoreLoan("1001", "ANN", "SMITH");
        // Capital letters in the key let tests type "ab100" and check that the stored key is used.
        // The blank first name is for the printed schedule.
        StoreLoan("AB100", "", "JONES");
        // The add forms check county and appraiser against these tables, so Travis can be picked
        // and AP1 is the one appraiser that exists.
        Db().ExecSQL("INSERT INTO COUNTYS (COUNTYCODE, COUNTYNAME) VALUES ('TRV', 'Travis')");
        Db().ExecSQL("INSERT INTO APPRAISERS (APPRAISERID, LASTNAME) VALUES ('AP1', 'HALE')");
        // The data module's messages reach the message boxes, as in the program.
        dm().ShowMessage = [](const QString& text, const QString& caption) {
            forms::ShowMessageBox(nullptr, text, caption, forms::Buttons::Ok);
        };
    }

    // Entries that pass every check of each add form.
    static void FillCoborrower(forms::Form& f, const QString& loan) {
        Type(f, "deLoan", loan);
        Type(f, "deFirstName", "CARL");
        Type(f, "deLastName", "DOE");
        // The state is picked by name and its code ends up in deState. For Texas the stored value
        // is TX.
        Pick(f, "dcStateName", "Texas");
    }
    static void FillVehicle(forms::Form& f, const QString& loan) {
        Type(f, "deLoan", loan);
        Type(f, "dePropertyDescription", "SEDAN");
        Pick(f, "dcStateName", "Texas");
        Pick(f, "dcCountyName", "Travis");
        // An empty lien fee is refused, so a valid vehicle needs one typed.
        Type(f, "deLienFee", "15.00");
        Type(f, "deRegistrationFee", "40.00");
    }
    static void FillPhase(forms::Form& f, const QString& loan, const QString& phase = "1") {
        Type(f, "deLoan", loan);
        Type(f, "dePhase", phase);
        Type(f, "dePaymentAmount", "332.14");
        Type(f, "deInterestRate", "8.5");
        // The end date lies well after the begin date. Tests of the date rule move only the end
        // date, to the begin date or to the day before it.
        Type(f, "deBeginDate", "02/15/2024");
        Type(f, "deEndDate", "01/15/2027");
    }

    // One add command: FILL, CHANGE, OK, then Cancel on the form if it comes back.
    void AddOnce(const QString& command, const QString& form, Step fill, bool comesBack = false) {
        // The step is copied into the lambda because it runs later, from within Run. All steps
        // must be queued before the command starts.
        Then(form, [fill](forms::Form& f) {
            fill(f);
            Press(f, "BitBtn1");
        });
        if (comesBack) Then(form, [](forms::Form& f) { Press(f, "BitBtn2"); });
        Run(command);
        // Holds for a stored record as well as for a cancelled form: the command must close its
        // transaction either way.
        EXPECT_FALSE(Db().InTransaction());
    }
    void AddCoborrower(const QString& loan) {
        AddOnce("AddNewCoborrowerInformation1", "fmCOBORROWERADD", [loan](forms::Form& f) { FillCoborrower(f, loan); });
    }
    void AddVehicle(const QString& loan, Step more = {}) {
        AddOnce("AddNewPropertyInformation1", "fmPROPERTYADD", [loan, more](forms::Form& f) {
            FillVehicle(f, loan);
            // The extra step runs after the valid entries, so it can add a value or replace one
            // just typed. An empty step is skipped.
            if (more) more(f);
        });
    }
    void AddPhase(const QString& loan, const QString& phase, Step more = {}) {
        AddOnce("AddPaymentScheduleInformation1", "fmSCHEDULEADD", [loan, phase, more](forms::Form& f) {
            FillPhase(f, loan, phase);
            if (more) more(f);
        });
    }
    // The parts are pasted into the statement as they are. That lets a test pass an expression
    // such as max(COBORROWER) as the column, but text values in the condition must bring their own
    // quotes.
    QVariant Row(const QString& table, const QString& column, const QString& where) {
        return Value("select " + column + " from " + table + " where " + where);
    }
    // Every write to TABLE fails from now on, as a rule of the database would make it.
    void RefuseWritesTo(const QString& table) {
        // The two databases need different statements, but both raise the same text, which the
        // tests look for in the error box. Inserts and updates are refused, deletes are not. The
        // function and trigger names are fixed, so a second call in the same test would clash with
        // the first.
        if (FreshLoanDatabase::IsPostgres()) {
            Db().ExecSQL("CREATE FUNCTION loans_test_refuse() RETURNS trigger AS "
                         "'BEGIN RAISE EXCEPTION ''refused by the test''; END' LANGUAGE plpgsql");
            Db().ExecSQL("CREATE TRIGGER loans_test_refuse BEFORE INSERT OR UPDATE ON " + table +
                         " FOR EACH ROW EXECUTE FUNCTION loans_test_refuse()");
        } else {
            // A trigger here answers to a single event, so there is one for inserts and one for
            // updates, with the event as part of its name.
            for (const char* event : {"INSERT", "UPDATE"})
                Db().ExecSQL(QString("CREATE TRIGGER loans_test_refuse_%1 BEFORE %1 ON %2 BEGIN "
                                     "SELECT RAISE(ABORT, 'refused by the test'); END")
                                 .arg(event, table));
        }
    }
    // The editors narrow the data module's table to the chosen loan. The table is shared with the
    // commands that follow, so a filter left behind would hide other loans' records from them.
    void AfterCommand(db::Table& edited) {
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_FALSE(edited.Filtered());
    }
};

// One entry broken on an otherwise valid add form, and what the user is told.
struct Refusal {
    const char* command;
    const char* form;
    // The table that must stay empty after the refusal.
    const char* table;
    // The box that gets the bad text after the rest of the form has been filled in correctly.
    const char* box;
    const char* text;
    const char* complaint;  // "Invalid" box, or the error box with its full stop
};

// Text that cannot be read as a number or date is reported with a full stop, a readable value that
// breaks a rule without one. For the insurance term, "x" gives "Invalid Insurance Term." and "-1"
// gives "Invalid Insurance Term".
const Refusal kRefusals[] = {
    {"AddNewCoborrowerInformation1", "fmCOBORROWERADD", "COBORROWERS", "deLoan", "9999", "Invalid Loan Number"},
    {"AddNewCoborrowerInformation1", "fmCOBORROWERADD", "COBORROWERS", "deState", "", "Invalid State Code"},
    {"AddNewCoborrowerInformation1", "fmCOBORROWERADD", "COBORROWERS", "deBirthDate", "13/45/2000",
     "Invalid Birth Date."},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deLoan", "9999", "Invalid Loan Number"},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deState", "", "Invalid State Code"},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deCountyCode", "", "Invalid County Code"},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deLienFee", "", "Invalid Lien Fee."},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deRegistrationFee", "-1", "Invalid Registration Fee"},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deInsuranceDate", "02/30/2004",
     "Invalid Insurance Date."},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deInsuranceTerm", "-1", "Invalid Insurance Term"},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deInsuranceTerm", "x", "Invalid Insurance Term."},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deAppraisedValue", "-1", "Invalid Appraised Value"},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "deAppraiserID", "ZZZ", "Invalid Appraiser ID"},
    {"AddNewPropertyInformation1", "fmPROPERTYADD", "PROPERTY", "dcInHouseEvaluation", "y",
     "Invalid Inhouse Evaluation Indicator"},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "deLoan", "9999", "Invalid Loan Number"},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "dePhase", "0", "Invalid Payment Schedule Phase"},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "dePhase", "-1", "Invalid Payment Schedule Phase"},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "dePhase", "ab", "Invalid Payment Schedule Phase."},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "dePaymentAmount", "-0.01", "Invalid Payment Amount"},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "deInterestRate", "100.01", "Invalid Interest Rate"},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "deInterestRate", "-1", "Invalid Interest Rate"},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "deBeginDate", "soon", "Invalid Begin Date."},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "deEndDate", "soon", "Invalid End Date."},
    {"AddPaymentScheduleInformation1", "fmSCHEDULEADD", "SCHEDULE", "deEndDate", "02/14/2024",
     "End Date must be > Begin Date"},
};

TEST_F(LoanRecords, EachRefusedEntryIsToldWritesNothingAndBringsTheFormBackWithTheEntries) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(std::string(r.form) + " " + r.box + " \"" + r.text + "\"");
        // The boxes collect messages across commands, so without clearing them each row would also
        // see the complaints of the rows before it.
        boxes.Clear();
        Then(r.form, [r](forms::Form& f) {
            if (QString(r.form) == "fmCOBORROWERADD") FillCoborrower(f, "1001");
            if (QString(r.form) == "fmPROPERTYADD") FillVehicle(f, "1001");
            if (QString(r.form) == "fmSCHEDULEADD") FillPhase(f, "1001");
            // Typed last, so it replaces the valid entry and is the only thing wrong on the form.
            Type(f, r.box, r.text);
            Press(f, "BitBtn1");
        });
        // This second step is the form coming back. The loan number must still be there: 9999
        // where that was the broken entry, 1001 in the other rows.
        Then(r.form, [this, r](forms::Form& f) {
            EXPECT_EQ(Text(f, "deLoan"), QString(r.box) == "deLoan" ? "9999" : "1001");
            // The state and county code boxes are left out of this comparison, so the test makes
            // no claim about what they show when the form returns.
            if (QString(r.box) != "deState" && QString(r.box) != "deCountyCode") {
                EXPECT_EQ(Text(f, r.box), r.text);
            }
            // Counted while the form is still open, so a row written first and removed by Cancel
            // would be caught.
            EXPECT_EQ(Count(r.table), 0);
            Press(f, "BitBtn2");
        });
        Run(r.command);
        // The list must hold exactly this one message: a single bad entry may not set off a second
        // complaint.
        EXPECT_EQ(Complaints(), QStringList{r.complaint});
        EXPECT_EQ(Count(r.table), 0);
        EXPECT_FALSE(Db().InTransaction());
    }
}

TEST_F(LoanRecords, ANewCoborrowerIsStoredUnderTheLoansKeyWithTheComposedEntriesAndTheConstants) {
    Then("fmCOBORROWERADD", [](forms::Form& f) {
        // Typed in small letters. The row must be filed under AB100, the key as the loan stores
        // it, or the coborrower would not belong to the loan.
        FillCoborrower(f, "ab100");
        Type(f, "deSocialSecurity", "123-45-6789");
        Type(f, "deZipCode", "94110");
        // The work number is entered in three boxes and stored as one text, (415)555-0100. The
        // home number is left empty and keeps only the punctuation, "()-".
        Type(f, "deWorkAreaCode", "415");
        Type(f, "deWorkPrefix", "555");
        Type(f, "deWorkPhone", "0100");
        // Zip code and extension are joined with a blank: 73301 and 1234 become "73301 1234". The
        // home zip code has no extension, so it is stored as "94110 " with the blank at its end.
        Type(f, "deEmployerZipCode", "73301");
        Type(f, "deEmployerZipExtension", "1234");
        Press(f, "BitBtn1");
    });
    Run("AddNewCoborrowerInformation1");
    ASSERT_EQ(Count("COBORROWERS"), 1);
    EXPECT_EQ(vars.SelectedTaxID.Value(), "123-45-6789");
    const QString where = "LOAN = 'AB100'";
    struct Stored {
        const char* column;
        QVariant value;
    };
    // Besides the typed entries this holds the values the form supplies itself. The empty birth
    // date is stored as 09/09/9999, the same date the account expiry gets.
    const Stored expected[] = {
        {"COBORROWER", 1},
        {"SOCIALSECURITY", "123-45-6789"},
        {"LASTNAME", "DOE"},
        {"FIRSTNAME", "CARL"},
        {"STATE", "TX"},
        {"ZIPCODE", "94110 "},
        {"HOMEPHONE", "()-"},
        {"WORKPHONE", "(415)555-0100"},
        {"BIRTHDATE", QDate(9999, 9, 9)},
        {"EMPLOYERZIPCODE", "73301 1234"},
        {"ACCOUNTSTATUSCODE", "11"},
        {"ACCOUNTPASSWORD", "    "},
        {"ACCOUNTEXPIREDATE", QDate(9999, 9, 9)},
        {"ECOACODE", "2"},
        {"COUNTRYCODE", "US"},
    };
    for (const Stored& s : expected) {
        SCOPED_TRACE(s.column);
        const QVariant stored = Row("COBORROWERS", s.column, where);
        // Dates are compared as dates because their text form can differ from one database to the
        // other.
        if (s.value.typeId() == QMetaType::QDate)
            EXPECT_EQ(stored.toDate(), s.value.toDate());
        else
            EXPECT_EQ(stored.toString(), s.value.toString());
    }
    // These fields may come back null, empty or as blanks, and after trimming all three count as
    // empty.
    for (const char* blank : {"EMPLOYERADDRESSLINE2", "EMPLOYERPHONE", "EMPLOYERSUPERVISOR", "EMPLOYERSTATE",
                              "CONSUMERINFORMATIONINDICATOR"})
        EXPECT_TRUE(Row("COBORROWERS", blank, where).toString().trimmed().isEmpty()) << blank;
}

TEST_F(LoanRecords, RecordNumbersFollowTheHighestOfTheLoan) {
    AddCoborrower("1001");
    EXPECT_EQ(Row("COBORROWERS", "max(COBORROWER)", "LOAN = '1001'").toInt(), 1);
    AddCoborrower("1001");
    // Moves the second record to number 3, which leaves a gap at 2. The next number must be 4, one
    // above the highest; counting the two records and adding one would give 3, which is taken.
    Db().ExecSQL("UPDATE COBORROWERS SET COBORROWER = 3 WHERE LOAN = '1001' AND COBORROWER = 2");
    AddCoborrower("1001");  // after 1 and 3
    EXPECT_EQ(Value("select count(*) from COBORROWERS where LOAN = '1001' and COBORROWER in (1, 3, 4)").toInt(), 3);
    // Vehicles are numbered within their loan in the same way, starting at 1.
    AddVehicle("1001");
    AddVehicle("1001");
    EXPECT_EQ(Row("PROPERTY", "max(PROPERTY)", "LOAN = '1001'").toInt(), 2);
}

TEST_F(LoanRecords, ANewVehicleTakesItsInsuranceExpiryTheConstantsAndTheLoansKey) {
    struct Case {
        const char* term;
        QDate expiry;
    };
    // The term counts months. One month after 01/31/2004 would be a day February does not have, so
    // the expiry is its last day, 02/29/2004 in a leap year. A term of 0 leaves the insurance date
    // as it is.
    for (const Case& c : {Case{"1", {2004, 2, 29}}, Case{"0", {2004, 1, 31}}}) {
        SCOPED_TRACE(c.term);
        // Removes the vehicle of the case before, so the query by loan finds a single row.
        Db().ExecSQL("DELETE FROM PROPERTY");
        AddVehicle("ab100", [c](forms::Form& f) {
            Type(f, "deInsuranceDate", "01/31/2004");
            Type(f, "deInsuranceTerm", c.term);
        });
        EXPECT_EQ(Row("PROPERTY", "INSURANCEEXPIRE", "LOAN = 'AB100'").toDate(), c.expiry);
        // The add form also leaves the expiry in vars, where it must agree with the stored one.
        EXPECT_EQ(vars.RangeEndDate, c.expiry);
    }
    EXPECT_EQ(TfmPROPERTYADD::AddTerm(1, {2004, 1, 31}), QDate(2004, 2, 29));
    const QString where = "LOAN = 'AB100'";
    // From here on the checks read the vehicle left by the last case, the one with term 0.
    EXPECT_EQ(Row("PROPERTY", "POSITIONCODE", where).toString(), "1");
    EXPECT_EQ(Row("PROPERTY", "COLLATERALTYPECODE", where).toString(), "8 ");
    EXPECT_TRUE(Row("PROPERTY", "PROPERTYSTATUSCODE", where).toString().trimmed().isEmpty());
    EXPECT_TRUE(Row("PROPERTY", "APPRAISERID", where).toString().trimmed().isEmpty());  // no appraiser: accepted
    EXPECT_EQ(Row("PROPERTY", "INHOUSEEVALUATION", where).toString(), "N");
    EXPECT_EQ(Row("PROPERTY", "COUNTYCODE", where).toString(), "TRV");
    EXPECT_DOUBLE_EQ(Row("PROPERTY", "LIENFEE", where).toDouble(), 15.0);
    // Nothing was typed for the appraised value, and the empty entry is stored as zero.
    EXPECT_DOUBLE_EQ(Row("PROPERTY", "APPRAISEDVALUE$", where).toDouble(), 0.0);
    AddVehicle("1001", [](forms::Form& f) { Type(f, "deAppraiserID", "ap1"); });
    // The appraiser is found although the table has AP1, but the entry is stored as typed. The
    // loan number behaves differently: it is replaced by the stored key.
    EXPECT_EQ(Row("PROPERTY", "APPRAISERID", "LOAN = '1001'").toString(), "ap1");
}

// The accepted values sit right beside refused ones in the table above: a payment of 0 against
// -0.01, a rate of 100 against 100.01.
TEST_F(LoanRecords, APhaseAcceptsTheBoundsAndKeepsItsDatesInTheRange) {
    AddPhase("ab100", "1", [](forms::Form& f) {
        Type(f, "dePaymentAmount", "0");
        Type(f, "deInterestRate", "100");
        // An end date equal to the begin date is accepted, although the refusal text reads "must
        // be > Begin Date". Only an earlier one, such as 02/14/2024, is turned down.
        Type(f, "deEndDate", "02/15/2024");  // the begin date itself
    });
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join("; ").toStdString();
    const QString where = "LOAN = 'AB100' and PHASE = 1";
    EXPECT_DOUBLE_EQ(Row("SCHEDULE", "INTERESTRATE", where).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(Row("SCHEDULE", "PAYMENTAMOUNT$", where).toDouble(), 0.0);
    EXPECT_EQ(Row("SCHEDULE", "ENDDATE", where).toDate(), QDate(2024, 2, 15));
    // The accepted dates stay in vars after the form has closed, as the begin and end of the
    // range.
    EXPECT_EQ(vars.RangeBeginDate, QDate(2024, 2, 15));
    EXPECT_EQ(vars.RangeEndDate, QDate(2024, 2, 15));
}

TEST_F(LoanRecords, ADatabaseErrorBringsTheAddFormBackWithItsEntriesAndCommitsNothing) {
    AddPhase("1001", "1");
    // The phase the loan has: refused by the key, named in the error box.
    Then("fmSCHEDULEADD", [](forms::Form& f) {
        FillPhase(f, "1001", "1");
        // Differs from the 332.14 already stored, so the checks can tell whether the form kept its
        // entry and whether the stored phase was overwritten.
        Type(f, "dePaymentAmount", "999.00");
        Press(f, "BitBtn1");
    });
    Then("fmSCHEDULEADD", [this](forms::Form& f) {
        EXPECT_EQ(Text(f, "dePaymentAmount"), "999.00");
        // The failed insert does not end the transaction: it is still open while the form is back
        // for correction, and it is closed once Cancel ends the command.
        EXPECT_TRUE(Db().InTransaction());
        Press(f, "BitBtn2");
    });
    Run("AddPaymentScheduleInformation1");
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors().front().contains("Loan 1001 already has payment schedule phase 1")) << Errors().front().toStdString();
    EXPECT_EQ(Count("SCHEDULE"), 1);
    EXPECT_DOUBLE_EQ(Row("SCHEDULE", "PAYMENTAMOUNT$", "LOAN = '1001'").toDouble(), 332.14);
    EXPECT_FALSE(Db().InTransaction());

    // A rule of the database refuses the row: the same.
    boxes.Clear();
    // From here to the end of the test every insert into COBORROWERS fails, even though the
    // entries pass all checks of the form.
    RefuseWritesTo("COBORROWERS");
    Then("fmCOBORROWERADD", [](forms::Form& f) {
        FillCoborrower(f, "1001");
        Press(f, "BitBtn1");
    });
    Then("fmCOBORROWERADD", [](forms::Form& f) {
        EXPECT_EQ(Text(f, "deLastName"), "DOE");
        Press(f, "BitBtn2");
    });
    Run("AddNewCoborrowerInformation1");
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors().front().contains("refused by the test")) << Errors().front().toStdString();
    EXPECT_EQ(Count("COBORROWERS"), 0);
    EXPECT_FALSE(Db().InTransaction());
}

// The selection dialog comes before the editor's transaction, so leaving it must find none open,
// neither in the dialog nor after the command.
TEST_F(LoanRecords, ModifyCancelledInTheDialogOpensNoTransaction) {
    for (const char* command : {"ModifyExistingCoborrowerInformation1", "ModifyExistingPropertyInformation1",
                                "ModifyExistingPaymentScheduleInformation1"}) {
        SCOPED_TRACE(command);
        TablesTest::Then([this](forms::Form& f) {
            Press(f, "CancelBtn");
            EXPECT_FALSE(Db().InTransaction());
        });
        Run(command);
        EXPECT_FALSE(Db().InTransaction());
    }
    // One dialog for each command and nothing else: no editor may open after a cancelled
    // selection.
    EXPECT_EQ(shown, (std::vector<QString>{"fmCOBORROWERDIALOG", "fmPROPERTIESDIALOG", "fmSCHEDULEDIALOG"}));
}

// Runs the editor three times on the same data, so each part depends on the record count the
// previous one left, two coborrowers throughout.
TEST_F(LoanRecords, TheCoborrowerEditorCommitsOnOkUndoesDeletesOnCancelAndWritesNothingForALoanWithout) {
    AddCoborrower("1001");
    AddCoborrower("1001");
    Select("fmCOBORROWERDIALOG", "1001");
    Then("fmCOBORROWER", [](forms::Form& f) {
        // The editor opens on the loan's first coborrower. The borrower's name beside it comes
        // from the loan.
        EXPECT_EQ(Text(f, "deCoborrower"), "1");
        EXPECT_EQ(Text(f, "deBorrower").trimmed(), "SMITH");
        Type(f, "deLastName", "ROE");
        Press(f, "BitBtn1");
    });
    Run("ModifyExistingCoborrowerInformation1");
    AfterCommand(dm().taCOBORROWERS);
    // Only the record on display changes. The second coborrower of the same loan keeps the name
    // DOE.
    EXPECT_EQ(Row("COBORROWERS", "LASTNAME", "LOAN = '1001' and COBORROWER = 1").toString(), "ROE");
    EXPECT_EQ(Row("COBORROWERS", "LASTNAME", "LOAN = '1001' and COBORROWER = 2").toString(), "DOE");

    Select("fmCOBORROWERDIALOG", "1001");
    Then("fmCOBORROWER", [this](forms::Form& f) {
        // The navigator deletes at once, so the count inside the editor drops to 1. This happens
        // within the editor's transaction, and Cancel brings the record back.
        forms::Find<forms::DBNavigator>(f, "DBNavigator1")->Click(forms::NavigateBtn::Delete);
        EXPECT_EQ(Count("COBORROWERS"), 1);
        Press(f, "BitBtn2");
    });
    Run("ModifyExistingCoborrowerInformation1");
    AfterCommand(dm().taCOBORROWERS);
    EXPECT_EQ(Count("COBORROWERS"), 2);

    Select("fmCOBORROWERDIALOG", "AB100");
    Then("fmCOBORROWER", [](forms::Form& f) {
        // AB100 has no coborrower, so the editor shows an empty record. OK on it must close the
        // editor without storing a row or raising an error.
        EXPECT_EQ(Text(f, "deLoan"), "");
        Press(f, "BitBtn1");
    });
    Run("ModifyExistingCoborrowerInformation1");
    AfterCommand(dm().taCOBORROWERS);
    EXPECT_EQ(Count("COBORROWERS"), 2);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join("; ").toStdString();
}

TEST_F(LoanRecords, MovingOffAChangedVehiclePostsItWithItsNewExpiry) {
    // The insurance date is entered without a term, which leaves the first vehicle ready for the
    // editor to give it one.
    AddVehicle("1001", [](forms::Form& f) { Type(f, "deInsuranceDate", "01/31/2004"); });
    AddVehicle("1001");
    Select("fmPROPERTIESDIALOG", "1001");
    Then("fmPROPERTY", [this](forms::Form& f) {
        EXPECT_EQ(Text(f, "deProperty"), "1");
        Type(f, "deInsuranceTerm", "1");
        // Moving to the next vehicle posts the changed one. Its expiry is worked out on that
        // occasion: one month from 01/31/2004 gives 02/29/2004.
        forms::Find<forms::DBNavigator>(f, "DBNavigator1")->Click(forms::NavigateBtn::Next);
        EXPECT_EQ(Text(f, "deProperty"), "2");
        // Read over the editor's own connection, so the posted value is visible here before OK
        // commits it.
        EXPECT_EQ(Row("PROPERTY", "INSURANCEEXPIRE", "LOAN = '1001' and PROPERTY = 1").toDate(), QDate(2004, 2, 29));
        Press(f, "BitBtn1");
    });
    Run("ModifyExistingPropertyInformation1");
    AfterCommand(dm().taPROPERTY);
    EXPECT_EQ(Row("PROPERTY", "INSURANCETERM", "LOAN = '1001' and PROPERTY = 1").toInt(), 1);
    EXPECT_EQ(Row("PROPERTY", "INSURANCEEXPIRE", "LOAN = '1001' and PROPERTY = 1").toDate(), QDate(2004, 2, 29));
}

// The editor treats this date differently from the add form, which refuses it and comes back. Here
// the user is told, the date is corrected and the record is saved.
TEST_F(LoanRecords, TheScheduleRuleMendsAnEndDateBeforeTheBeginDate) {
    AddPhase("1001", "1");
    Select("fmSCHEDULEDIALOG", "1001");
    Then("fmSCHEDULE", [](forms::Form& f) {
        Type(f, "deEndDate", "02/14/2024");
        Press(f, "BitBtn1");
    });
    Run("ModifyExistingPaymentScheduleInformation1");
    AfterCommand(dm().taSCHEDULE);
    EXPECT_EQ(Refusals(), QStringList{"Invalid Schedule End Date"});
    // The phase begins on 02/15/2024 and the end typed was the day before. The rule sets it to the
    // day after the beginning, 02/16/2024.
    EXPECT_EQ(Row("SCHEDULE", "ENDDATE", "LOAN = '1001' and PHASE = 1").toDate(), QDate(2024, 2, 16));
}

TEST_F(LoanRecords, AFailedPostKeepsTheEditorOpenAndCancelCommitsNothing) {
    // A loan without phases: the empty row has no loan number.
    Select("fmSCHEDULEDIALOG", "AB100");
    Then("fmSCHEDULE", [this](forms::Form& f) {
        // OK tries to post the empty row and fails with one error. The editor stays open, so the
        // same step can go on to press Cancel.
        Press(f, "BitBtn1");
        EXPECT_EQ(Errors().size(), 1);
        Press(f, "BitBtn2");
    });
    Run("ModifyExistingPaymentScheduleInformation1");
    AfterCommand(dm().taSCHEDULE);
    EXPECT_EQ(Count("SCHEDULE"), 0);

    // A vehicle posted by moving stays in the editor's transaction when a
    // later post fails; Cancel then undoes both.
    boxes.Clear();
    AddVehicle("1001");
    AddVehicle("1001");
    // Set only after both vehicles have been added, because their inserts would be refused as
    // well.
    RefuseWritesTo("PROPERTY");
    Select("fmPROPERTIESDIALOG", "1001");
    Then("fmPROPERTY", [this](forms::Form& f) {
        Type(f, "deCollateralColor", "RED");
        Press(f, "BitBtn1");
        ASSERT_EQ(Errors().size(), 1);
        EXPECT_TRUE(Errors().front().contains("refused by the test"));
        // After the failed post the entry is still in its box and the transaction is still open,
        // so the user can correct the record or give up.
        EXPECT_EQ(Text(f, "deCollateralColor"), "RED");
        EXPECT_TRUE(Db().InTransaction());
        Press(f, "BitBtn2");
    });
    Run("ModifyExistingPropertyInformation1");
    AfterCommand(dm().taPROPERTY);
    // The first vehicle must still have no colour: nothing of the refused change may reach the
    // table.
    EXPECT_TRUE(Row("PROPERTY", "COLLATERALCOLOR", "LOAN = '1001' and PROPERTY = 1").toString().trimmed().isEmpty());
}

TEST_F(LoanRecords, TheViewsPrintTheRecordsOfTheLoanOnTheirSheets) {
    // Previews are not captured by this fixture's SetUp, so the test has to ask for it before the
    // first view is printed.
    CapturePreviews();
    AddCoborrower("1001");
    AddPhase("AB100", "1");
    Then("fmCOBORROWERADD", [](forms::Form& f) {
        // The loan number alone is enough to print the view. The other boxes stay empty, and
        // Cancel then leaves the form without adding a record.
        Type(f, "deLoan", "1001");
        Press(f, "BitBtn3");
        Press(f, "BitBtn2");
    });
    Run("AddNewCoborrowerInformation1");
    Then("fmSCHEDULEADD", [](forms::Form& f) {
        Type(f, "deLoan", "AB100");
        Press(f, "BitBtn3");
        Press(f, "BitBtn2");
    });
    Run("AddPaymentScheduleInformation1");
    ASSERT_EQ(previews.size(), 2u);

    const QString coborrower = previews[0].PageText(0);
    // The band's two columns, each from top to bottom.
    for (const QStringList& column :
         {QStringList{"Loan Account:", "Coborrower Number:", "Coborrower Name:", "Coborrower Address:",
                      "Employer Name:", "Employer Address:"},
          QStringList{"SSN/Tax ID:", "Work Phone:", "Home Phone:", "Email:", "Birth Date:", "Drivers License:",
                      "Account Status:", "ECOA Code:", "Consumer Information:"}}) {
        int at = -1;
        for (const QString& caption : column) {
            // Each caption is searched for after the place of the one before, which checks the
            // order as well as the presence. A caption that is missing gives -1 and fails the
            // comparison.
            const int next = coborrower.indexOf(caption, at + 1);
            EXPECT_GT(next, at) << caption.toStdString() << "\n" << coborrower.toStdString();
            at = next;
        }
    }
    // The page text puts bars between the cells. The two blanks in the name are left by the empty
    // middle initial.
    EXPECT_TRUE(coborrower.contains("| 1001 | 1 | CARL  DOE |")) << coborrower.toStdString();
    // Account status 11 and ECOA code 2 were never typed; they are the constants the add form
    // stores.
    EXPECT_TRUE(coborrower.contains("| 11 | 2 |"));
    EXPECT_TRUE(coborrower.contains("Coborrower Information"));

    const QString schedule = previews[1].PageText(0);
    // The rate was entered as 8.5 and is printed with three decimals.
    EXPECT_TRUE(schedule.contains("8.500%")) << schedule.toStdString();
    EXPECT_TRUE(schedule.contains("$332.14"));
    EXPECT_TRUE(schedule.contains("02/15/2024"));
    // A blank first name: the last name alone.
    EXPECT_TRUE(schedule.contains("| JONES")) << schedule.toStdString();
}

} // namespace
