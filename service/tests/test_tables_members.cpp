// What single members add to the pattern: the rate form's dates, rate and
// codes; the loan type's terms; the employee's password, end date, indicator
// and check order (against the loan rep's); the investor's key and rate; the
// company's fixed values; the transaction code's accounts; a check of a
// table's own; and the database errors that must not lose an entry.
#include "test_tables_fixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"
#include "server/Passwords.h"
#include "server/RecordProcedures.h"
#include "shared/tables/ReferenceAddForm.h"

namespace {

class Members : public TablesTest {};

// The interest rate form: its boxes in their start state and its checks in order.
TEST_F(Members, RateFormChecksItsBoxesInOrder) {
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> typed;
        QStringList refusals;
        QStringList errors;
    };
    const Case cases[] = {
        {"an index not on file is reported first",
         {{"deRateIndexCode", "9"}, {"deBeginDate", "bad"}, {"deEndDate", "bad"}}, {"Invalid Rate Index Code"}, {}},
        {"a begin date that is no date", {{"deBeginDate", "13/45/2024"}}, {}, {"Invalid Begin Date."}},
        {"a rate that is no number", {{"deAnnualRate", "7%"}}, {}, {"Invalid Annual Rate."}},
        {"a lower-case y as applied status", {{"dcApplyStatus", "y"}}, {"Invalid Apply Status"}, {}},
        {"a lower-case q as change frequency", {{"dcChangeFrequencyCode", "q"}}, {"Invalid Change Frequency"}, {}},
        {"an end date one day before the effective date",
         {{"deBeginDate", "05/02/2024"}, {"deEndDate", "05/01/2024"}}, {"Invalid End Date"}, {}},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        Then([&](forms::Form& f) {
            EXPECT_EQ(Text(f, "deRateIndexCode"), "1");
            EXPECT_EQ(Text(f, "deBeginDate"), today);
            EXPECT_EQ(Text(f, "deEndDate"), today);
            EXPECT_EQ(Text(f, "deAnnualRate"), "0.00");
            EXPECT_EQ(Text(f, "dcApplyStatus"), "N");
            EXPECT_EQ(Text(f, "dcChangeFrequencyCode"), "Q");
            for (const auto& [box, text] : c.typed) Type(f, box, text);
            Ok(f);
        });
        Then([&](forms::Form& f) { Cancel(f); });  // shown again after the refusal
        EXPECT_TRUE(Run("AddNewInterestRates1")) << c.what;
        EXPECT_EQ(Refusals(), c.refusals) << c.what;
        EXPECT_EQ(Errors(), c.errors) << c.what;
        EXPECT_EQ(Count("RATES"), 0) << c.what;
    }
}

// A refused entry brings the add form back with the focus in the box the
// message names (the list of a code chosen from a list), whichever box had it.
TEST_F(Members, ARefusedEntryComesBackOnTheBoxItNames) {
    struct Case {
        const char* command;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* message;
        const char* box;
    };
    const Case cases[] = {
        {"AddNewInterestRates1", {{"deRateIndexCode", "9"}}, "Invalid Rate Index Code", "dcRateIndexDescription"},
        {"AddNewInterestRates1", {{"deBeginDate", "13/45/2024"}}, "Invalid Begin Date.", "deBeginDate"},
        {"AddNewInterestRates1", {{"deAnnualRate", "7%"}}, "Invalid Annual Rate.", "deAnnualRate"},
        {"AddNewInterestRates1", {{"dcApplyStatus", "y"}}, "Invalid Apply Status", "dcApplyStatus"},
        {"AddNewInterestRates1", {{"deBeginDate", "05/02/2024"}, {"deEndDate", "05/01/2024"}}, "Invalid End Date",
         "deEndDate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.Clear();
        QString focusBefore;
        Then([&](forms::Form& f) {
            for (const auto& [box, text] : c.typed) Type(f, box, text);
            focusBefore = f.focusWidget() ? f.focusWidget()->objectName() : QString();
            Ok(f);
        });
        Then([&](forms::Form& f) {
            EXPECT_EQ(boxes.Last().text, c.message);
            EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), c.box);
            Cancel(f);
        });
        EXPECT_TRUE(Run(c.command));
        EXPECT_EQ(focusBefore, "dcRateIndexDescription");  // the first entry, before the refusal
    }
}

TEST_F(Members, RateFormStoresAnEmptyRateAsZeroAndAcceptsAnEndDateEqualToTheBegin) {
    Then([&](forms::Form& f) {
        Type(f, "deBeginDate", "05/02/2024");
        Type(f, "deEndDate", "05/01/2024");
        Type(f, "deAnnualRate", "");
        Ok(f);
    });
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "deAnnualRate"), "0.00");  // as the check left it
        Type(f, "deEndDate", "05/02/2024");
        Type(f, "dcApplyStatus", "");
        Ok(f);
    });
    EXPECT_TRUE(Run("AddNewInterestRates1"));
    EXPECT_EQ(Refusals(), QStringList({"Invalid End Date"}));
    EXPECT_EQ(Count("RATES"), 1);
    EXPECT_EQ(Value("select ANNUALRATE from RATES").toDouble(), 0.0);
    EXPECT_EQ(Value("select APPLYSTATUS from RATES").toString(), "N");
    EXPECT_EQ(vars.RangeBeginDate, QDate(2024, 5, 2));
    EXPECT_EQ(vars.RangeEndDate, QDate(2024, 5, 2));
}

// The rate's key (index and effective date) cannot be changed in the
// maintenance form: the index is shown without a list to choose from, and
// the dates take at most ten characters.
TEST_F(Members, RateMaintenanceFormCannotChangeTheKey) {
    Then([&](forms::Form& f) {
        Type(f, "deBeginDate", "05/02/2024");
        Type(f, "deEndDate", "05/02/2024");
        Ok(f);
    });
    ASSERT_TRUE(Run("AddNewInterestRates1"));
    Then([&](forms::Form& f) {
        EXPECT_EQ(f.FindChild<QComboBox>("dcRateIndexDescription"), nullptr);
        EXPECT_EQ(Text(f, "deRateIndexCode").trimmed(), "1");
        EXPECT_TRUE(forms::Find<QLineEdit>(f, "deRateIndexCode")->isReadOnly());
        EXPECT_TRUE(forms::Find<QLineEdit>(f, "deBeginDate")->isReadOnly());
        EXPECT_EQ(forms::Find<QLineEdit>(f, "deBeginDate")->maxLength(), 10);
        EXPECT_EQ(forms::Find<QLineEdit>(f, "deEndDate")->maxLength(), 10);
        Type(f, "deEndDate", "12/31/2024");
        Ok(f);
    });
    EXPECT_TRUE(Run("ModifyExistingInterestRates1"));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();
    EXPECT_EQ(Value("select RATEINDEXCODE from RATES").toString().trimmed(), "1");
    EXPECT_EQ(Value("select ENDDATE from RATES").toDate(), QDate(2024, 12, 31));
}

TEST_F(Members, LoanTypeTermsOfOneBlankAreZeroAndTermsWithLettersAreRefused) {
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "deAmortizationCode"), "S");
        EXPECT_EQ(Text(f, "dePaymentFrequencyCode"), "M");
        EXPECT_EQ(Text(f, "deRateTypeCode"), "F");
        Type(f, "deLoanTypeCode", "LT");
        Type(f, "deAmortizationTerm", " ");
        Type(f, "deMaturityTerm", "6o");
        Ok(f);
    });
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "deAmortizationTerm"), "0");
        EXPECT_EQ(Text(f, "deMaturityTerm"), "6o");
        Type(f, "deMaturityTerm", "-12");  // terms are not bounded
        Type(f, "deRateTypeCode", " ");
        Ok(f);
    });
    EXPECT_TRUE(Run("AddNewLoanTypes1"));
    EXPECT_EQ(Errors(), QStringList({"Invalid Maturity Term."}));
    EXPECT_EQ(Value("select AMORTIZATIONTERM from LOANTYPE where LOANTYPECODE = 'LT'").toInt(), 0);
    EXPECT_EQ(Value("select MATURITYTERM from LOANTYPE where LOANTYPECODE = 'LT'").toInt(), -12);
    EXPECT_EQ(Value("select RATETYPECODE from LOANTYPE where LOANTYPECODE = 'LT'").toString(), "F");
}

TEST_F(Members, EmployeePasswordIsNeverShownAndIsStoredAsItsHash) {
    Then([&](forms::Form& f) {
        auto* password = forms::Find<QLineEdit>(f, "deEmployeePassword");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(password->maxLength(), 9);
        EXPECT_EQ(Text(f, "deSecurityCode"), "1");
        EXPECT_EQ(Text(f, "deLoanRepIndicator"), "N");
        EXPECT_EQ(Text(f, "deHireDate"), QDate::currentDate().toString("MM/dd/yyyy"));
        Type(f, "deEmployeeID", "CLERK");
        Type(f, "deEmployeePassword", "Pass word");
        Choose(f, "dcStateName", 0);
        Type(f, "deLoanRepIndicator", "y");
        Ok(f);
    });
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "deEndDate"), "09/09/9999");  // an empty end date, as the check left it
        Type(f, "deLoanRepIndicator", "Y");
        Ok(f);
    });
    EXPECT_TRUE(Run("AddNewEmployees1"));
    EXPECT_EQ(Refusals(), QStringList({"Invalid Loan Rep Indicator"}));
    const QString stored = Value("select EMPLOYEEPASSWORD from EMPLOYEES where EMPLOYEEID = 'CLERK'").toString();
    EXPECT_NE(stored, "Pass word");
    EXPECT_TRUE(server::VerifyPassword("Pass word", stored));
    EXPECT_EQ(Value("select ENDDATE from EMPLOYEES where EMPLOYEEID = 'CLERK'").toDate(), QDate(9999, 9, 9));

    // The maintenance form: the box is empty; nothing typed keeps the password,
    // something typed replaces it.
    for (const QString& typed : {QString(), QString("NewPass1")}) {
        Then([&](forms::Form& f) {
            ASSERT_TRUE(fresh.dm->taEMPLOYEES.Locate("EMPLOYEEID", {"CLERK"}));
            auto* password = forms::Find<forms::Edit>(f, "deEmployeePassword");
            EXPECT_EQ(password->text(), "");
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            fresh.dm->taEMPLOYEES.Edit();
            password->setText(typed);
            Ok(f);
            EXPECT_EQ(password->text(), "");
        });
        EXPECT_TRUE(Run("ModifyExistingEmployees1"));
        const QString now = Value("select EMPLOYEEPASSWORD from EMPLOYEES where EMPLOYEEID = 'CLERK'").toString();
        EXPECT_TRUE(server::VerifyPassword(typed.isEmpty() ? "Pass word" : typed, now)) << typed.toStdString();
    }
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();
}

// An employee added without a password would be an account nobody can log
// in to: the add form refuses it before anything is stored. An employee stored
// without one gets one from the edit form.
TEST_F(Members, EmployeeAddRefusesAnEmptyPasswordAndTheEditFormGivesOne) {
    Then([&](forms::Form& f) {
        Type(f, "deEmployeeID", "NOPASS");
        Choose(f, "dcStateName", 0);
        Ok(f);
    });
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "deEmployeeID"), "NOPASS");  // shown again as typed
        Cancel(f);
    });
    EXPECT_TRUE(Run("AddNewEmployees1"));
    EXPECT_EQ(Refusals(), QStringList({"Invalid Employee Password"}));
    EXPECT_EQ(boxes.Last().caption, "Invalid");
    EXPECT_EQ(Value("select COUNT(*) from EMPLOYEES where EMPLOYEEID = 'NOPASS'").toInt(), 0);

    Db().ExecSQL("insert into EMPLOYEES (EMPLOYEEID, SECURITYCODE, BRANCHCODE, EMPLOYEEPASSWORD) values (?, ?, ?, ?)",
                 {"NOPASS", "1", "      ", ""});
    Then([&](forms::Form& f) {
        ASSERT_TRUE(fresh.dm->taEMPLOYEES.Locate("EMPLOYEEID", {"NOPASS"}));
        fresh.dm->taEMPLOYEES.Edit();
        forms::Find<forms::Edit>(f, "deEmployeePassword")->setText("Given1");
        Ok(f);
    });
    EXPECT_TRUE(Run("ModifyExistingEmployees1"));
    EXPECT_TRUE(server::VerifyPassword(
        "Given1", Value("select EMPLOYEEPASSWORD from EMPLOYEES where EMPLOYEEID = 'NOPASS'").toString()));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();
}

// With both a branch and a state missing, the employee form names the state,
// the loan rep form the branch.
TEST_F(Members, EmployeeAndLoanRepCheckBranchAndStateInTheirOwnOrder) {
    fresh.dm->dbLOANS.ExecSQL("delete from BRANCHS");
    for (const auto& row : {std::tuple{"AddNewEmployees1", "deEmployeeID", "Invalid State Code"},
                            std::tuple{"AddNewLoanReps1", "deLoanRepID", "Invalid Branch Code"}}) {
        // Named, not bound: the lambdas below capture them.
        const char* const command = std::get<0>(row);
        const char* const key = std::get<1>(row);
        const char* const refusal = std::get<2>(row);
        boxes.Clear();
        Then([&](forms::Form& f) {
            Type(f, key, "E1");
            if (f.findChild<QWidget*>("deEmployeePassword")) Type(f, "deEmployeePassword", "pw");
            Ok(f);
        });
        Then([&](forms::Form& f) {
            EXPECT_EQ(Text(f, "deBranchCode"), "      ");
            Cancel(f);
        });
        EXPECT_TRUE(Run(command));
        EXPECT_EQ(Refusals(), QStringList({refusal})) << command;
    }
}

TEST_F(Members, InvestorKeyOfBlanksAndRateWithPercentSignAreRefused) {
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "deDistributionInterestRate"), " 0.0000");
        EXPECT_EQ(Text(f, "deDistributionTypeCode"), "1");
        EXPECT_EQ(Text(f, "deCompanyCode"), "");
        Type(f, "deInvestorID", "   ");
        Ok(f);
    });
    Then([&](forms::Form& f) {
        Type(f, "deInvestorID", "INV1");
        Choose(f, "dcStateName", 0);
        Type(f, "deDistributionInterestRate", "5%");
        Ok(f);
    });
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "deCompanyCode"), "      ");  // set to blanks by its check: the "None" company
        Type(f, "deDistributionInterestRate", "5.25");
        Ok(f);
    });
    EXPECT_TRUE(Run("AddNewInvestors1"));
    EXPECT_EQ(Refusals(), QStringList({"Invalid Investor ID Code"}));
    EXPECT_EQ(Errors(), QStringList({"Invalid Distribution Interest Rate."}));
    EXPECT_EQ(Value("select DISTRIBUTIONINTERESTRATE from INVESTORS where INVESTORID = 'INV1'").toDouble(), 5.25);
}

TEST_F(Members, InvestorMaintenanceOkOnABlankKeyWritesNothing) {
    Db().ExecSQL("insert into INVESTORS (INVESTORID, LASTNAME) values (?, ?)", {" ", "Blank"});
    Then([&](forms::Form& f) {
        Type(f, "deLastName", "Changed");
        Ok(f);
    });
    EXPECT_TRUE(Run("ModifyExistingInvestors1"));
    EXPECT_EQ(Value("select LASTNAME from INVESTORS").toString().trimmed(), "Blank");
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(Members, CompanyCarriesFixedCreditBureauSettingsAndTransactionCodeNeedsAccounts) {
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "dePortfolioTypeCode"), "M");
        Type(f, "deCompanyCode", "ACME");
        Choose(f, "dcStateName", 0);
        Ok(f);
    });
    EXPECT_TRUE(Run("AddNewCompanies1"));
    EXPECT_EQ(Value("select PROGRAMDATE || REVISIONDATE || RECORDFORMAT from COMPANYS where COMPANYCODE = 'ACME'")
                  .toString(),
              "01012008010120080426");

    // Four accounts left unchosen: ten blanks are no account, and only the first is reported.
    const QVariant before = Value("select count(*) from TRANSACTIONS where PRINCIPALDEBITACCOUNT is not null");
    Then([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "dePrincipalDebitAccount"), QString(10, ' '));
        Type(f, "deTransactionCode", "T1");
        Ok(f);
    });
    Then([&](forms::Form& f) {
        Choose(f, "dcPrincipalDebitDescription", 0);
        Choose(f, "dcPrincipalCreditDescription", 1);
        Choose(f, "dcInterestDebitDescription", 2);
        Choose(f, "dcInterestCreditDescription", 3);
        Ok(f);
    });
    EXPECT_TRUE(Run("AddNewTransactions1"));
    EXPECT_EQ(Refusals(), QStringList({"Invalid Principal Debit Account"}));
    EXPECT_EQ(Value("select count(*) from TRANSACTIONS where PRINCIPALDEBITACCOUNT is not null").toInt(),
              before.toInt() + 1);
    EXPECT_NE(Value("select PRINCIPALCREDITACCOUNT from TRANSACTIONS where TRANSACTIONCODE = 'T1'"),
              Value("select PRINCIPALDEBITACCOUNT from TRANSACTIONS where TRANSACTIONCODE = 'T1'"));
}

// A record-add procedure that fails after writing: the command rolls the
// write back and shows the entry again; the next try commits the row alone.
// The add form's checks are an open list: a description may carry a check of
// its own, run in its place in the order, refusing like the others.
TEST_F(Members, ACheckOfATablesOwnRunsInOrderAndRefusesLikeTheOthers) {
    reference::ReferenceTable table = reference::Accounts();
    table.checks.push_back({.kind = entry::CheckKind::Other,
                            .column = "ACCOUNTCODE",
                            .message = "Invalid Account Prefix",
                            .passes = [](entry::CheckInput& in) { return !in.value.startsWith("9"); }});
    reference::OpenTables(*fresh.dm, table);
    const reference::FormContext context{app, *fresh.dm, vars};
    auto form = forms::CreateForm<TfmReferenceAddForm>(context, table, QStringLiteral("fmACCOUNTSADD"));
    const int before = Count("ACCOUNTS");

    struct Case {
        const char* code;
        QStringList refusals;
        int retryEntry;
        int added;
    };
    for (const Case& c : {Case{"9100", {"Invalid Account Prefix"}, 1, 0}, Case{"1100", {}, 0, 1}}) {
        boxes.Clear();
        Then([&](forms::Form& f) {
            Type(f, "deAccountCode", c.code);
            Type(f, "deAccountDescription", "Cash");
            Ok(f);
        });
        form->ShowModal();
        EXPECT_EQ(Refusals(), c.refusals) << c.code;
        EXPECT_EQ(vars.RetryEntry, c.retryEntry) << c.code;
        EXPECT_EQ(Count("ACCOUNTS"), before + c.added) << c.code;
    }
    // The duplicate check still comes first.
    boxes.Clear();
    Then([&](forms::Form& f) {
        Type(f, "deAccountCode", "1100");
        Ok(f);
    });
    form->ShowModal();
    EXPECT_EQ(Refusals(), QStringList({"Invalid Account Code"}));
}

TEST_F(Members, FailedRecordAddIsRolledBackAndTheEntryShownAgain) {
    db::ProcedureRegistry& procedures = *Db().Procedures();
    procedures.Register("ACCNTADD", [](db::Database& d, const db::ProcArgs&) {
        d.ExecSQL("insert into COUNTYS (COUNTYCODE, COUNTYNAME) values (?, ?)", {"ZZ", "half written"});
        throw db::DatabaseError("The disk is full");
    });
    const int accounts = Count("ACCOUNTS");
    Then([&](forms::Form& f) {
        Type(f, "deAccountCode", "9999");
        Type(f, "deAccountDescription", "Suspense");
        Ok(f);
    });
    Then([&](forms::Form& f) {
        EXPECT_EQ(Errors(), QStringList({"The disk is full."}));
        EXPECT_EQ(Text(f, "deAccountCode"), "9999");
        EXPECT_EQ(Text(f, "deAccountDescription"), "Suspense");
        EXPECT_TRUE(Db().InTransaction());
        EXPECT_EQ(Count("COUNTYS"), 0);
        server::RegisterRecordProcedures(procedures);  // the database is well again
        Ok(f);
    });
    EXPECT_TRUE(Run("AddNewAccounts1"));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Count("ACCOUNTS"), accounts + 1);
    EXPECT_EQ(Count("COUNTYS"), 0);
}

// A write of the maintenance form that the database refuses: the error is
// shown, the form stays open with the edit, and earlier writes are kept for
// the command to commit or roll back.
TEST_F(Members, RefusedMaintenanceWriteKeepsTheFormAndItsEdits) {
    FreshLoanDatabase::RefuseWrites(Db(), "REFUSEACCOUNT", "update", "ACCOUNTS",
                                    "NEW.ACCOUNTDESCRIPTION = 'REFUSED'", "Refused by the database");
    const QString first = Value("select min(ACCOUNTCODE) from ACCOUNTS").toString();
    Then([&](forms::Form& f) {
        auto* navigator = forms::Find<forms::DBNavigator>(f, "DBNavigator1");
        EXPECT_FALSE(navigator->IsButtonVisible(forms::NavigateBtn::Insert));
        Type(f, "deAccountDescription", "Second change");
        navigator->Click(forms::NavigateBtn::Next);  // writes the first row on the way
        Type(f, "deAccountDescription", "REFUSED");
        Ok(f);
        EXPECT_EQ(Errors().size(), 1);
        EXPECT_FALSE(f.ModalEnded());
        EXPECT_EQ(Text(f, "deAccountDescription"), "REFUSED");
        Type(f, "deAccountDescription", "Accepted");
        Ok(f);
        EXPECT_TRUE(f.ModalEnded());
    });
    EXPECT_TRUE(Run("ModifyExistingAccounts1"));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Value("select ACCOUNTDESCRIPTION from ACCOUNTS where ACCOUNTCODE = :CODE", {first}).toString(),
              "Second change");
    EXPECT_EQ(Value("select count(*) from ACCOUNTS where ACCOUNTDESCRIPTION = 'Accepted'").toInt(), 1);
}

TEST_F(Members, MaintenanceCancelUndoesChangesAndDeletionsOfTheWholeCommand) {
    const int before = Count("ACCOUNTS");
    const QVariant first = Value("select min(ACCOUNTCODE) from ACCOUNTS");
    for (const bool confirm : {false, true}) {
        Then([&](forms::Form& f) {
            auto* navigator = forms::Find<forms::DBNavigator>(f, "DBNavigator1");
            navigator->Click(forms::NavigateBtn::Delete);  // "Delete record?" answered OK
            Type(f, "deAccountDescription", "Changed");
            navigator->Click(forms::NavigateBtn::Next);
            confirm ? Ok(f) : Cancel(f);
        });
        EXPECT_TRUE(Run("ModifyExistingAccounts1"));
        EXPECT_EQ(Count("ACCOUNTS"), confirm ? before - 1 : before) << confirm;
        EXPECT_EQ(Value("select count(*) from ACCOUNTS where ACCOUNTCODE = :CODE", {first}).toInt(), confirm ? 0 : 1);
        EXPECT_EQ(Value("select count(*) from ACCOUNTS where ACCOUNTDESCRIPTION = 'Changed'").toInt(), confirm ? 1 : 0);
    }
    EXPECT_TRUE(Texts().contains("Delete record?"));
}

} // namespace
