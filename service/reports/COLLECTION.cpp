/*
 * Defines what each collection letter selects and shows, and prints it through a runner. A
 * letter's data set is used in two steps: DefineLetterDataSet sets the statement and fields once,
 * then OpenLetterDataSet sets the parameters and opens it. Both must get the same letter and the
 * same oneLoan, and the company query must be open before letter rows are read. The runner follows
 * this order through the callbacks it gives its base class.
 */
#include "service/reports/COLLECTION.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/Rounding.h"
#include "platform/text/Strings.h"
#include "shared/AmountOwed.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace reports {

namespace {

// Ends in a line break so that a WHERE clause can be joined on directly. The names, address,
// COMPANYCODE and amounts feed the calculated fields, so removing a column here can break a field
// that never names it nearby.
constexpr const char* kLetterColumns =
    "SELECT LOAN,\nFIRSTNAME,\nMIDDLEINITL,\nLASTNAME,\nADDRESSLINE1,\nADDRESSLINE2,\nCITY,\nSTATE,\nZIPCODE,\n"
    "CURRENTDUEDATE,\nCURRENTPAYMENTDUE$,\nCURRENTLATEDUE$,\nPAYMENTAMOUNT$,\nCOMPANYCODE,\nEMAIL,\n"
    "PAYMENTFREQUENCYCODE,\nPAYMENTDAY,\nPAYOFFDATE,\nLATECHARGETYPECODE,\nLATECHARGE\nFROM LOANS\n";


} // namespace

// The enumerator's value is the index, so the rows must stay in the order of CollectionLetter:
// DemandLetter is 2 and finds the third row. A new enumerator needs its row at the same place.
const CollectionLetterDescription& Describe(CollectionLetter letter)
{
    static const CollectionLetterDescription letters[] = {
        {"quDelinquent10DayNotice", "Delinquent10DayNotice", "Print Delinquent Payment  -  10 Day Notice",
         "CURRENTDUEDATE", "MATURITYDATE", 40, 40, QLatin1Char('3')},
        {"quDelinquentCollectionLetter", "DelinquentCollectionLetter",
         "Print Delinquent Payment  -  Collection Letter", "NOTEDATE", "CURRENTDUEDATE", 39, 35, QLatin1Char('4')},
        {"quDelinquentDemandLetter", "DelinquentDemandLetter", "Print Delinquent Payment  -  Demand Letter",
         "NOTEDATE", "CURRENTDUEDATE", 39, 35, QLatin1Char('5')},
        {"quReturnedCheckLetter", "ReturnedCheckLetter", "Print Returned Check Notification Letter", "LOAN", {},
         40, 35, QLatin1Char('6')},
    };
    return letters[int(letter)];
}

// For the demand letter this gives CURRENTDUEDATE >= :NOTEDATE and CURRENTDUEDATE <=
// :CURRENTDUEDATE, where the names after the colons are mere parameters. The lower bound must stay
// first, because callers set the parameters by position.
QString DelinquencySql(const QString& beginParameter, const QString& endParameter)
{
    // Paid-off loans get no delinquency letter: a loan is open while its
    // PAYOFFDATE is empty.
    return QString::fromLatin1(kLetterColumns) +
           QStringLiteral("WHERE CURRENTDUEDATE >= :%1\nAND CURRENTDUEDATE <= :%2\nAND PAYOFFDATE IS NULL\n"
                          "ORDER BY LOAN")
               .arg(beginParameter, endParameter);
}

// The calculation keeps a reference to the clock, so the clock must outlive the letter query.
void DefineLetterDataSet(db::Query& letter, db::Query& companys, CollectionLetter which,
                         const forms::Clock& clock, bool oneLoan)
{
    const CollectionLetterDescription& d = Describe(which);
    const bool returnedCheck = which == CollectionLetter::ReturnedCheck;
    // The returned check letter is for one loan whatever oneLoan says; the other letters take a
    // single loan only when asked.
    letter.SetSQL(returnedCheck || oneLoan ? QString::fromLatin1(kLetterColumns) + QStringLiteral("WHERE LOAN = :LOAN")
                                           : DelinquencySql(d.beginParameter, d.endParameter));
    companys.SetSQL(names::CompanysSql());

    using db::FieldType;
    // What is owed on the letter's date (today), the statements' definition:
    // every letter states the same past due, late charges and total.
    letter.AddCalculatedField(QStringLiteral("PRIORAMOUNTDUE"), FieldType::Money);
    letter.AddCalculatedField(QStringLiteral("CURRENTTOTALDUE"), FieldType::Money);
    // 18 characters hold the longest date: "September" with a two-digit day, comma, blanks and a
    // four-digit year is 9 + 1 + 2 + 1 + 1 + 4.
    letter.AddCalculatedField(QStringLiteral("LETTERDATE"), FieldType::String, 18);
    // Past due and total come from one result, so they agree within a row. The clock is asked when
    // a row is calculated, not when the fields are defined.
    letter.OnCalcFields = [&clock](db::DataSet& ds) {
        const owed::Owed o = owed::AmountOwed(owed::OwingOf(ds), clock.Today());
        ds.FieldByName(QStringLiteral("PRIORAMOUNTDUE")).SetValue(o.pastDue);
        ds.FieldByName(QStringLiteral("CURRENTTOTALDUE")).SetValue(o.total);
        ds.FieldByName(QStringLiteral("LETTERDATE"))
            .SetValue(text::FormatDateTime(QStringLiteral("mmmm d, yyyy"), clock.Today()));
    };
    names::AddCompanyFields(letter, companys);
    // The mailed letters carry the wider name: 45 in the notice, 44 in the others.
    const int mailedName = which == CollectionLetter::TenDayNotice ? 45 : 44;
    // A collection letter has a name width of 39 when printed and 44 when mailed. The 10 day
    // notice goes from 40 to 45, while its address lines narrow from 40 to 35.
    names::AddNameAndAddressFields(letter, {.form = names::NameForm::WithMiddleInitial,
                                            .nameWidth = oneLoan ? mailedName : d.nameWidth,
                                            .lineWidth = oneLoan ? 35 : d.lineWidth});
}

// The test below must match the one that chose the statement in DefineLetterDataSet: one loan
// number for a single loan, two dates for a range.
void OpenLetterDataSet(db::Query& letter, CollectionLetter which, const ReportVariables& vars, bool oneLoan)
{
    letter.Close();
    if (which == CollectionLetter::ReturnedCheck || oneLoan) {
        // The loan as LOAN holds it, without the blanks a request line pads it with.
        letter.Params(0).SetAsString(text::TrimRight(vars.SelectedLoan));
    } else {
        letter.Params(0).SetAsDateTime(vars.RangeBeginDate);
        letter.Params(1).SetAsDateTime(vars.RangeEndDate);
    }
    letter.Open();
}

} // namespace reports

// oneLoan keeps its default, so the three delinquency runners print the whole range and the
// returned check runner prints SelectedLoan.
TfmCollectionLetterRunner::TfmCollectionLetterRunner(forms::Application& app, TdmLOANS& dm,
                                                     ReportVariables& vars, reports::CollectionLetter letter,
                                                     const QString& name, QWidget* parent)
    : TfmReportRunner(app, reports::Describe(letter).reportName, reports::Describe(letter).runnerCaption,
                      parent, name),
      quCompanys(dm.dbLOANS),
      quLetter(dm.dbLOANS),
      vars_(vars),
      letter_(letter)
{
    reports::DefineLetterDataSet(quLetter, quCompanys, letter, app.Clock);
    Connect(reports::Describe(letter).queryName, quLetter);
    OnOpenQueries = [this] { OpenQueries(); };
    OnCloseQueries = [this] { CloseQueries(); };
}

// Companies are opened first because the letter's company fields are filled from them. Closing
// beforehand makes a repeated run read the rows afresh.
void TfmCollectionLetterRunner::OpenQueries()
{
    quCompanys.Close();
    quCompanys.Open();
    reports::OpenLetterDataSet(quLetter, letter_, vars_);
}

// The reverse order: the letter query goes first, so its company fields never outlast the query
// they read from.
void TfmCollectionLetterRunner::CloseQueries()
{
    quLetter.Close();
    quCompanys.Close();
}
