/*
 * Renders one loan document per form to a PDF file and offers it by mail. A form looks up its
 * table row by request type, connects its data sets to its MailerRun in the constructor, and calls
 * Run from the handler that OnCreate holds. Run has the report runner open the data, render and
 * close through callbacks, then goes on to Offer if an address was found. The shared variables
 * must hold the request before the form is created; they also carry the address from Run to Offer.
 */
#include "nortavel/Mailer.h"

#include "platform/mail/ComposeBinding.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/text/Exception.h"
#include "platform/text/Strings.h"
#include "service/reports/COLLECTION.h"
#include "service/reports/INTERESTRATE03.h"
#include "shared/LoanData.h"
#include "shared/ReportRunner.h"

#include <QDir>
#include <QFile>

namespace nortavel {

std::span<const MailerMember> MailerMembers()
{
    // Static, so a row outlives the forms: MailerMemberOf returns a reference into this table and
    // MailerRun keeps it. Each subject prefix ends in a blank because Offer appends the loan
    // directly.
    static const MailerMember members[] = {
        {QLatin1Char('1'), "fmBILLING01", "CustomerStatements", "CustomerStatement.pdf",
         "Customer Statement for loan account ", "We are sending a customer statement for your loan account.",
         "customer statement", true},
        {QLatin1Char('3'), "fmQDEMAIL3", "Delinquent10DayNotice", "Delinquent10DayNotice.pdf",
         "Delinquent 10 Day Notice for loan account ",
         "We are sending a Delinquent 10 Day Notice for your loan account.", "delinquent payment 10-day notice",
         false},
        {QLatin1Char('4'), "fmQDEMAIL4", "DelinquentCollectionLetter", "DelinquentCollectionLetter.pdf",
         "Delinquent Collection Letter for loan account ",
         "We are sending a Delinquent Collection Letter for your loan account.",
         "delinquent payment collection letter", false},
        {QLatin1Char('5'), "fmQDEMAIL5", "DelinquentDemandLetter", "DelinquentDemandLetter.pdf",
         "Delinquent Demand Letter for loan account ",
         "We are sending a Delinquent Demand Letter for your loan account.", "delinquent payment demand letter",
         false},
        {QLatin1Char('6'), "fmQDEMAIL6", "ReturnedCheckLetter", "ReturnedCheckLetter.pdf",
         "Returned Check Letter for loan account ", "We are sending a Returned Check Letter for your loan account.",
         "returned check letter", false},
        {QLatin1Char('7'), "fmQDEMAIL7", "InterestRateLetter", "InterestRateLetter.pdf",
         "Interest Rate Letter for loan account ", "We are sending an Interest Rate Letter for your loan account.",
         "interest rate change letter", true},
        {QLatin1Char('2'), "fmPAYOFF01", "PayoffWorksheet", "PayoffWorksheet.pdf",
         "Payoff Worksheet For Loan Account ", "We are sending a payoff worksheet for your loan account.",
         "payoff worksheet", true},
    };
    return members;
}

const MailerMember& MailerMemberOf(QChar type)
{
    for (const MailerMember& m : MailerMembers())
        if (m.type == type) return m;
    throw text::Exception(QStringLiteral("No mailer serves the request type %1").arg(type));
}

MailerRun::MailerRun(forms::Form& owner, MailerContext context, const MailerMember& member)
    : MAPIMail(&owner, context.binding),
      context_(context),
      member_(member),
      runner_(std::make_unique<TfmReportRunner>(context.app, QLatin1String(member.reportName),
                                                QStringLiteral("Print ") + QLatin1String(member.document), &owner))
{
    // The clerk sees the mail before it goes, since Send adds MAPI_DIALOG for EditDialog. With
    // ResolveNames off, Send uses the given address as both the recipient's name and address.
    MAPIMail.EditDialog = true;
    MAPIMail.ResolveNames = false;
    MAPIMail.RequestReceipt = false;
    runner_->RvSystem.SetShowStatus(member.showStatus);
    // The mailer's own message says when no document was written.
    runner_->SayNothingToPrint = false;
}

// Defined here because the header only forward-declares TfmReportRunner, and the unique_ptr needs
// the full type to delete it.
MailerRun::~MailerRun() = default;

void MailerRun::Connect(const QString& queryName, db::DataSet& dataSet) { runner_->Connect(queryName, dataSet); }

QString MailerRun::PdfPath() const
{
    return QDir(context_.app.InstallationFolder).filePath(QLatin1String(member_.pdfFileName));
}

// A failed delete throws before any data is opened. Without an address the PDF is still written
// and stays in the folder, but Offer is skipped and no message is shown.
void MailerRun::Run(db::DataSet& main, const std::function<void()>& open, const std::function<QString()>& address)
{
    NortavelVariables& vars = context_.vars;
    // 1. An old file of this kind never goes out in place of the new one.
    const QString pdf = PdfPath();
    // The path depends on the type and not on the loan, so a file left by an earlier loan would
    // pass the exists test in Offer even if this report wrote nothing.
    if (QFile::exists(pdf) && !QFile::remove(pdf))
        throw text::Exception(QStringLiteral("The old document %1 cannot be deleted").arg(pdf));

    // 2. and 3. The loan's data sets, and its address from the first row.
    runner_->OnOpenQueries = [&] {
        // The data is opened before the address is read: the default looks at main's first row,
        // and the payoff form's address function returns what its open function has just stored.
        // The lambda refers to Run's parameters, so it may be called only while Run is active.
        open();
        const QString email = address         ? address()
                              : main.IsEmpty() ? QString()
                                               : main.FieldByName(QStringLiteral("EMAIL")).AsString();
        // Cut to the 40 characters RecipientEmail holds; trimming first keeps leading blanks from
        // using up that room.
        vars.RecipientEmail = text::Trim(email).left(40);
    };
    // 5. The main data set closes; the others stay open until the form goes.
    runner_->OnCloseQueries = [&main] { main.Close(); };

    // 4. The report as a PDF file at the path of step 1.
    RvRenderPDF.Active = true;
    // Clears the flag on every way out of Run, also when the report or the mail throws.
    struct RendererOff {
        TRvRenderPDF& renderer;
        ~RendererOff() { renderer.Active = false; }
    } rendererOff{RvRenderPDF};
    runner_->RvSystem.SetOutput(rave::Destination::PdfFile, pdf);
    runner_->FormCreate();

    // 6. and 7.
    if (!text::Trim(vars.RecipientEmail).isEmpty()) Offer();
}

// Expects a non-empty address. The first two checks each end in a message and no mail; a failed
// MAPI logon leaves Send as an exception and passes through to the caller.
void MailerRun::Offer()
{
    NortavelVariables& vars = context_.vars;
    const QString pdf = PdfPath();
    const QString loan = text::Trim(vars.SelectedLoan);
    if (!QFile::exists(pdf)) {
        // An empty attachment would reach the borrower as a mail without its document.
        context_.app.ShowMessage(QStringLiteral("The %1 for loan %2 was not written (%3), so no mail is offered.")
                                     .arg(QLatin1String(member_.document), loan, pdf));
        return;
    }
    // Without a mail client the binding answers as a user's cancel would:
    // asked first, so the clerk learns where the document is instead.
    if (const auto* compose = dynamic_cast<const mail::ComposeBinding*>(&context_.binding);
        compose && !compose->Installed()) {
        context_.app.ShowMessage(
            QStringLiteral("No mail client: %1 was not found or cannot be run. Install xdg-utils, or name a "
                           "compose command under [Mail] compose in loans.ini. The %2 for loan %3 is in %4.")
                .arg(compose->Settings().compose, QLatin1String(member_.document), loan, pdf));
        return;
    }
    // The lists are appended to and not cleared, so one MailerRun serves one request: a second
    // offer would carry two recipients and two attachments.
    MAPIMail.Recipients << text::Trim(vars.RecipientEmail);
    // Taken untrimmed, unlike in the messages: loan "12345" ends the subject with its five padding
    // blanks.
    MAPIMail.Subject = QLatin1String(member_.subjectPrefix) + vars.SelectedLoan.Value();
    MAPIMail.Body = QLatin1String(member_.bodySentence) + QStringLiteral("    ");
    MAPIMail.Attachments << pdf;
    // 1 is the user's own cancel; any other failure is worth a word.
    if (!MAPIMail.Send() && MAPIMail.LastResult != mail::MAPI_USER_ABORT)
        context_.app.ShowMessage(QStringLiteral("The %1 for loan %2 was not mailed: %3")
                                     .arg(QLatin1String(member_.document), loan, MapiErrorText(MAPIMail.LastResult)));
}

TfmBILLING01::TfmBILLING01(MailerContext context, QWidget* owner)
    : forms::Form(context.app, owner, QStringLiteral("fmBILLING01")),
      data(context.dm, context.app.Clock, context.vars, reports::OneLoanStatement()),
      mailer(*this, context, MailerMemberOf(QLatin1Char('1'))),
      context_(context)
{
    SetCaption(QStringLiteral("Email Customer Statement"));
    mailer.Connect(QStringLiteral("quCustomerStatements"), quCustomerStatements);
    mailer.Connect(QStringLiteral("quStatementDetail"), quStatementDetail);
    OnCreate = [this] { FormCreate(); };
}

TfmBILLING01::~TfmBILLING01() = default;

// No address function is passed, so the address is the EMAIL of the first statement row; without a
// row no mail is offered.
void TfmBILLING01::FormCreate()
{
    // LEDGER runs before any statement query opens.
    mailer.Run(quCustomerStatements, [this] { data.Open(); });
}

namespace {

// Types "3" to "6" become letters 0 to 3, for example '5' - '3' = 2. Valid for these four types
// only, and it relies on CollectionLetter keeping the same order.
reports::CollectionLetter MailerLetterOf(QChar type)
{
    return reports::CollectionLetter(type.unicode() - u'3');
}

} // namespace

// The type picks both the table row and the letter; the letter's own description then gives the
// connection name. A type without a row throws from MailerMemberOf.
TfmLetterMailer::TfmLetterMailer(MailerContext context, QChar type, QWidget* owner)
    : TfmDialogForm(context.app, owner, QLatin1String(MailerMemberOf(type).formName)),
      quCompanys(context.dm.dbLOANS),
      mailer(*this, context, MailerMemberOf(type)),
      quLetter(context.dm.dbLOANS),
      context_(context),
      letter_(int(MailerLetterOf(type)))
{
    reports::DefineLetterDataSet(quLetter, quCompanys, reports::CollectionLetter(letter_), context.app.Clock, true);
    mailer.Connect(reports::Describe(reports::CollectionLetter(letter_)).queryName, quLetter);
    OnCreate = [this] { FormCreate(); };
}

TfmLetterMailer::~TfmLetterMailer() = default;

void TfmLetterMailer::FormCreate()
{
    mailer.Run(quLetter, [this] {
        quCompanys.Close();
        quCompanys.Open();
        reports::OpenLetterDataSet(quLetter, reports::CollectionLetter(letter_), context_.vars, true);
    });
}

TfmQDEMAIL7::TfmQDEMAIL7(MailerContext context, QWidget* owner)
    : forms::Form(context.app, owner, QStringLiteral("fmQDEMAIL7")),
      quCompanys(context.dm.dbLOANS),
      quInterestRateLetter(context.dm.dbLOANS),
      mailer(*this, context, MailerMemberOf(QLatin1Char('7'))),
      context_(context)
{
    SetCaption(QStringLiteral("Email Interest Rate Letter"));
    reports::DefineRateLetter(quInterestRateLetter, quCompanys, true);
    mailer.Connect(QStringLiteral("quInterestRateLetter"), quInterestRateLetter);
    OnCreate = [this] { FormCreate(); };
}

TfmQDEMAIL7::~TfmQDEMAIL7() = default;

void TfmQDEMAIL7::FormCreate()
{
    mailer.Run(quInterestRateLetter, [this] {
        quCompanys.Close();
        quCompanys.Open();
        quInterestRateLetter.Close();
        // The code of the request line and a blank, matched as a fixed-width
        // code: "P" with two blanks finds the code "P".
        quInterestRateLetter.ParamByName(QStringLiteral("RATEINDEXCODE"))
            .SetAsString(text::TrimRight(context_.vars.SelectedRateIndex.Value() + QLatin1Char(' ')));
        // The start date comes from RangeEndDate on purpose: in a type "7" line the rate index
        // stands where other types have the begin date, so ReadRequestLine leaves RangeBeginDate
        // unset and it may still hold an earlier line's date.
        quInterestRateLetter.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(context_.vars.RangeEndDate);
        quInterestRateLetter.ParamByName(QStringLiteral("LOAN")).SetAsString(text::TrimRight(context_.vars.SelectedLoan));
        quInterestRateLetter.Open();
    });
}

} // namespace nortavel
