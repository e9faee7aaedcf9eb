// A loan entered is found at once: after "Add New Borrower Information" stores
// it, the same main window's searches find it by number and by name and a
// payment posts to it, though the loans table was opened (and searched)
// before the loan existed; so does a loan another desk adds meanwhile.
#include "LoanRecordTest.h"

#include "platform/forms/CheckBox.h"

namespace {

class LoanFoundAtOnce : public LoanRecordTest {
protected:
    // The payment search: what the user types in which box, then SEARCH.
    void Search(const char* box, const QString& text) {
        Then("fmPAYMENTSDIALOG", [box, text](forms::Form& f) {
            Type(f, box, text);
            Press(f, "OKBtn");
        });
    }
    void PayOnForm(const QString& loan, const QString& amount) {
        Then("fmPAYMENT", [loan, amount](forms::Form& f) {
            EXPECT_EQ(Text(f, "deLoan"), loan);
            Type(f, "deTotalAmount", amount);
            forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(false);
            Press(f, "OKBtn");
        });
    }
    void LeaveSearch() {
        Then("fmPAYMENTSDIALOG", [](forms::Form& f) { Press(f, "CancelBtn"); });
    }
    // The payments' totals of LOAN, in the order posted.
    QList<double> Payments(const QString& loan) {
        db::Query q(Db());
        q.SetSQL("select TOTALAMOUNT$ from DAILY where LOAN = :LOAN and TRANSACTIONCODE = '01' "
                 "order by TRANSACTIONNUMBER");
        q.Params(0).SetAsString(loan);
        q.Open();
        QList<double> totals;
        for (; !q.Eof(); q.Next()) totals << q.Fields(0).AsFloat();
        return totals;
    }
    // Before any loan exists the clerk searches once: the loans table is open
    // from then on, as in a session that has been working for a while.
    void SearchBeforeTheLoanExists(const QString& loan) {
        Search("deLoan", loan);
        LeaveSearch();
        ASSERT_TRUE(Run("CustomerPayments1"));
        EXPECT_EQ(Refusals(), QStringList{"Invalid Loan Number"});
        ASSERT_TRUE(dm().taLOANS.Active());
        boxes.Clear();
    }
};

TEST_F(LoanFoundAtOnce, ALoanAddedIsPaidByNumberAndByNameInTheSameMainWindow) {
    SearchBeforeTheLoanExists("1001");

    Then("fmSETUPADD", [](forms::Form& f) {
        FillValidLoan(f, "1001");
        Type(f, "deLastName", "Whitfield");
        Type(f, "deSocialSecurity", "123-45-6789");  // "(include dashes)"
        Ok(f);
    });
    ASSERT_TRUE(Run("AddNewBorrowerInformation1"));
    ASSERT_EQ(Complaints(), QStringList{});
    ASSERT_TRUE(Stored("1001", "LOAN").isValid());
    EXPECT_EQ(Stored("1001", "SOCIALSECURITY").toString(), "123-45-6789");

    struct Case {
        const char* box;
        QString typed;
        QString amount;
    };
    const Case cases[] = {
        {"deLoan", "1001", "100.00"},
        {"deLastName", "whit", "25.50"},  // the beginning of the name, in any case
        {"deSocialSecurity", "123456789", "10"},  // "exclude dashes"
    };
    for (const Case& c : cases) {
        Search(c.box, c.typed);
        PayOnForm("1001", c.amount);
    }
    LeaveSearch();
    ASSERT_TRUE(Run("CustomerPayments1"));
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(boxes.Texts(), QStringList{});
    EXPECT_EQ(Payments("1001"), (QList<double>{-100.0, -25.5, -10.0}));
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(LoanFoundAtOnce, ALoanAddedAtAnotherDeskIsFoundAndPaid) {
    SearchBeforeTheLoanExists("2002");

    // Another workstation: its own connection to the same database.
    {
        db::Database desk("OTHERDESK");
        desk.SetSettings(Db().Settings());
        desk.Open();
        desk.ExecSQL("insert into LOANS (LOAN, SOCIALSECURITY, FIRSTNAME, LASTNAME, NOTEAMOUNT$, "
                     "CURRENTPRINCIPALBALANCE$, PAYMENTAMOUNT$, CURRENTDUEDATE, STATE, COMPANYCODE) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {"2002", "987-65-4321", "OLA", "NORDMANN", 5000.0, 5000.0, 200.0,
                      QDate::currentDate().addDays(20), "TX", ""});
        desk.Close();
    }
    Search("deLoan", "2002");
    PayOnForm("2002", "75");
    Search("deLastName", "NORD");
    PayOnForm("2002", "5");
    LeaveSearch();
    ASSERT_TRUE(Run("CustomerPayments1"));
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(boxes.Texts(), QStringList{});
    EXPECT_EQ(Payments("2002"), (QList<double>{-75.0, -5.0}));
}

} // namespace
