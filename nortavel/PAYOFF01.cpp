/*
 * Takes a payoff request from the fee dialog to a mailed worksheet. The dialog's create handler
 * reads the interest day basis and then runs the base dialog's handler; OK reads the entries and
 * creates the worksheet form, whose own create handler renders and offers the PDF through
 * MailerRun. Loan, name, tax ID and day basis pass between them in the shared variables.
 */
#include "nortavel/PAYOFF01.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"

namespace nortavel {

TfmPAYOFF01DIALOG::TfmPAYOFF01DIALOG(MailerContext context, QWidget* owner)
    : ::TfmPAYOFF01DIALOG(context.app, context.dm, context.vars, owner),
      quSystemParameters(context.dm.dbLOANS),
      context_(context)
{
    // LASTNAME and SOCIALSECURITY must stay in this list, because OnLoanRead below fetches them by
    // name.
    quPayOffQuery.SetSQL(QStringLiteral(
        "select lastname, socialsecurity, currentprincipalbalance$, currentlatedue$, currentinterestrate, notedate, "
        "prepayterm, prepayindicator\n"
        "from loans\n"
        "where loan  =  :loan"));
    quSystemParameters.SetSQL(QStringLiteral("select interestdays\nfrom systemparameters\nwhere systemid = 'QVX'"));
    // The dialog shows the loan's own name and number.
    OnLoanRead = [this] {
        context_.vars.SelectedLastName = quPayOffQuery.FieldByName(QStringLiteral("LASTNAME")).AsString();
        context_.vars.SelectedTaxID = quPayOffQuery.FieldByName(QStringLiteral("SOCIALSECURITY")).AsString();
    };
    // Both handlers are assigned after the base constructor has run, so these versions are the
    // ones in force.
    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
}

void TfmPAYOFF01DIALOG::FormCreate()
{
    // The only place Nortavel reads the basis; without a "QVX" row it stays as it was.
    quSystemParameters.Close();
    quSystemParameters.Open();
    // Without a row the 365 set by the main form's create handler stands, unless an earlier payoff
    // request has changed it. A value read here stays in the shared variables for later requests.
    if (!quSystemParameters.IsEmpty())
        context_.vars.InterestDayBasis = quSystemParameters.FieldByName(QStringLiteral("INTERESTDAYS")).AsInteger();
    quSystemParameters.Close();
    ::TfmPAYOFF01DIALOG::FormCreate();
}

void TfmPAYOFF01DIALOG::OKBtnClick()
{
    context_.vars.EntryCancelled = 0;
    context_.vars.PrintAfterSave = 1;
    const payoff::Entries entries = ReadEntries();
    // Rendered and offered while it is created; its figures read the entries read here.
    forms::CreateForm<TfmPAYOFF01>(context_, entries, this);
}

TfmPAYOFF01::TfmPAYOFF01(MailerContext context, const payoff::Entries& entries, QWidget* owner)
    : forms::Form(context.app, owner, QStringLiteral("fmPAYOFF01")),
      quCompanys(context.dm.dbLOANS),
      dbPAYOFFQUERY(context.dm.dbLOANS),
      quEmailAddress(context.dm.dbLOANS),
      mailer(*this, context, MailerMemberOf(QLatin1Char('2'))),
      context_(context)
{
    SetCaption(QStringLiteral("Payoff Worksheet"));
    payoff::DefineWorksheetDataSet(dbPAYOFFQUERY, quCompanys, context.vars, entries, context.app.Clock);
    quEmailAddress.SetSQL(QStringLiteral("select EMAIL\nfrom loans\nwhere loan = :loan"));
    mailer.Connect(QStringLiteral("PayoffWorksheet"), dbPAYOFFQUERY);
    OnCreate = [this] { FormCreate(); };
}

TfmPAYOFF01::~TfmPAYOFF01() = default;

void TfmPAYOFF01::FormCreate()
{
    // Shared by the two lambdas: Run calls the first to open the data and fill this, then the
    // second to fetch it. No row leaves it empty, so the PDF is written but not offered.
    QString email;
    mailer.Run(
        dbPAYOFFQUERY,
        [this, &email] {
            quCompanys.Close();
            quCompanys.Open();
            quEmailAddress.Close();
            quEmailAddress.Params(0).SetAsString(text::TrimRight(context_.vars.SelectedLoan));
            quEmailAddress.Open();
            email = quEmailAddress.IsEmpty() ? QString()
                                             : quEmailAddress.FieldByName(QStringLiteral("EMAIL")).AsString();
            // Closed here because Run closes only the main data set.
            quEmailAddress.Close();
            dbPAYOFFQUERY.Close();
            dbPAYOFFQUERY.ParamByName(QStringLiteral("LOAN")).SetAsString(text::TrimRight(context_.vars.SelectedLoan));
            dbPAYOFFQUERY.Open();
        },
        [&email] { return email; });
}

} // namespace nortavel
