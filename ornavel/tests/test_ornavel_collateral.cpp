// Ornavel's collateral, vehicle and coborrower forms as a user fills them:
// the property add form's checks in their order with their messages, the
// next numbers, the insurance expiry, the 30 values LPROPERT receives from
// the property and the vehicle form, the print protocol (the save, then the
// print after the commit), and what LCOBOROW stores.
#include "OrnavelFixture.h"

#include "ornavel/PROPERTYADD.h"
#include "platform/forms/CodePicker.h"
#include "platform/text/tests/QStringPrinter.h"

namespace {

// Supplies the rows that FillProperty's entries refer to: loan AB100, county TRV and appraiser
// AP1. The state, position, collateral type and status codes are not inserted here, so they have
// to come with the fresh database.
class OrnavelCollateral : public OrnavelFixture {
protected:
    void SetUp() override {
        OrnavelFixture::SetUp();
        // The return in the base SetUp leaves only that function, so a skip has to be tested again
        // here.
        if (::testing::Test::IsSkipped()) return;
        AddLoan({.loan = "AB100", .last = "JONES", .first = ""});
        Exec("insert into COUNTYS (COUNTYCODE, COUNTYNAME) values ('TRV', 'Travis')");
        Exec("insert into APPRAISERS (APPRAISERID, LASTNAME) values ('AP1', 'HALE')");
    }
    // A property that passes every check; a vehicle has no codes of its own.
    static void FillProperty(forms::Form& f, bool codes = true) {
        // Typed in small letters on purpose: the row is later read under AB100, so the form has to
        // find the loan in capitals. The insurance date of 01/31/2024 with a term of 1 is chosen
        // for the month-end case, which expires on 02/29/2024.
        Type(f, "deLoan", "ab100");
        Type(f, "deStreet", "9 ELM ST");
        Type(f, "deState", "TX");
        Type(f, "deCountyCode", "TRV");
        if (codes) {
            Type(f, "dePositionCode", "2");
            Type(f, "deCollateralTypeCode", "8 ");
            Type(f, "dePropertyStatusCode", "A");
        }
        Type(f, "deCollateralIDNumber", "PID-77");
        Type(f, "deCollateralLicense", "SER-1");
        Type(f, "deInsuranceDate", "01/31/2024");
        Type(f, "deInsuranceTerm", "1");
        Type(f, "deAppraisedValue", "25000");
        Type(f, "deAppraiserID", "AP1");
    }
    // One add, by BUTTON; when the form comes back (refused, or printed) it is cancelled.
    void AddProperty(const std::function<void(forms::Form&)>& change = {}, const char* button = "BitBtn1",
                     bool comesBack = false) {
        // The change runs after FillProperty, so its entries replace the valid ones. comesBack
        // must match what the form does: a return without a queued step is reported as an
        // unexpected form, and a step for a return that never happens is left in the script and
        // fails TearDown.
        Then("fmPROPERTYADD", [change, button](forms::Form& f) {
            FillProperty(f);
            if (change) change(f);
            Press(f, button);
        });
        if (comesBack) Then("fmPROPERTYADD", [](forms::Form& f) { Cancel(f); });
        Run("AddNewPropertyInformation");
    }
    // The column name is joined into the text because SQL takes parameters for values only. The
    // property number is bound to :P by its position.
    QVariant Column(const QString& column, int property) {
        return Value("select " + column + " from PROPERTY where LOAN = 'AB100' and PROPERTY = :P", {property});
    }
};

// One wrong entry and the message it has to cause. The order of the rows in the table below is the
// order of the form's checks, so a check that is added or moved needs its row at the same place.
struct PropertyBreak {
    const char* box;
    const char* text;
    const char* message;  // under "Invalid", or the default error box's with its full stop
};

// Row N breaks its own entry and those after it: only check N's message may show.
const PropertyBreak kPropertyChecks[] = {
    {"deLoan", "NOLOAN", "Invalid Loan Number"},
    {"deState", "ZZ", "Invalid State Code"},
    {"deCountyCode", "ZZZ", "Invalid County Code"},
    {"dePositionCode", "9", "Invalid Position Code"},
    {"deCollateralTypeCode", "99", "Invalid Collateral Type Code"},
    {"dePropertyStatusCode", "Z", "Invalid Property Status Code"},
    {"deInsuranceDate", "13/45/2024", "Invalid Insurance Date."},
    {"deInsuranceTerm", "-1", "Invalid Insurance Term"},
    {"deAppraisedValue", "-5", "Invalid Appraised Value"},
    {"deAppraiserID", "ZZ9", "Invalid Appraiser ID"},
    {"dcInHouseEvaluation", "y", "Invalid Inhouse Evaluation Indicator"},
};

// Round n spoils entry n and all later ones and leaves the earlier ones valid. In the first round
// all eleven entries are wrong and only the loan number may be reported; in the round for the
// insurance date, the term, value, appraiser and indicator are wrong too, yet only the date's
// message may appear. Two checks that change places would thus show the wrong message.
TEST_F(OrnavelCollateral, EachPropertyCheckInItsOrderRefusesAndWritesNothing) {
    for (size_t n = 0; n < std::size(kPropertyChecks); ++n) {
        SCOPED_TRACE(kPropertyChecks[n].message);
        // The recorder keeps its boxes from round to round; without this the second round would
        // still find the first message.
        boxes.Clear();
        AddProperty([n](forms::Form& f) {
            for (size_t k = n; k < std::size(kPropertyChecks); ++k)
                Type(f, kPropertyChecks[k].box, kPropertyChecks[k].text);
        }, "PrintButton", true);
        // Both kinds are joined because the date's message comes from the default error box and
        // the others from an "Invalid" box. An extra message of either kind breaks the comparison.
        QStringList shownTexts = Refusals() + Errors();
        EXPECT_EQ(shownTexts, QStringList{kPropertyChecks[n].message});
        EXPECT_EQ(Count("PROPERTY"), 0);
        // The print button was pressed, so this shows that a refused save prints nothing; the next
        // line shows that it leaves no transaction open.
        EXPECT_TRUE(previews.empty());
        EXPECT_FALSE(Db().InTransaction());
    }
}

// Text that cannot be read as a number takes another way than a number out of range: "xx" as the
// term gives "Invalid Insurance Term." in the default error box, while -1 gives the same words
// without the full stop under "Invalid".
TEST_F(OrnavelCollateral, TextThatIsNoNumberGivesTheFieldsValidationText) {
    for (const PropertyBreak& c : {PropertyBreak{"deInsuranceTerm", "xx", "Invalid Insurance Term."},
                                   PropertyBreak{"deAppraisedValue", "lots", "Invalid Appraised Value."}}) {
        SCOPED_TRACE(c.message);
        boxes.Clear();
        // Both steps may hold c by reference because Run uses them up before the loop moves on.
        Then("fmPROPERTYADD", [&c](forms::Form& f) {
            FillProperty(f);
            Type(f, c.box, c.text);
            Ok(f);
        });
        Then("fmPROPERTYADD", [&c](forms::Form& f) {
            EXPECT_EQ(Text(f, c.box), c.text);  // the entries come back
            Cancel(f);
        });
        Run("AddNewPropertyInformation");
        EXPECT_EQ(Errors(), QStringList{c.message});
        EXPECT_EQ(Count("PROPERTY"), 0);
    }
}

TEST_F(OrnavelCollateral, EmptyCodesAreAcceptedOnlyWhenTheTableHoldsABlankCode) {
    const auto emptyCodes = [](forms::Form& f) {
        for (const char* box : {"dePositionCode", "deCollateralTypeCode", "dePropertyStatusCode"}) Type(f, box, "");
    };
    AddProperty(emptyCodes, "BitBtn1", true);
    // All three codes are empty, but the position code is checked first and its refusal ends the
    // save.
    EXPECT_EQ(Refusals(), QStringList{"Invalid Position Code"});
    boxes.Clear();
    Exec("insert into POSITIONS (POSITIONCODE, POSITIONDESCRIPTION) values (' ', 'None')");
    Exec("insert into COLLATERALTYPE (COLLATERALTYPECODE, COLLATERALTYPEDESCRIPTION) values (' ', 'None')");
    Exec("insert into PROPSTATUS (PROPERTYSTATUSCODE, PROPERTYSTATUSDESCRIPTION) values (' ', 'None')");
    // The blank codes were inserted by plain SQL, not through these tables. Closing them makes the
    // next lookup open them afresh and find the new rows.
    dm().taPOSITIONS.Close();
    dm().taCOLLATERALTYPE.Close();
    dm().taPROPSTATUS.Close();
    AddProperty(emptyCodes);
    EXPECT_TRUE(Refusals().isEmpty()) << Refusals().join(", ").toStdString();
    EXPECT_EQ(Count("PROPERTY"), 1);
}

// With numbers 1 and 3 taken, the next is 4 and not the free 2, and the one after it is 5. One
// month after 31 January 2024 is 29 February, the last day of that month; a term of 0 leaves the
// date as it is. Reading the expiry by number also proves the number, as no row would give no
// valid date.
TEST_F(OrnavelCollateral, TheNextNumberFollowsTheHighestAndTheExpiryKeepsTheDayInTheMonth) {
    Exec("insert into PROPERTY (LOAN, PROPERTY) values ('AB100', 1)");
    Exec("insert into PROPERTY (LOAN, PROPERTY) values ('AB100', 3)");
    AddProperty();
    EXPECT_EQ(Column("INSURANCEEXPIRE", 4).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(vars.InsuranceExpireDate, QDate(2024, 2, 29));
    AddProperty([](forms::Form& f) { Type(f, "deInsuranceTerm", "0"); });
    EXPECT_EQ(Column("INSURANCEEXPIRE", 5).toDate(), QDate(2024, 1, 31));
    EXPECT_EQ(ornavel::TfmPROPERTYADD::AddTerm(1, {2024, 1, 31}), QDate(2024, 2, 29));
}

// The 30 values of LPROPERT as the two forms pass them, read back from the row.
struct Passed {
    // A column of PROPERTY and what each form has to store in it. The QVariant's type selects the
    // comparison further down, so amounts are written as doubles, 25000.0, and counts as ints.
    const char* column;
    QVariant property;
    QVariant vehicle;
};

TEST_F(OrnavelCollateral, ThePropertyAndTheVehicleFormPassTheirColumnsToLpropert) {
    const QString b10(10, ' '), b15(15, ' ');
    // Where the two values differ, the forms differ. The vehicle form has no boxes for the three
    // codes and passes position 1, type "8 " and a blank status itself. The property form in turn
    // passes blanks for odometer, colour, transmission and style, and 0 for both fees. The zip
    // code is one column made of two boxes, 78701 and 1234.
    const Passed passed[] = {
        {"LOAN", "AB100", "AB100"},
        {"PROPERTY", 1, 2},
        {"STREET", "9 ELM ST", "9 ELM ST"},
        {"CITY", "AUSTIN", "AUSTIN"},
        {"STATE", "TX", "TX"},
        {"ZIPCODE", "78701 1234", "78701 1234"},
        {"COUNTYCODE", "TRV", "TRV"},
        {"POSITIONCODE", "2", "1"},
        {"COLLATERALTYPECODE", "8 ", "8 "},
        {"PROPERTYSTATUSCODE", "A", " "},
        {"INSURANCECO", "ACME INS", "ACME INS"},
        {"POLICYNUMBER", "P-1", "P-1"},
        {"INSURANCEDATE", QDate(2024, 1, 31), QDate(2024, 1, 31)},
        {"INSURANCETERM", 1, 1},
        {"APPRAISEDVALUE$", 25000.0, 25000.0},
        {"APPRAISERID", "AP1", "AP1"},
        {"INHOUSEEVALUATION", "Y", "Y"},
        {"INSURANCEEXPIRE", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"PROPERTYDESCRIPTION", "LAND", "LAND"},
        {"COLLATERALYEAR", "1999", "1999"},
        {"COLLATERALMAKE", "MAKE", "MAKE"},
        {"COLLATERALMODEL", "MODEL", "MODEL"},
        {"COLLATERALLICENSE", "SER-1", "LIC-9"},
        {"COLLATERALIDNUMBER", "PID-77", "VIN-3"},
        {"COLLATERALODOMETER", b10, "12000"},
        {"COLLATERALCOLOR", b15, "RED"},
        {"COLLATERALTRANSMISSION", b15, "AUTO"},
        {"COLLATERALSTYLE", b15, "COUPE"},
        {"LIENFEE", 0.0, 15.0},
        {"REGISTRATIONFEE", 0.0, 40.0},
    };
    // Guards the table against a row lost in editing, which the loop below could not notice.
    EXPECT_EQ(std::size(passed), 30u);
    // Entries for boxes that both forms have and FillProperty leaves alone, so one lambda serves
    // both adds.
    const auto shared = [](forms::Form& f) {
        Type(f, "deCity", "AUSTIN");
        Type(f, "deZipCode", "78701");
        Type(f, "deZipExtension", "1234");
        Type(f, "deInsuranceCo", "ACME INS");
        Type(f, "dePolicyNumber", "P-1");
        Type(f, "dcInHouseEvaluation", "Y");
        Type(f, "dePropertyDescription", "LAND");
        Type(f, "deCollateralYear", "1999");
        Type(f, "deCollateralMake", "MAKE");
        Type(f, "deCollateralModel", "MODEL");
    };
    AddProperty(shared);
    Then("fmVEHICLESADD", [shared](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Vehicle Information");
        // Without the codes, because Type would look for boxes this form does not have. The
        // licence and identification number it fills are typed over below, to tell the vehicle's
        // row from the property's.
        FillProperty(f, false);
        shared(f);
        for (const char* box : {"dePositionCode", "deCollateralTypeCode", "dePropertyStatusCode"})
            EXPECT_EQ(f.FindChild<QLineEdit>(box), nullptr) << box;
        Type(f, "deCollateralLicense", "LIC-9");
        Type(f, "deCollateralIDNumber", "VIN-3");
        Type(f, "deCollateralOdometer", "12000");
        Type(f, "deCollateralColor", "RED");
        Type(f, "deCollateralTransmission", "AUTO");
        Type(f, "deCollateralStyle", "COUPE");
        Type(f, "deLienFee", "15.00");
        Type(f, "deRegistrationFee", "40.00");
        Ok(f);
    });
    Run("AddNewVehicleInformation");
    // Stops here on a refusal; otherwise the missing row would fail column after column and hide
    // the cause.
    ASSERT_TRUE(Refusals().isEmpty()) << Refusals().join(", ").toStdString();
    // Both forms write to PROPERTY and share its numbering within the loan, so the property added
    // first is 1 and the vehicle is 2.
    for (const Passed& p : passed)
        for (int property : {1, 2}) {
            SCOPED_TRACE(std::string(p.column) + (property == 1 ? " of the property" : " of the vehicle"));
            const QVariant expected = property == 1 ? p.property : p.vehicle;
            const QVariant stored = Column(p.column, property);
            // The stored value is converted to the type of the expected one before the two are
            // compared. The branch for blanks has to come before the plain text one. A missing row
            // would pass for blanks and zeros, but not for columns such as LOAN or STREET.
            if (expected.typeId() == QMetaType::QDate)
                EXPECT_EQ(stored.toDate(), expected.toDate());
            else if (expected.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(stored.toDouble(), expected.toDouble());
            else if (expected.typeId() == QMetaType::Int)
                EXPECT_EQ(stored.toInt(), expected.toInt());
            else if (expected.toString().trimmed().isEmpty())  // the blanks, as a fixed width reads back
                EXPECT_TRUE(stored.toString().trimmed().isEmpty()) << stored.toString().toStdString();
            else
                EXPECT_EQ(stored.toString().trimmed(), expected.toString().trimmed());
        }
}

// Follows one add by the print button. The form is shown a second time only after the report has
// run, so the second step can already count one preview, and it finds the print request in vars
// reset to 0. If it stayed set, a later plain save could find it still standing.
TEST_F(OrnavelCollateral, ThePrintButtonSavesThenTheReportPrintsAfterTheCommit) {
    Then("fmPROPERTYADD", [](forms::Form& f) {
        EXPECT_EQ(forms::Find<forms::Button>(f, "PrintButton")->text(), "Print Property Information");
        FillProperty(f);
        Press(f, "PrintButton");
    });
    Then("fmPROPERTYADD", [this](forms::Form& f) {
        EXPECT_EQ(previews.size(), 1u);
        EXPECT_EQ(vars.PrintAfterSave, 0);  // cleared before the form comes back
        Cancel(f);
    });
    Run("AddNewPropertyInformation");
    ASSERT_EQ(previews.size(), 1u);
    // The report shows descriptions where the row holds codes: position 2 appears as "Second
    // Lien", status A as "Active" and appraiser AP1 as HALE. The amount 25000 is printed as
    // $25,000.00.
    const QString page = previews[0].Text();
    for (const char* text : {"Property Information", "Loan Account:", "AB100", "JONES", "Loan Position:",
                             "Second Lien", "Collateral Type:", "Property Status:", "Active",
                             "$25,000.00", "02/29/2024", "HALE"})
        EXPECT_TRUE(page.contains(text)) << text << "\n" << page.toStdString();
    EXPECT_EQ(Count("PROPERTY"), 1);
}

// Zip code and telephone numbers are typed in parts and stored as one text each: 12345 and 6789
// become "12345 6789", and 555, 123 and 4567 become "(555)123-4567". Columns for which nothing was
// entered get fixed values instead of null.
TEST_F(OrnavelCollateral, ANewCoborrowerIsStoredWithTheComposedEntriesAndTheFixedBlanks) {
    Then("fmCOBORROWERADD", [](forms::Form& f) {
        EXPECT_EQ(forms::Find<forms::Button>(f, "PrintButton")->text(), "Print Coborrower Information");
        Type(f, "deLoan", "ab100");
        Type(f, "deFirstName", "CARL");
        Type(f, "deLastName", "DOE");
        Type(f, "deState", "TX");
        Type(f, "deSocialSecurity", "987-65-4321");
        Type(f, "deZipCode", "12345");
        Type(f, "deZipExtension", "6789");
        Type(f, "deHomeAreaCode", "555");
        Type(f, "deHomePrefix", "123");
        Type(f, "deHomePhone", "4567");
        Type(f, "deWorkAreaCode", "555");
        Type(f, "deWorkPrefix", "123");
        Type(f, "deWorkPhone", "4567");
        Press(f, "PrintButton");
    });
    // The form comes back after printing, as the property form does, and needs a step of its own.
    Then("fmCOBORROWERADD", [](forms::Form& f) { Cancel(f); });
    Run("AddNewCoborrowerInformation");
    ASSERT_EQ(Count("COBORROWERS"), 1);
    EXPECT_EQ(vars.SelectedTaxID.Value(), "987-65-4321");
    EXPECT_EQ(previews.size(), 1u);
    const auto column = [this](const char* name) {
        return Value(QString("select %1 from COBORROWERS where LOAN = 'AB100' and COBORROWER = 1").arg(name));
    };
    EXPECT_EQ(column("ZIPCODE").toString(), "12345 6789");
    EXPECT_EQ(column("HOMEPHONE").toString(), "(555)123-4567");
    EXPECT_EQ(column("WORKPHONE").toString(), "(555)123-4567");
    // Neither date was entered; the row holds 9999-09-09 for both.
    EXPECT_EQ(column("BIRTHDATE").toDate(), QDate(9999, 9, 9));
    EXPECT_EQ(column("ACCOUNTEXPIREDATE").toDate(), QDate(9999, 9, 9));
    // leftJustified pads to the given width, so the check holds whether the database returns the
    // blanks or drops them, and fails on any other text.
    EXPECT_EQ(column("EMPLOYERADDRESSLINE2").toString().leftJustified(35), QString(35, ' '));
    EXPECT_EQ(column("EMPLOYERPHONE").toString().leftJustified(13), QString(13, ' '));
    EXPECT_EQ(column("EMPLOYERSUPERVISOR").toString().leftJustified(35), QString(35, ' '));
    EXPECT_EQ(column("ACCOUNTPASSWORD").toString().leftJustified(4), QString(4, ' '));
}

TEST_F(OrnavelCollateral, TheCoborrowerEditorMovesBetweenRecordsAndTakesAnyLength) {
    Exec("insert into COBORROWERS (LOAN, COBORROWER, LASTNAME) values ('AB100', 1, 'DOE')");
    // Queued ahead of the editor's step because the command shows the selection dialog first.
    Select("fmCOBORROWERDIALOG", "AB100");
    // No limit of the editor's own: the column's width is the only one.
    for (const char* column : {"ZIPCODE", "HOMEPHONE", "WORKPHONE"}) {
        // A length of 0 sets no limit in the box. The other record description, Coborrowers, keeps
        // its limits, and the next line makes sure that lifting them for this editor did not lift
        // them there.
        EXPECT_EQ(loanrecord::CoborrowersAnyLength().FindBox(column)->editMaxLength, 0) << column;
        EXPECT_GT(loanrecord::Coborrowers().FindBox(column)->editMaxLength, 0) << column;
    }
    Then("fmCOBORROWER", [](forms::Form& f) {
        auto* navigator = forms::Find<forms::DBNavigator>(f, "DBNavigator1");
        EXPECT_TRUE(navigator->IsButtonVisible(forms::NavigateBtn::Prior));
        EXPECT_TRUE(navigator->IsButtonVisible(forms::NavigateBtn::Next));
        Cancel(f);
    });
    Run("ModifyExistingCoborrowerInformation");
    // The table belongs to the shared data module. A filter left on it after the editor closes
    // would hide the coborrowers of other loans from the next user of the table.
    EXPECT_FALSE(dm().taCOBORROWERS.Filtered());
}

} // namespace
