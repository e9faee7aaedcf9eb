/*
 * Builds the data behind the broker's check and hands it to the report runner. Payee and address
 * reach the loan row by lookup on BROKERID, and the calculated fields then shape them into
 * printable lines. The brokers query therefore opens before the loan query and closes after it.
 */
#include "ornavel/BROKERCHECK.h"

#include "ornavel/LoanDocuments.h"
#include "platform/db/Field.h"
#include "platform/text/Strings.h"
#include "shared/CheckText.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/SelectionVariables.h"

namespace ornavel {

namespace {

// One looked-up field: its name on the loan row, the brokers column it reads and its width in
// characters. BROKERCITY, for instance, reads CITY with 20.
struct BrokerCheckLookup {
    const char* field;
    const char* column;
    int size;
};

} // namespace

TfmBROKERCHECK::TfmBROKERCHECK(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("BrokerCheck"), QStringLiteral("Print Check To Broker/Dealer"), parent,
                      QStringLiteral("fmBROKERCHECK")),
      quBorrowers(dm.dbLOANS),
      quBrokers(dm.dbLOANS) {
    quBorrowers.SetSQL(BorrowersSql(QStringLiteral("brokerid, brokerfees$")));
    quBrokers.SetSQL(QStringLiteral("select * from brokers\norder by brokerid"));
    // The prefix BROKER keeps the broker's address apart from fields of the loan row;
    // quBorrowersCalcFields uses these names, so a change here needs one there.
    for (const BrokerCheckLookup& l :
         {BrokerCheckLookup{"PAYEE", "PAYEE", 35}, {"BROKERADDRESSLINE1", "ADDRESSLINE1", 35},
          {"BROKERADDRESSLINE2", "ADDRESSLINE2", 35}, {"BROKERCITY", "CITY", 20}, {"BROKERSTATE", "STATE", 2},
          {"BROKERZIPCODE", "ZIPCODE", 10}})
        AddFirstRowLookup(quBorrowers, QLatin1String(l.field), false, l.size, QStringLiteral("BROKERID"), quBrokers,
                          QLatin1String(l.column));
    quBorrowers.AddCalculatedField(QStringLiteral("PAYLINE"), db::FieldType::String, 40);
    quBorrowers.AddCalculatedField(QStringLiteral("BORROWERNAME"), db::FieldType::String, 45);
    for (const char* line : {"LINE2", "LINE3", "LINE4"})
        quBorrowers.AddCalculatedField(QLatin1String(line), db::FieldType::String, 35);
    quBorrowers.OnCalcFields = [this](db::DataSet& d) { quBorrowersCalcFields(d); };

    Connect(QStringLiteral("quBrokerCheck"), quBorrowers);
    // The loan is bound while the query is closed and read afresh from vars at each opening, so
    // vars must outlive the form.
    OnOpenQueries = [this, &vars] {
        quBrokers.Close();
        quBrokers.Open();
        quBorrowers.Close();
        quBorrowers.Params(0).SetAsString(vars.SelectedLoan);
        quBorrowers.Open();
    };
    OnCloseQueries = [this] {
        quBorrowers.Close();
        quBrokers.Close();
    };
}

// Works on one loan row at a time, using the brokers' columns through their lookup fields.
void TfmBROKERCHECK::quBorrowersCalcFields(db::DataSet& DataSet) {
    db::DataSet& d = DataSet;
    auto text = [&d](const char* field) { return d.FieldByName(QLatin1String(field)).AsString(); };
    // The amount is the broker fees as stored, with nothing deducted; the text is cut to PAYLINE's
    // 40 characters.
    d.FieldByName(QStringLiteral("PAYLINE"))
        .SetValue(checks::PayLine(d.FieldByName(QStringLiteral("BROKERFEES$")).AsFloat()).left(40));
    d.FieldByName(QStringLiteral("BORROWERNAME")).SetValue(CheckBorrowerName(d));
    // City, state and ZIP code are joined first, because the address block takes them as one line.
    const names::AddressBlock block =
        names::Address(text("BROKERADDRESSLINE1"), text("BROKERADDRESSLINE2"),
                       names::CityLine(text("BROKERCITY"), text("BROKERSTATE"), text("BROKERZIPCODE")));
    // The cuts keep each line within the 35 characters declared for it.
    d.FieldByName(QStringLiteral("LINE2")).SetValue(block.line2.left(35));
    d.FieldByName(QStringLiteral("LINE3")).SetValue(block.line3.left(35));
    d.FieldByName(QStringLiteral("LINE4")).SetValue(block.line4.left(35));
}

} // namespace ornavel
