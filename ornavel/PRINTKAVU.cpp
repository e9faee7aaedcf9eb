/*
 * Assembles the one-row dataset behind the printed loan documents. The constructor writes the SQL,
 * adds lookup and calculated fields to quLoanDocuments and connects it to the report; no query is
 * opened until OnOpenQueries runs. That handler opens the lookup queries and fills schedule_
 * first, then opens quLoanDocuments, whose calculated fields read both. The totals reach the row
 * through schedule_, so this order must hold.
 */
#include "ornavel/PRINTKAVU.h"

#include "ornavel/LoanDocuments.h"
#include "platform/db/Field.h"
#include "platform/text/Strings.h"
#include "shared/AmortizationFigures.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/SelectionVariables.h"

namespace ornavel {

namespace {

QString PrintKavuText(db::DataSet& d, const char* field) { return d.FieldByName(QLatin1String(field)).AsString(); }
double PrintKavuAmount(db::DataSet& d, const char* field) { return d.FieldByName(QLatin1String(field)).AsFloat(); }

// One lookup field to add: its name on the report's row and the column it is read from. The
// defaults describe a string of 35 characters, so entries spell out only what differs; with amount
// set, the size is ignored.
struct PrintKavuLookup {
    const char* field;
    const char* column;
    bool amount = false;
    int size = 35;
};

} // namespace

TfmPRINTKAVU::TfmPRINTKAVU(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("LoanDocuments"), QStringLiteral("Print Loan Documents"), parent,
                      QStringLiteral("fmPRINTKAVU")),
      quLoanDocuments(dm.dbLOANS),
      quCompanys(dm.dbLOANS),
      quCoborrowers(dm.dbLOANS),
      quProperty(dm.dbLOANS),
      quPayments(dm.dbLOANS),
      db_(dm.dbLOANS) {
    // The loan is the only parameter, which is why OnOpenQueries can set it by position as
    // Params(0).
    quLoanDocuments.SetSQL(QStringLiteral("select * from loans\nwhere loan = :loan"));
    quCompanys.SetSQL(names::CompanysSql());
    // Fixing coborrower to 1 leaves the other coborrowers out of the result, so the lookup by LOAN
    // alone cannot land on one of them.
    quCoborrowers.SetSQL(QStringLiteral("select * from coborrowers\nwhere loan = :loan and coborrower = 1"));
    quProperty.SetSQL(PropertySql());
    // The payments disclosed are the schedule's, phase by phase, as AMORTISE
    // writes it.
    quPayments.SetSQL(QStringLiteral("select PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE\nfrom SCHEDULE\n"
                                     "where LOAN = :LOAN\nand PHASE = :PHASE"));

    const QString loan = QStringLiteral("LOAN");
    // The first element names its type because the list's element type is deduced from it; the
    // others can then be bare braces.
    for (const PrintKavuLookup& l :
         {PrintKavuLookup{"COBORROWERSOCIALSECURITY", "SOCIALSECURITY", false, 12},
          {"COBORROWERLASTNAME", "LASTNAME", false, 20}, {"COBORROWERFIRSTNAME", "FIRSTNAME", false, 15},
          {"COBORROWERMIDDLEINITL", "MIDDLEINITL", false, 2}, {"COBORROWERSTREET", "STREET"},
          {"COBORROWERCITY", "CITY", false, 20}, {"COBORROWERSTATE", "STATE", false, 2},
          {"COBORROWERZIPCODE", "ZIPCODE", false, 10}, {"COBORROWERHOMEPHONE", "HOMEPHONE", false, 13},
          {"COBORROWERWORKPHONE", "WORKPHONE", false, 13}, {"COBORROWERDRIVERSLICENSE", "DRIVERSLICENSE", false, 15},
          {"COBORROWEREMAIL", "EMAIL", false, 40}})
        AddFirstRowLookup(quLoanDocuments, QLatin1String(l.field), l.amount, l.size, loan, quCoborrowers,
                          QLatin1String(l.column));
    // quProperty is not limited to the selected loan, so the match on LOAN and the query's order
    // pick the row. The two fees at the end are amounts, since the calculation below reads them as
    // numbers.
    for (const PrintKavuLookup& l :
         {PrintKavuLookup{"PROPERTYSTREET", "STREET"}, {"PROPERTYCITY", "CITY", false, 20},
          {"PROPERTYSTATE", "STATE", false, 2}, {"PROPERTYZIPCODE", "ZIPCODE", false, 10},
          {"PROPERTYDESCRIPTION", "PROPERTYDESCRIPTION"}, {"PROPERTYCOLLATERALYEAR", "COLLATERALYEAR", false, 4},
          {"PROPERTYCOLLATERALMAKE", "COLLATERALMAKE", false, 20},
          {"PROPERTYCOLLATERALMODEL", "COLLATERALMODEL", false, 20},
          {"PROPERTYCOLLATERALIDNUMBER", "COLLATERALIDNUMBER"},
          {"PROPERTYCOLLATERALLICENSE", "COLLATERALLICENSE", false, 12},
          {"PROPERTYCOLLATERALODOMETER", "COLLATERALODOMETER", false, 10},
          {"PROPERTYCOLLATERALCOLOR", "COLLATERALCOLOR", false, 15},
          {"PROPERTYCOLLATERALTRANSMISSION", "COLLATERALTRANSMISSION", false, 15},
          {"PROPERTYCOLLATERALSTYLE", "COLLATERALSTYLE", false, 15}, {"PROPERTYLIENFEE", "LIENFEE", true},
          {"PROPERTYREGISTRATIONFEE", "REGISTRATIONFEE", true}})
        AddFirstRowLookup(quLoanDocuments, QLatin1String(l.field), l.amount, l.size, loan, quProperty,
                          QLatin1String(l.column));

    using db::FieldType;
    // The widths here, 45 and 35, are repeated as the cuts in quLoanDocumentsCalcFields; change
    // both together.
    for (const char* field : {"COBORROWERNAME"})
        quLoanDocuments.AddCalculatedField(QLatin1String(field), FieldType::String, 45);
    for (const char* field : {"COBORROWERCITYSTATEZIP", "PROPERTYCITYSTATEZIP"})
        quLoanDocuments.AddCalculatedField(QLatin1String(field), FieldType::String, 35);
    quLoanDocuments.AddCalculatedField(QStringLiteral("NUMBEROFPAYMENTS"), FieldType::Integer);
    for (const char* field : {"TOTALOFPAYMENTS", "FINANCECHARGE", "TOTALLOANAMOUNT", "AMOUNTPAIDTOBORROWER"})
        quLoanDocuments.AddCalculatedField(QLatin1String(field), FieldType::Money);
    quLoanDocuments.OnCalcFields = [this](db::DataSet& d) { quLoanDocumentsCalcFields(d); };
    names::AddNameAndAddressFields(quLoanDocuments,
                                   {.form = names::NameForm::WithMiddleInitial, .nameWidth = 45, .lineWidth = 35});
    names::AddCompanyFields(quLoanDocuments, quCompanys, {.cityStateZipWidth = 45});
    quLoanDocuments.AddLookupField(QStringLiteral("COMPANYTAXID"), FieldType::String, 12,
                                   QLatin1String(names::kCompanyKey), &quCompanys, QStringLiteral("COMPANYCODE"),
                                   QStringLiteral("TAXID"));

    Connect(QStringLiteral("quLoanDocuments"), quLoanDocuments);
    // vars is captured by reference, so the loan is the one selected when the queries open, not
    // when the form was built, and vars must outlive this form.
    OnOpenQueries = [this, &vars] {
        const QString selected = vars.SelectedLoan;
        // Each query is closed before it is opened again, so a repeated run takes the new
        // parameter and reads current rows.
        quCoborrowers.Close();
        quCoborrowers.Params(0).SetAsString(selected);
        quCoborrowers.Open();
        quProperty.Close();
        quProperty.Open();
        quCompanys.Close();
        quCompanys.Open();
        // Must come before quLoanDocuments opens: its calculated fields read schedule_, and would
        // otherwise show zeros or the previous loan's totals.
        schedule_ = ScheduleOf(selected);
        quLoanDocuments.Close();
        quLoanDocuments.Params(0).SetAsString(selected);
        quLoanDocuments.Open();
    };
    // The main query closes first, while the queries its lookup fields depend on are still open.
    OnCloseQueries = [this] {
        for (db::Query* query : {&quLoanDocuments, &quPayments, &quCompanys, &quProperty, &quCoborrowers})
            query->Close();
    };
}

// Reads the loan's terms with a query of its own, since quLoanDocuments is not open yet, then
// counts and sums the payments of its schedule. A loan that is not found gives 0 payments and a
// total of 0.
TfmPRINTKAVU::Schedule TfmPRINTKAVU::ScheduleOf(const QString& loan) {
    db::Query row(db_);
    row.SetSQL(QStringLiteral("select MATURITYTERM, PAYMENTFREQUENCYCODE, PAYMENTDAY, NOTEAMOUNT$, PAYMENTAMOUNT$, "
                              "NOTERATE, AMORTIZATIONCODE from LOANS where LOAN = :LOAN"));
    row.Params(0).SetAsString(loan);
    row.Open();
    Schedule s;
    if (!row.IsEmpty()) {
        // The fields are taken by position, so this list and the select above must keep the same
        // order: 3 is the note amount, 4 the payment amount, 5 the note rate.
        const amortization::LoanTerms terms{loan, row.Fields(0).AsInteger(), row.Fields(1).AsString(),
                                            row.Fields(2).AsInteger(), row.Fields(3).AsFloat(),
                                            row.Fields(4).AsFloat(), row.Fields(5).AsFloat(), row.Fields(6).AsString()};
        // The payments are added up one by one, not multiplied out, so a different last payment
        // counts as it is: 100, 100 and 98.50 give 3 payments and a total of 298.50. The sum is
        // rounded later, in LoanDocumentAmounts.
        for (const amortization::SchedulePayment& p : amortization::LoanSchedule(quPayments, terms)) {
            ++s.payments;
            s.total += p.total;
        }
    }
    row.Close();
    return s;
}

// Fills the calculated fields of the current row from its stored and looked-up fields and from
// schedule_. It runs no query itself, so everything it needs has to be open or computed
// beforehand.
void TfmPRINTKAVU::quLoanDocumentsCalcFields(db::DataSet& DataSet) {
    db::DataSet& d = DataSet;
    d.FieldByName(QStringLiteral("COBORROWERNAME"))
        .SetValue((text::Trim(PrintKavuText(d, "COBORROWERFIRSTNAME")) + QLatin1Char(' ') +
                   text::Trim(PrintKavuText(d, "COBORROWERMIDDLEINITL")) + QLatin1Char(' ') +
                   text::Trim(PrintKavuText(d, "COBORROWERLASTNAME")))
                      .left(45));
    d.FieldByName(QStringLiteral("COBORROWERCITYSTATEZIP"))
        .SetValue(names::CityLine(PrintKavuText(d, "COBORROWERCITY"), PrintKavuText(d, "COBORROWERSTATE"),
                                  PrintKavuText(d, "COBORROWERZIPCODE"))
                      .left(35));
    d.FieldByName(QStringLiteral("PROPERTYCITYSTATEZIP"))
        .SetValue(names::CityLine(PrintKavuText(d, "PROPERTYCITY"), PrintKavuText(d, "PROPERTYSTATE"),
                                  PrintKavuText(d, "PROPERTYZIPCODE"))
                      .left(35));
    // The five fee and note arguments are all doubles, so the compiler will not notice a swap: the
    // registration fee goes before the lien fee, and the broker's fees come last.
    const TruthInLending t = LoanDocumentAmounts(
        schedule_.payments, schedule_.total,
        PrintKavuAmount(d, "NOTEAMOUNT$"), PrintKavuAmount(d, "MANAGEMENTFEES$"),
        PrintKavuAmount(d, "PROPERTYREGISTRATIONFEE"), PrintKavuAmount(d, "PROPERTYLIENFEE"),
        PrintKavuAmount(d, "BROKERFEES$"));
    d.FieldByName(QStringLiteral("NUMBEROFPAYMENTS")).SetValue(t.numberOfPayments);
    d.FieldByName(QStringLiteral("TOTALOFPAYMENTS")).SetValue(t.totalOfPayments);
    d.FieldByName(QStringLiteral("FINANCECHARGE")).SetValue(t.financeCharge);
    d.FieldByName(QStringLiteral("TOTALLOANAMOUNT")).SetValue(t.totalLoanAmount);
    d.FieldByName(QStringLiteral("AMOUNTPAIDTOBORROWER")).SetValue(t.amountPaidToBorrower);
}

} // namespace ornavel
