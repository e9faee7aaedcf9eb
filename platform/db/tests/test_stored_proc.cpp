// Stored procedures: dispatch by name, ordered typed parameters, and the
// caller's connection and transaction.
#include "LayerFixture.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;

namespace {

// Each test starts from loan 100 with an amount of 100 and a registry holding one procedure, so
// the amount read back shows what a call wrote and whether the write survived.
class StoredProcTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // inserts below would still run.
        if (IsSkipped()) return;
        AddLoan("100", "ADAMS", 100);
        registry_.Register("ADDPAYMENT", [this](db::Database& database, const db::ProcArgs& args) {
            // Keeps a copy of the arguments so that a test can examine them after the call has
            // returned.
            seen_ = args;
            database.ExecSQL("UPDATE LOANS SET NOTEAMOUNT$ = NOTEAMOUNT$ - :AMOUNT WHERE LOAN = :LOAN",
                             {args.AsFloat("AMOUNT"), args.AsString("LOAN")});
            // Thrown after the update on purpose: a payment of -5 has already raised the amount to
            // 105, which gives the caller's rollback something to undo.
            if (args.AsFloat("AMOUNT") < 0) throw db::DatabaseError("Negative payment");
        });
        Db().SetProcedures(&registry_);
    }

    double Amount()
    {
        db::Query q(Db());
        q.SetSQL("SELECT NOTEAMOUNT$ FROM LOANS WHERE LOAN = '100'");
        q.Open();
        return q.Fields(0).AsFloat();
    }

    // The name's case differs from the registered one, so each call also relies on matching
    // without case. PAYDATE is added but given no value, which makes it the null parameter.
    db::StoredProc Payment(double amount)
    {
        db::StoredProc sp(Db(), "AddPayment");
        sp.AddParam("LOAN", db::FieldType::FixedChar).SetAsString("100");
        sp.AddParam("AMOUNT", db::FieldType::Money).SetAsFloat(amount);
        sp.AddParam("PAYDATE", db::FieldType::Date);
        return sp;
    }

    db::ProcedureRegistry registry_;
    db::ProcArgs seen_;
};

TEST_P(StoredProcTest, PassesOrderedTypedParametersUnsetAsNull)
{
    db::StoredProc sp = Payment(10);
    sp.ExecProc();
    ASSERT_EQ(seen_.Count(), 3);
    EXPECT_EQ(seen_.At(0).name, "LOAN");
    EXPECT_EQ(seen_.At(1).type, db::FieldType::Money);
    EXPECT_DOUBLE_EQ(seen_.AsFloat("amount"), 10);
    EXPECT_TRUE(seen_.IsNull("PAYDATE"));
    // A null date reads as this zero day, so only IsNull tells it from a stored date.
    EXPECT_EQ(seen_.AsDate("PAYDATE"), QDate(1899, 12, 30));
    EXPECT_THROW(seen_.Value("NOPE"), db::DatabaseError);
    EXPECT_DOUBLE_EQ(Amount(), 90);
}

TEST_P(StoredProcTest, WritesRollBackWithTheCallersTransaction)
{
    Db().StartTransaction();
    Payment(10).ExecProc();
    EXPECT_DOUBLE_EQ(Amount(), 90);  // same connection: sees its own write
    Db().Rollback();
    EXPECT_DOUBLE_EQ(Amount(), 100);
}

TEST_P(StoredProcTest, ErrorsReachTheCaller)
{
    db::StoredProc unknown(Db(), "NOSUCHPROC");
    try {
        unknown.ExecProc();
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.Message(), "Stored procedure NOSUCHPROC is not available");
    }
    Db().StartTransaction();
    try {
        Payment(-5).ExecProc();
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.Message(), "Negative payment");
    }
    // The exception left the transaction open with 105 in it; the 100 read next is due to this
    // rollback.
    Db().Rollback();
    EXPECT_DOUBLE_EQ(Amount(), 100);
    EXPECT_THROW(Payment(1).ParamByName("NOPE"), db::DatabaseError);
}

TEST_P(StoredProcTest, RegistryMatchesNamesWithoutCase)
{
    EXPECT_TRUE(registry_.Has("addpayment"));
    EXPECT_FALSE(registry_.Has("OTHER"));
    Db().SetProcedures(nullptr);  // back to the database's own, empty registry
    EXPECT_FALSE(Db().Procedures()->Has("ADDPAYMENT"));
    EXPECT_THROW(Payment(1).ExecProc(), db::DatabaseError);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(StoredProcTest);

} // namespace
