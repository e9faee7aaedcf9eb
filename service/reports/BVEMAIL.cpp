/*
 * Turns a description of a mailing into e-mail requests while the form is being created. The seven
 * constructors at the end differ just in the description they pass; the base class does the work.
 * An empty batch statement makes FormCreate hand over SelectedLoan alone, otherwise it clears the
 * old request file, lets SelectLoans run the query and hands over the resulting list. The
 * variables are shared with the caller: dates and rate index are read from them, and a batch
 * overwrites SelectedLoan.
 */
#include "service/reports/BVEMAIL.h"
#include "service/reports/INTERESTRATE03.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "service/reports/COLLECTION.h"
#include "shared/LoanData.h"

#include <algorithm>

using email::RequestFields;

namespace {

// The range of a dialog in both date fields (statements, letters).
RequestFields Range(const ReportVariables& vars, const QDate&)
{
    // The date argument is unused but must stay, since the description's fields callback is called
    // with the variables and today.
    return RequestFields::Dates(vars.RangeBeginDate, vars.RangeEndDate);
}

// The batch of a delinquency letter: the printed letter's selection.
EmailHandOffDescription DelinquencyHandOff(const char* name, const char* caption, reports::CollectionLetter letter)
{
    // The two names taken from the letter's row only label the statement's parameters. For the 10
    // day notice they are CURRENTDUEDATE and MATURITYDATE, yet both bounds are compared with the
    // column CURRENTDUEDATE.
    const reports::CollectionLetterDescription& d = reports::Describe(letter);
    return {QString::fromLatin1(name), QString::fromLatin1(caption), d.requestType,
            reports::DelinquencySql(d.beginParameter, d.endParameter),
            [](db::Query& q, const ReportVariables& vars) {
                // Set by position because the parameter names differ from letter to letter. This
                // relies on DelinquencySql writing the lower bound first.
                q.Params(0).SetAsDateTime(vars.RangeBeginDate);
                q.Params(1).SetAsDateTime(vars.RangeEndDate);
            },
            Range};
}

} // namespace

// The base class reads description.name before the description is moved into the member. From then
// on the parameter is empty-handed, so the body must use description_.
TfmEmailHandOff::TfmEmailHandOff(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                                 shell::Launcher& launcher, email::RequestWait& wait,
                                 EmailHandOffDescription description, QWidget* parent)
    : forms::Form(app, parent, description.name),
      quBatch(dm.dbLOANS),
      vars_(vars),
      launcher_(launcher),
      wait_(wait),
      description_(std::move(description))
{
    SetCaption(description_.caption);
    // A single form leaves quBatch without a statement. FormCreate makes the same test and so
    // never opens it.
    if (!description_.batchSql.isEmpty()) quBatch.SetSQL(description_.batchSql);
    // The work hangs on OnCreate, so the constructor itself opens no query and hands nothing over.
    OnCreate = [this] { FormCreate(); };
}

// Runs the batch query and returns its loan numbers. The statement must yield a column named LOAN,
// as rows are read by that name; other columns such as EMAIL are not used here.
QStringList TfmEmailHandOff::SelectLoans()
{
    quBatch.Close();
    if (description_.setParameters) description_.setParameters(quBatch, vars_);
    quBatch.Open();
    QStringList loans;
    // With 250 matching loans and the limit of 100, the first 100 in the statement's order are
    // taken and the other 150 are left out.
    const int n = std::min(quBatch.RecordCount(), email::kBatchLimit);
    for (int row = 0; row < n; ++row) loans << quBatch.RowValue(row, QStringLiteral("LOAN")).toString();
    // value(0) gives an empty string for an empty list, so a batch that finds no loan also clears
    // SelectedLoan.
    vars_.SelectedLoan = loans.value(0);
    quBatch.Close();
    return loans;
}

void TfmEmailHandOff::FormCreate()
{
    email::HandOff handOff(App(), launcher_, wait_, parentWidget(), description_.caption);
    // Worked out once, before SelectLoans changes SelectedLoan. Each request of a batch carries
    // these same fields.
    const email::RequestFields fields = description_.fields(vars_, App().Clock.Today());
    if (description_.batchSql.isEmpty()) {
        handedOver_ = handOff.Single(vars_.SelectedLoan, description_.type, fields) ? 1 : 0;
        return;
    }
    // Deleted ahead of the selection, so that a batch without loans does not leave the requests of
    // an earlier run behind.
    email::DeleteRequestFile(App().InstallationFolder);
    const QStringList loans = SelectLoans();
    if (loans.isEmpty()) return;  // nothing to mail: no file, no program
    handedOver_ = handOff.Batch(loans, description_.type, fields);
}

// The statement has no parameters, so setParameters is empty and SelectLoans skips it. The
// dialog's range still travels in the requests through Range.
TfmBVEMAIL1::TfmBVEMAIL1(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                         email::RequestWait& wait, QWidget* parent)
    : TfmEmailHandOff(app, dm, vars, launcher, wait,
                      {QStringLiteral("fmBVEMAIL1"), QStringLiteral("Email Customer Statement"), QLatin1Char('1'),
                       // The billing-day range of the statements dialog is not applied.
                       QStringLiteral("SELECT LOAN,\nEMAIL\nFROM LOANS\nWHERE STATEMENTINDICATOR = 'Y'\n"
                                      "AND PAYOFFDATE IS NULL\nAND EMAIL IS NOT NULL\nORDER BY LOAN"),
                       {}, Range},
                      parent)
{
}

// The empty statement makes this a single form.
TfmBVEMAIL2::TfmBVEMAIL2(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                         email::RequestWait& wait, QWidget* parent)
    : TfmEmailHandOff(app, dm, vars, launcher, wait,
                      {QStringLiteral("fmBVEMAIL2"), QStringLiteral("Email Payoff Worksheet"), QLatin1Char('2'), {},
                       {},
                       [](const ReportVariables& v, const QDate&) {
                           // One date fills both ends of the range, as the worksheet is for a
                           // single day.
                           return RequestFields::Dates(v.SelectedPayoffDate, v.SelectedPayoffDate);
                       }},
                      parent)
{
}

TfmBVEMAIL3::TfmBVEMAIL3(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                         email::RequestWait& wait, QWidget* parent)
    : TfmEmailHandOff(app, dm, vars, launcher, wait,
                      DelinquencyHandOff("fmBVEMAIL3", "Email Customer Delinquent 10 Day Notice",
                                         reports::CollectionLetter::TenDayNotice),
                      parent)
{
}

TfmBVEMAIL4::TfmBVEMAIL4(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                         email::RequestWait& wait, QWidget* parent)
    : TfmEmailHandOff(app, dm, vars, launcher, wait,
                      DelinquencyHandOff("fmBVEMAIL4", "Email Delinquent Collection Letter",
                                         reports::CollectionLetter::CollectionLetter),
                      parent)
{
}

TfmBVEMAIL5::TfmBVEMAIL5(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                         email::RequestWait& wait, QWidget* parent)
    : TfmEmailHandOff(app, dm, vars, launcher, wait,
                      DelinquencyHandOff("fmBVEMAIL5", "Email Delinquent Demand Letter",
                                         reports::CollectionLetter::DemandLetter),
                      parent)
{
}

// A single form like TfmBVEMAIL2, but its date comes from the application's clock and not from the
// variables.
TfmBVEMAIL6::TfmBVEMAIL6(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                         email::RequestWait& wait, QWidget* parent)
    : TfmEmailHandOff(app, dm, vars, launcher, wait,
                      {QStringLiteral("fmBVEMAIL6"), QStringLiteral("Email Returned Check Letter"), QLatin1Char('6'),
                       {}, {},
                       [](const ReportVariables&, const QDate& today) { return RequestFields::Dates(today, today); }},
                      parent)
{
}

// The column list passed to RateLetterSql must contain LOANS.LOAN, which SelectLoans reads.
TfmBVEMAIL7::TfmBVEMAIL7(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                         email::RequestWait& wait, QWidget* parent)
    : TfmEmailHandOff(app, dm, vars, launcher, wait,
                      {QStringLiteral("fmBVEMAIL7"), QStringLiteral("Email Interest Rate Letter"), QLatin1Char('7'),
                       reports::RateLetterSql(QStringLiteral("LOANS.LOAN,\nLOANS.EMAIL")),
                       [](db::Query& q, const ReportVariables& v) {
                           // Set by position: the rate index first, the date second, in the order
                           // the statement names them.
                           q.Params(0).SetAsString(v.SelectedRateIndex);
                           q.Params(1).SetAsDateTime(v.RangeBeginDate);
                       },
                       [](const ReportVariables& v, const QDate&) {
                           // These requests carry the rate index and one date in place of a date
                           // range; both are the values the query was given.
                           return RequestFields::RateIndex(v.SelectedRateIndex, v.RangeBeginDate);
                       }},
                      parent)
{
}
