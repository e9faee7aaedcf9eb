/*
 * Prints the payment coupons of the selected loan by joining three sources on the client side. The
 * coupon query drives the report; borrower fields are looked up in the data module's loan table,
 * and the company code in a small query of its own, from which the company block follows.
 * SelectedLoan is read when the queries open, not when the form is built, so it must be set before
 * then.
 */
#include "service/reports/BILLING03.h"

#include "platform/db/Field.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

TfmBILLING03::TfmBILLING03(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("PaymentCoupons"), QStringLiteral("Print Payment Coupons"), parent,
                      QStringLiteral("fmBILLING03")),
      quCompanys(dm.dbLOANS),
      quLoanCompanys(dm.dbLOANS),
      quPaymentCoupons(dm.dbLOANS),
      vars_(vars)
{
    quCompanys.SetSQL(names::CompanysSql());
    quLoanCompanys.SetSQL(QStringLiteral("SELECT LOAN, COMPANYCODE FROM LOANS\nORDER BY LOAN"));
    quPaymentCoupons.SetSQL(QStringLiteral("SELECT * FROM COUPONS\nWHERE LOAN = :LOAN\nORDER BY DUEDATE, LOAN"));

    using db::FieldType;
    struct Billing03Lookup { const char* field; int size; };
    // Each field is found by matching the coupon's LOAN to LOAN in taLOANS, so that table has to
    // be open while coupons are read. The data module is held by address and must outlive this
    // query.
    for (const Billing03Lookup& l : {Billing03Lookup{"FIRSTNAME", 15}, Billing03Lookup{"MIDDLEINITL", 2},
                                     Billing03Lookup{"LASTNAME", 25}, Billing03Lookup{"ADDRESSLINE1", 35},
                                     Billing03Lookup{"ADDRESSLINE2", 35}, Billing03Lookup{"CITY", 25},
                                     Billing03Lookup{"STATE", 2}, Billing03Lookup{"ZIPCODE", 10}})
        quPaymentCoupons.AddLookupField(QLatin1String(l.field), FieldType::String, l.size, QStringLiteral("LOAN"),
                                        &dm.taLOANS, QStringLiteral("LOAN"), QLatin1String(l.field));
    // The code is found through quLoanCompanys rather than taLOANS, so the company block depends
    // on that query being open too.
    quPaymentCoupons.AddLookupField(QStringLiteral("COMPANYCODE"), FieldType::String, 6, QStringLiteral("LOAN"),
                                    &quLoanCompanys, QStringLiteral("LOAN"), QStringLiteral("COMPANYCODE"));
    names::AddCompanyFields(quPaymentCoupons, quCompanys);
    // The name is computed from the looked-up parts, with the middle initial.
    names::AddNameAndAddressFields(quPaymentCoupons,
                                   {.form = names::NameForm::WithMiddleInitial, .nameWidth = 45, .lineWidth = 40});
    names::AddCityLineField(quPaymentCoupons, QStringLiteral("ADDRESSLINE3"), 40);

    Connect(QStringLiteral("quPaymentCoupons"), quPaymentCoupons);
    // The lookup sources open before the coupons, so they are ready when the first coupon row asks
    // for its borrower or company.
    OnOpenQueries = [this] {
        quCompanys.Close();
        quCompanys.Open();
        quLoanCompanys.Close();
        // A program printing one loan's coupons reads that loan's company code alone.
        if (quLoanCompanys.ParamCount() > 0)
            quLoanCompanys.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan);
        quLoanCompanys.Open();
        quPaymentCoupons.Close();
        // The parameter is set while the query is closed, because Open runs it with the value it
        // holds at that moment.
        quPaymentCoupons.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan);
        quPaymentCoupons.Open();
    };
    // Closing goes in reverse, so the coupons never stay open over lookup sources that are already
    // closed.
    OnCloseQueries = [this] {
        quPaymentCoupons.Close();
        quLoanCompanys.Close();
        quCompanys.Close();
    };
}
