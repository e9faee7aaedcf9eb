/*
 * Lists one company's loans that are due for an automatic bank payment, after a dialog has asked
 * for the company and the date. The dialog writes SelectedCompanyCode and RangeBeginDate into the
 * shared variables and the report's constructor reads them there, so the dialog has to be accepted
 * before the report is created. The constructor defines the query, its extra fields and the
 * layout, then opens the query and fits the columns. EntryCancelled and RetryEntry tell the caller
 * whether to print, stop or ask again.
 */
#include "service/reports/OPERATIONS16.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

using namespace reports::masks;

TrfOPERATIONS16::TrfOPERATIONS16(forms::Application& app, TdmLOANS& dm, const MainVariables& vars, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("rfOPERATIONS16")), quPaymentsDue(dm.dbLOANS)
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    SetReportTitle(QStringLiteral("ACH Payments Due Report"));
    // A loan is listed only while it is not paid off, has both bank numbers filled in and owes
    // more than 0.10; exactly 0.10 is left out. A schedule phase counts from its BEGINDATE up to
    // but not including its ENDDATE. With phases January 1 to July 1 and July 1 to December 31, a
    // processing date of July 1 picks only the second, so the loan prints once.
    quPaymentsDue.SetSQL(QStringLiteral(
        "SELECT LOANS.LOAN, LOANS.COMPANYCODE, LOANS.FIRSTNAME, LOANS.MIDDLEINITL, LOANS.LASTNAME, "
        "LOANS.CURRENTPAYMENTDUE$, LOANS.CURRENTDUEDATE, LOANS.PAYMENTDAY, SCHEDULE.PAYMENTAMOUNT$ "
        "FROM LOANS JOIN SCHEDULE ON SCHEDULE.LOAN = LOANS.LOAN "
        "WHERE LOANS.PAYOFFDATE IS NULL AND LOANS.COMPANYCODE = :COMPANYCODE "
        "AND LOANS.BANKROUTINGNUMBER IS NOT NULL AND TRIM(LOANS.BANKROUTINGNUMBER) <> '' "
        "AND LOANS.CHECKINGACCOUNT IS NOT NULL AND TRIM(LOANS.CHECKINGACCOUNT) <> '' "
        "AND LOANS.CURRENTDUEDATE <= :PROCESSINGDATE AND LOANS.CURRENTPAYMENTDUE$ > 0.10 "
        "AND SCHEDULE.BEGINDATE <= :PROCESSINGDATE AND SCHEDULE.ENDDATE > :PROCESSINGDATE "
        "ORDER BY LOANS.LOAN"));
    // The whole name without the empty-first-name test.
    quPaymentsDue.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 45);
    quPaymentsDue.AddLookupField(QStringLiteral("COMPANYNAME"), db::FieldType::String, 35,
                                 QStringLiteral("COMPANYCODE"), &dm.taCOMPANYS, QStringLiteral("COMPANYCODE"),
                                 QStringLiteral("COMPANYNAME"));
    // The name is cut to 45 characters, the size CUSTOMERNAME is declared with above; change both
    // together.
    quPaymentsDue.OnCalcFields = [](db::DataSet& ds) {
        const auto part = [&](const char* f) { return ds.FieldByName(QLatin1String(f)).AsString().trimmed(); };
        ds.FieldByName(QStringLiteral("CUSTOMERNAME"))
            .SetAsString((part("FIRSTNAME") + QLatin1Char(' ') + part("MIDDLEINITL") + QLatin1Char(' ') +
                          part("LASTNAME")).left(45));
    };
    SetDataSet(quPaymentsDue);

    AddHeaderLabel(QStringLiteral("qlFor"), QStringLiteral("for"), 200, 48);
    // The same value goes into the query as PROCESSINGDATE below, so the heading and the rows
    // agree.
    AddHeaderLabel(QStringLiteral("qlBeginDate"), text::DateToStr(vars.RangeBeginDate), 225, 48);
    qbPageHeader.Add(report::Item::DataText(QStringLiteral("qtCompanyCode"), QStringLiteral("COMPANYCODE"),
                                            {DesignPixels(200), DesignPixels(70), DesignPixels(60), DesignPixels(19)}))
        .Bold();
    qbPageHeader.Add(report::Item::DataText(QStringLiteral("qtCompanyName"), QStringLiteral("COMPANYNAME"),
                                            {DesignPixels(265), DesignPixels(70), 0, DesignPixels(19)}))
        .Bold();
    qbPageHeader.height = DesignPixels(96);
    using A = report::Alignment;
    // The two numbers are left edge and width. Each column starts 5 after the one before it ends,
    // as in 80 + 250 = 330 and then 335, so widening one means moving those to its right.
    AddColumns({
        {"LOAN", {"", "Loan"}, 0, 75},
        {"CUSTOMERNAME", {"", "Borrower"}, 80, 250},
        {"CURRENTDUEDATE", {"Current", "Due Date"}, 335, 70, "mm/dd/yyyy", A::Right},
        {"CURRENTPAYMENTDUE$", {"Current ", "Amount Due"}, 410, 95, kMoney, A::Right},
        {"PAYMENTDAY", {"Payment", "Day"}, 510, 50, "#0", A::Right},
        {"PAYMENTAMOUNT$", {"Payment", "Amount"}, 565, 95, kMoney, A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("TotalAmount"), QStringLiteral("Total Amount"), 80,
              {{"SUM(CURRENTPAYMENTDUE$)", "CURRENTPAYMENTDUE$", kTotal},
               {"SUM(PAYMENTAMOUNT$)", "PAYMENTAMOUNT$", kTotal}});

    // The COMPANYNAME lookup finds its names in this table, so it is opened before the query.
    dm.taCOMPANYS.Open();
    // One named processing date serves its three places in the SQL.
    quPaymentsDue.ParamByName(QStringLiteral("COMPANYCODE")).SetAsString(vars.SelectedCompanyCode);
    quPaymentsDue.ParamByName(QStringLiteral("PROCESSINGDATE")).SetAsDateTime(vars.RangeBeginDate);
    quPaymentsDue.Open();
    reports::FitColumns(qrAnyReport);
}

TrfOPERATIONS16::~TrfOPERATIONS16() = default;

TfmOPERATIONS16DIALOG::TfmOPERATIONS16DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent)
    : TfmReportDialog(app, vars, QStringLiteral("ACH Payments Due Report"), parent,
                      QStringLiteral("fmOPERATIONS16DIALOG")),
      quCompanys(dm.dbLOANS)
{
    quCompanys.SetSQL(QStringLiteral("SELECT COMPANYCODE, COMPANYNAME FROM COMPANYS ORDER BY COMPANYNAME"));
    quCompanys.Open();
    const CodePickerLine company = AddCodePicker(QStringLiteral("Company:"), QStringLiteral("deCompanyCode"),
                                                 QStringLiteral("dcCompanyName"), quCompanys,
                                                 QStringLiteral("COMPANYCODE"), QStringLiteral("COMPANYNAME"));
    deCompanyCode = company.box;
    dcCompanyName = company.list;
    deProcessingDate = AddDateBox(QStringLiteral("deProcessingDate"), QStringLiteral("Processing Date:"));
    FitPanel();
    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

TfmOPERATIONS16DIALOG::~TfmOPERATIONS16DIALOG() = default;

// Starts as cancelled, so a dialog left without OK gives the caller nothing to print.
void TfmOPERATIONS16DIALOG::FormCreate()
{
    vars_.EntryCancelled = 1;
    vars_.RetryEntry = 0;
}

// Sets both flags again, because an earlier OK with a bad date leaves EntryCancelled at 0 and
// RetryEntry at 1.
void TfmOPERATIONS16DIALOG::CancelBtnClick()
{
    vars_.EntryCancelled = 1;
    vars_.RetryEntry = 0;
}

// The flag order matters: RetryEntry goes up just before the conversion and down just after it.
// Text such as "abc" raises EInvalidDate, which skips the last line and leaves RangeBeginDate as
// it was, though the company code is already stored.
void TfmOPERATIONS16DIALOG::OKBtnClick()
{
    vars_.EntryCancelled = 0;
    vars_.SelectedCompanyCode = deCompanyCode->Text();
    // An unreadable date leaves RetryEntry at 1: the dialog comes back.
    vars_.RetryEntry = 1;
    vars_.RangeBeginDate = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Begin Date"),
                                                        [&] { return text::StrToDate(deProcessingDate->Text()); });
    vars_.RetryEntry = 0;
}
