#pragma once
// Loans with the statement, coupon and letter columns set, journal rows, and
// the texts of the pages the billing runners lay out. Today is 02/24/2024.
#include "platform/db/Query.h"
#include "service/reports/tests/ReportsFixture.h"

#include <utility>

class BillingFixture : public ReportsFixture {
public:
    BillingFixture() {
        app.Clock.Set(QDate(2024, 2, 24));
        vars.InterestDayBasis = 365;
    }

    using Columns = std::vector<std::pair<const char*, QVariant>>;
    // A loan of the fixture (ReportsFixture::AddLoan) that takes statements
    // and is billed on day 1, with COLUMNS set over it.
    void AddBillingLoan(const TestLoan& loan, const Columns& columns = {}) {
        AddLoan(loan);
        Set(loan.loan, {{"BILLINGDAY", 1}});
        Set(loan.loan, columns);
    }
    void Set(const QString& loan, const Columns& columns) {
        for (const auto& [column, value] : columns)
            Exec(QStringLiteral("update LOANS set %1 = ? where LOAN = ?").arg(QLatin1String(column)), {value, loan});
    }
    // A journal row that the daily run has applied (its BALANCE is filled,
    // so LEDGER computes it).
    struct Journal {
        QString loan;
        QDate date;
        QString code;
        double principal = 0;
        double interest = 0;
        double late = 0;
        double total = 0;
        QString reference;
        int number = 1;
    };
    void AddJournal(const Journal& j) {
        Exec("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, TOTALAMOUNT$, "
             "PRINCIPAL$, INTEREST$, LATECHARGE$, REFERENCE, BALANCE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
             {j.loan, j.date, j.code, j.number, j.total, j.principal, j.interest, j.late, j.reference});
    }

    // The texts of one page's items, in the order laid out, for items whose
    // name is NAME (an item that prints once per record).
    QStringList Texts(int page, const QString& name) const {
        QStringList texts;
        int p = 0;
        for (const auto& d : shown)
            for (int i = 0; i < d.PageCount(); ++i, ++p)
                if (p == page)
                    for (const auto& prim : d.GetPage(i).primitives)
                        if (prim.itemName == name) texts << prim.text;
        return texts;
    }
    int PageCount() const {
        int n = 0;
        for (const auto& d : shown) n += d.PageCount();
        return n;
    }
};
