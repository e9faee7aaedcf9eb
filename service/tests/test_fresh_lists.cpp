// Lists offer the rows committed before their form opens, without a
// restart: a loan type added under Tables, or at another desk, after the New
// Loan form had read the loan types once, is offered by that form's list
// the next time it opens, and a loan stored with it carries its code.
#include "LoanRecordTest.h"

#include "platform/db/Database.h"

namespace {

class FreshLists : public LoanRecordTest {
public:
    // For the cases' steps.
    using LoanRecordTest::Then;
    using TablesTest::Db;
    using TablesTest::Run;

protected:
    // The New Loan form opened and left, so its tables have been read.
    void OpenNewLoanOnce() {
        Then("fmSETUPADD", [](forms::Form& f) { Press(f, "BitBtn2"); });
        menu->RunCommand("AddNewBorrowerInformation1");
    }
    static QStringList Offered(forms::Form& f, const char* list) {
        QStringList items;
        auto* box = forms::Find<QComboBox>(f, list);
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i).trimmed();
        return items;
    }
};

struct AddedBy {
    const char* how;
    std::function<void(FreshLists&)> add;
};

TEST_F(FreshLists, ALoanTypeAddedIsOfferedAndChosenInTheNewLoanForm) {
    const AddedBy cases[] = {
        {"under Tables",
         [](FreshLists& t) {
             t.Then("fmLOANTYPEADD", [](forms::Form& f) {
                 Type(f, "deLoanTypeCode", "77");
                 Type(f, "deLoanTypeDescription", "Boat Loans");
                 Ok(f);
             });
             EXPECT_TRUE(t.Run("AddNewLoanTypes1"));
         }},
        {"at another desk",
         [](FreshLists& t) {
             db::Database desk("OTHERDESK");
             desk.SetSettings(t.Db().Settings());
             desk.Open();
             desk.ExecSQL("insert into LOANTYPE (LOANTYPECODE, LOANTYPEDESCRIPTION, AMORTIZATIONCODE, "
                          "PAYMENTFREQUENCYCODE, RATETYPECODE) values (?, ?, ?, ?, ?)",
                          {"78", "Camper Loans", "S", "M", "F"});
             desk.Close();
         }},
    };
    const char* codes[] = {"77", "78"};
    const char* names[] = {"Boat Loans", "Camper Loans"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].how);
        boxes.Clear();
        OpenNewLoanOnce();
        cases[i].add(*this);
        const QString loan = QStringLiteral("30%1").arg(i);
        Then("fmSETUPADD", [&](forms::Form& f) {
            EXPECT_TRUE(Offered(f, "dcLoanTypeDescription").contains(names[i]));
            FillValidLoan(f, loan);
            Pick(f, "dcLoanTypeDescription", names[i]);
            EXPECT_EQ(forms::Find<QLineEdit>(f, "deLoanTypeCode")->text().trimmed(), codes[i]);
            Press(f, "BitBtn1");
        });
        menu->RunCommand("AddNewBorrowerInformation1");
        EXPECT_EQ(Complaints(), QStringList{});
        EXPECT_EQ(Stored(loan, "LOANTYPECODE").toString().trimmed(), codes[i]);
    }
    EXPECT_TRUE(script.empty());
}

} // namespace
