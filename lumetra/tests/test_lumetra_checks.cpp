// Distribution Checks as the user runs them: the dialog numbers the checks
// of a period end through ICHECKS, the numbers are kept at once, and
// TfmLUSF0912 prints the qualifying distribution rows through the report
// "DistributionChecks": the pay line, the payee's address, the borrower, the
// activity, no company; an empty report for a period with nothing to pay.
#include "LumetraFixture.h"

#include "lumetra/LUSF0912.h"

namespace {

// The data differ where the printed check does: only B has a second address line, and L2's
// borrower has no first name.
class LumetraChecks : public LumetraFixture {
protected:
    void SetUp() override {
        LumetraFixture::SetUp();
        // A return from the base SetUp does not end this one, so the skip is tested again before
        // rows are written.
        if (IsSkipped()) return;
        Investor("A", "Able");
        Investor("B", "Baker", {{"ADDRESSLINE2", "Floor 3"}});
        Loan("L1");
        Loan("L2", "", "Ray");
        // The grid lists balance rows, so A needs one to be clickable; B gets checks without one.
        Balance("A", 2024, 1);
        Open();
    }
    // Queues the dialog's answers before running the command that opens it. The empty script
    // afterwards proves that the dialog really appeared and was answered.
    void Checks(const QString& end, const QString& first) {
        Then("fmLUSF0911", [=](forms::Form& f) {
            Enter(f, "deEndDate", end);
            Enter(f, "deCheckNumber", first);
            Press(f, "OKBtn");
        });
        Run("DistributionChecks");
        EXPECT_TRUE(script.empty());
    }
    // A null reference and a missing row both come back as "", so the tests compare against a
    // definite text.
    QString Reference(const char* id, const char* code, const char* loan) {
        return Value("select REFERENCE from INVESTORACTIVITY where INVESTORID = :I and ACTIVITYCODE = :C and LOAN = :L",
                     {QString(id), QString(code), QString(loan)})
            .toString()
            .trimmed();
    }
};

TEST_F(LumetraChecks, TheChecksOfThePeriodEndArePrintedWithTheirNumbersAndPayLines) {
    const QDate end(2024, 3, 15);
    // These three rows qualify and take 1001, 1002 and 1003 in turn. The other three fail on
    // amount, activity code or date, and two of their references are checked below to be
    // unchanged.
    Activity("A", end, "Q1", "L1", 1234.05);
    Activity("A", end, "Q1", "L2", 50.00);
    Activity("B", end, "AD", "L1", 75.00);
    Activity("B", end, "Q1", "L1", 0.00, "keep");     // nothing to pay
    Activity("A", end, "IR", "L1", 20.00, "ir");      // no distribution
    Activity("A", QDate(2024, 1, 15), "Q1", "L1", 40.00, "earlier");
    Checks("03/15/2024", "1001");
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("; ").toStdString();
    EXPECT_EQ(Field("qtReference"), (QStringList{"1001", "1002", "1003"}));
    // Cents are printed without a leading zero: 1234.05 becomes 1234 dollars and 5 cents, not 05.
    EXPECT_EQ(Field("qtPayLine"), (QStringList{"1234**DOLLARS***AND****5**CENTS**", "50**DOLLARS***AND****0**CENTS**",
                                               "75**DOLLARS***AND****0**CENTS**"}));
    EXPECT_EQ(Field("qtCheckPayee"), (QStringList{"Payee A", "Payee A", "Payee B"}));
    EXPECT_EQ(Field("qtInvestorName").value(0), "Ivy R Able");
    EXPECT_EQ(Field("qtLine2").value(2), "5 Bank St");
    EXPECT_EQ(Field("qtLine3").value(2), "Floor 3");
    EXPECT_EQ(Field("qtLine4").value(2), "Duluth, MN 55802");
    EXPECT_EQ(Field("qtLine3").value(0), "Duluth, MN 55802");
    // L2 was stored with the initial Q but no first name, and its borrower prints as "Ray" alone,
    // without the initial.
    EXPECT_EQ(Field("qtStubBorrower"), (QStringList{"Ann Q Smith", "Ray", "Ann Q Smith"}));
    EXPECT_EQ(Field("qtStubActivity").value(0), "First Quarter Distribution");
    EXPECT_EQ(Field("qtStubActivity").value(2), "Annual Distribution");
    // Lumetra's checks carry no company.
    EXPECT_EQ(Field("qtCompanyName"), (QStringList{"", "", ""}));
    EXPECT_EQ(Reference("B", "Q1", "L1"), "keep");
    EXPECT_EQ(Reference("A", "IR", "L1"), "ir");
    EXPECT_TRUE(Db().InTransaction());
}

TEST_F(LumetraChecks, APeriodWithNothingToPaySaysNothingToPrint) {
    const QDate end(2024, 3, 15);
    struct Case {
        const char* name;
        const char* code;
        double amount;
    } const cases[] = {
        {"AmountsOfNothing", "Q1", 0.00},
        {"OtherCodesOnly", "IR", 25.00},
        {"NegativeAmounts", "AD", -5.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window and database, so each starts by removing the activity of the
        // one before; shown and boxes also accumulate and are cleared.
        Db().ExecSQL("delete from INVESTORACTIVITY");
        Activity("A", end, c.code, "L1", c.amount, "old");
        // The amount and code would qualify, but the date is one day before the period end: dates
        // must match, not merely fall earlier.
        Activity("B", end.addDays(-1), "Q1", "L1", 10.00, "before");  // another date
        shown.clear();
        boxes.Clear();
        Checks("03/15/2024", "500");
        EXPECT_EQ(boxes.Texts(), QStringList{"Nothing to print"}) << boxes.Texts().join("; ").toStdString();
        EXPECT_TRUE(Pages().empty());
        EXPECT_EQ(Reference("B", "Q1", "L1"), "before");
    }
}

TEST_F(LumetraChecks, TheNumbersOfChecksPrintedStayWhenALaterCommandIsCancelled) {
    const QDate end(2024, 3, 15);
    Activity("A", end, "Q1", "L1", 100.00);
    Checks("03/15/2024", "7001");
    ASSERT_EQ(Field("qtReference"), QStringList{"7001"});

    ClickInvestor("A");
    Choose("fmLUSF0200", "A");
    // Leaving the add form gives up that command's work, which must not take the earlier check
    // numbers with it.
    Then("fmLUSF0211", [](forms::Form& f) { Press(f, "BitBtn2"); });
    Run("InvestorAccountTransactions");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(Reference("A", "Q1", "L1"), "7001");

    // And from another desk, the numbers are there.
    TdmLOANS other(db::LoadAlias("LOANS", fresh.folder.path()));
    // A separate connection sees only what has been committed, so finding 7001 here shows more
    // than reading it on the window's own connection.
    db::Query q(other.dbLOANS);
    q.SetSQL("select REFERENCE from INVESTORACTIVITY where INVESTORID = 'A'");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), "7001");
}

TEST_F(LumetraChecks, ACancelledDialogNumbersAndPrintsNothing) {
    Activity("A", QDate(2024, 3, 15), "Q1", "L1", 100.00, "old");
    Then("fmLUSF0911", [](forms::Form& f) { Press(f, "CancelBtn"); });
    Run("DistributionChecks");
    EXPECT_TRUE(script.empty());
    EXPECT_TRUE(shown.empty());
    // The cancelled dialog leaves even a qualifying row with the reference it had.
    EXPECT_EQ(Reference("A", "Q1", "L1"), "old");
}

} // namespace
