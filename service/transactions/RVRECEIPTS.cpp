/*
 * Prints a customer receipt by feeding one loan row, widened with calculated fields, to a report.
 * The constructor prepares the queries and connects the cursor; the report runner's hooks open and
 * close them. While the loan query is open, quLOANSQUERYCalcFields fills the added fields, taking
 * the money figures from SplitReceipt. The payment itself comes from the shared MainVariables, not
 * from the database.
 */
#include "service/transactions/RVRECEIPTS.h"

#include "platform/forms/Application.h"
#include "platform/db/Field.h"
#include "platform/text/Rounding.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"
#include "shared/CompanyBlock.h"
#include "shared/NameAddress.h"

namespace {

// A currency value holds four decimal places.
double Currency(double value) { return text::RoundHalfEven(value, 4); }

} // namespace

// With 100 paid, 30 accrued, 20 late and a balance of 1000, interest takes 30, the late charge 20
// and principal 50, leaving 1000 - 50 - 20 = 930.
ReceiptSplit SplitReceipt(double paid, double accrued, double lateDue, double balance,
                          const QString& transactionCode) {
    ReceiptSplit s;
    s.total = Currency(paid);
    const double p = s.total;
    // A payment smaller than the accrued interest is all interest and leaves the balance as it
    // was. One exactly equal to it takes the other branch and ends with principal 0.
    if (p < accrued) {
        s.interest = p;
    } else {
        s.interest = Currency(accrued);
        s.principal = Currency(p - accrued);
        if (lateDue > 0) {
            // Here principal still means what is left after interest. If 40 is paid against 30
            // accrued and 20 late, the remaining 10 all goes to the late charge and principal
            // becomes 0.
            if (s.principal > lateDue) {
                s.lateCharge = Currency(lateDue);
                s.principal = Currency(s.principal - lateDue);
            } else {
                s.lateCharge = s.principal;
                s.principal = 0.0;
            }
        }
    }
    s.principalBalance = Currency(balance - s.principal - s.lateCharge);

    // These codes override the general split, so they must come after it. With 50 paid on a
    // balance of 1000, "05" leaves 1000 and "13" leaves 950, whatever was accrued. "99" keeps the
    // split and only clears the balance.
    if (transactionCode == QLatin1String("05")) {
        s.interest = p;
        s.principal = 0.0;
        s.lateCharge = 0.0;
        s.principalBalance = Currency(balance);
    } else if (transactionCode == QLatin1String("13")) {
        s.interest = 0.0;
        s.principal = 0.0;
        s.lateCharge = p;
        s.principalBalance = Currency(balance - p);
    } else if (transactionCode == QLatin1String("99")) {
        s.principalBalance = 0.0;
    }
    return s;
}

TfmRVRECEIPTS::TfmRVRECEIPTS(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                             QWidget* parent)
    : TfmReportRunner(app, QString::fromLatin1(kReportName), QStringLiteral("Customer Receipts"), parent,
                      QStringLiteral("fmRVRECEIPTS")),
      quLOANSQUERY(dm.dbLOANS),
      quCompanys(dm.dbLOANS),
      vars_(vars) {
    // The three money columns are the inputs of SplitReceipt, and the name and address columns are
    // joined into the calculated fields; dropping one breaks quLOANSQUERYCalcFields.
    quLOANSQUERY.SetSQL(QStringLiteral(
        "SELECT LOAN,\nFIRSTNAME,\nMIDDLEINITL,\nLASTNAME,\nADDRESSLINE1,\nADDRESSLINE2,\nCITY,\nSTATE,\n"
        "ZIPCODE,\nCOMPANYCODE,\nCURRENTINTERESTACCRUED$,\nCURRENTPRINCIPALBALANCE$,\nCURRENTLATEDUE$\n"
        "FROM LOANS\nWHERE LOAN = :LOAN"));
    quCompanys.SetSQL(names::CompanysSql());

    using db::FieldType;
    struct Calculated { const char* field; FieldType type; int size; };
    // The size is the greatest text length and matters for String fields only; dates and money
    // pass 0.
    for (const Calculated& c : {Calculated{"CUSTOMERNAME", FieldType::String, 45},
                                Calculated{"ADDRESS", FieldType::String, 72},
                                Calculated{"CITYSTATEZIP", FieldType::String, 45},
                                Calculated{"PAYMENTDATE", FieldType::Date, 0},
                                Calculated{"TOTALPAYMENT", FieldType::Money, 0},
                                Calculated{"INTERESTPAYMENT", FieldType::Money, 0},
                                Calculated{"LATECHARGEPAYMENT", FieldType::Money, 0},
                                Calculated{"PRINCIPALPAYMENT", FieldType::Money, 0},
                                Calculated{"REFERENCE", FieldType::String, 20},
                                Calculated{"PRINCIPALBALANCE", FieldType::Money, 0}})
        quLOANSQUERY.AddCalculatedField(c.field, c.type, c.size);
    quLOANSQUERY.OnCalcFields = [this](db::DataSet& ds) { quLOANSQUERYCalcFields(ds); };
    // The company lines come from the loan's own company.
    names::AddCompanyFields(quLOANSQUERY, quCompanys, {.cityStateZipWidth = 45});

    // The connection is registered under a name and points at a member of this form, so the
    // destructor must take it back before the cursor is gone.
    RvSystem.SetConnection(QString::fromLatin1(kConnectionName), &RvDSCustomerReceipt);
    OnOpenQueries = [this] { OpenQueries(); };
    OnCloseQueries = [this] { CloseQueries(); };
}

TfmRVRECEIPTS::~TfmRVRECEIPTS() {
    RvSystem.SetConnection(QString::fromLatin1(kConnectionName), nullptr);
}

void TfmRVRECEIPTS::OpenQueries() {
    // The companies are opened before the loan because the loan's company lines are drawn from
    // them. Closing first makes a repeated run read afresh, with the parameter set for the loan
    // selected now.
    quCompanys.Close();
    quCompanys.Open();
    quLOANSQUERY.Close();
    quLOANSQUERY.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan);
    quLOANSQUERY.Open();
}

void TfmRVRECEIPTS::CloseQueries() {
    quLOANSQUERY.Close();
    quCompanys.Close();
}

void TfmRVRECEIPTS::quLOANSQUERYCalcFields(db::DataSet& ds) {
    auto text = [&ds](const char* field) { return ds.FieldByName(QLatin1String(field)).AsString(); };
    // Cuts text to the field's size, so a 50-character customer name keeps its first 45
    // characters. Other types are stored unchanged.
    auto set = [&ds](const char* field, const QVariant& value) {
        db::Field& f = ds.FieldByName(QLatin1String(field));
        if (f.DataType() == db::FieldType::String && f.Size() > 0)
            f.SetValue(value.toString().left(f.Size()));
        else
            f.SetValue(value);
    };

    set("CUSTOMERNAME", names::CustomerName(text("FIRSTNAME"), text("MIDDLEINITL"), text("LASTNAME"),
                                            names::NameForm::WithMiddleInitial));
    set("ADDRESS", text::Trim(text("ADDRESSLINE1")) + QLatin1Char(' ') + text::Trim(text("ADDRESSLINE2")));
    set("CITYSTATEZIP", names::CityLine(text("CITY"), text("STATE"), text("ZIPCODE")));
    set("PAYMENTDATE", App().Clock.Today());

    const ReceiptSplit split =
        SplitReceipt(vars_.ReceiptAmount, ds.FieldByName(QStringLiteral("CURRENTINTERESTACCRUED$")).AsFloat(),
                     ds.FieldByName(QStringLiteral("CURRENTLATEDUE$")).AsFloat(),
                     ds.FieldByName(QStringLiteral("CURRENTPRINCIPALBALANCE$")).AsFloat(),
                     vars_.ReceiptTransactionCode);
    set("TOTALPAYMENT", split.total);
    set("INTERESTPAYMENT", split.interest);
    set("LATECHARGEPAYMENT", split.lateCharge);
    set("PRINCIPALPAYMENT", split.principal);
    set("REFERENCE", QString(vars_.ReceiptReference));
    set("PRINCIPALBALANCE", split.principalBalance);
}

// SelectedLoan, ReceiptAmount, ReceiptTransactionCode and ReceiptReference must be set in vars
// before this call, since the receipt is worked out while the form is being created.
void PrintCustomerReceipt(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent) {
    dm.taLOANS.Open();
    dm.taCOMPANYS.Open();
    forms::CreateForm<TfmRVRECEIPTS>(app, dm, vars, parent);
}
