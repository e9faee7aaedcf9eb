#pragma once
// The mailers of Nortavel, one per request type, written once: each selects
// the request's loan, renders its report of the report project to a PDF file
// in the installation folder and, when the loan has an e-mail address, offers
// the PDF by mail through its TMAPIMail. The members differ only in the row
// of MailerMembers() and in their data sets, which are their print twins'
// (service/reports) selected for the one loan.
//
//   dm.taLOANS.Open(); dm.taDAILY.Open();
//   forms::CreateForm<TfmQDEMAIL3>(context, owner);   // renders and offers; free it at once
#include "nortavel/DialogForm.h"
#include "nortavel/NortavelVariables.h"
#include "nortavel/SendMail.h"
#include "platform/db/Query.h"
#include "platform/forms/Form.h"
#include "service/reports/BILLING01.h"

#include <memory>
#include <span>

class TdmLOANS;
class TfmReportRunner;
namespace mail { class MapiBinding; }

namespace nortavel {

// What every mailer works with: the program's application, data module,
// shared variables and mail API.
struct MailerContext {
    forms::Application& app;
    TdmLOANS& dm;
    NortavelVariables& vars;
    mail::MapiBinding& binding;
};

// One member of the mailers.
struct MailerMember {
    QChar type;                 // the request type
    const char* formName;       // "fmBILLING01"
    const char* reportName;     // of "ReportWriter.rav"
    const char* pdfFileName;    // in the installation folder
    const char* subjectPrefix;  // followed by the ten characters of SelectedLoan
    const char* bodySentence;   // followed by four blanks
    const char* document;       // what a failure message calls it
    bool showStatus;            // the report engine's status window
};
std::span<const MailerMember> MailerMembers();
const MailerMember& MailerMemberOf(QChar type);

// The PDF renderer's settings: fonts not embedded, images at quality 90,
// 300 dots per inch (what platform/report's PDF output writes).
struct TRvRenderPDF {
    bool Active = false;
    bool EmbedFonts = false;
    int ImageQuality = 90;
    int MetafileResolution = 300;
};

// The seven steps of a mailer, for the form that owns it.
class MailerRun {
public:
    MailerRun(forms::Form& owner, MailerContext context, const MailerMember& member);
    ~MailerRun();

    // Serves the data set to the report under the connection named after the query.
    void Connect(const QString& queryName, db::DataSet& dataSet);

    // Deletes an old PDF, opens the data (OPEN), reads the address
    // (ADDRESS, else the EMAIL of MAIN's first row), renders the PDF, closes
    // MAIN, and offers the mail when there is an address.
    void Run(db::DataSet& main, const std::function<void()>& open,
             const std::function<QString()>& address = {});

    QString PdfPath() const;
    const MailerMember& Member() const { return member_; }

    TRvRenderPDF RvRenderPDF;
    TMAPIMail MAPIMail;

private:
    void Offer();

    MailerContext context_;
    const MailerMember& member_;
    std::unique_ptr<TfmReportRunner> runner_;
};

// Type "1": the customer statement of one loan.
class TfmBILLING01 : public forms::Form {
    Q_OBJECT
public:
    TfmBILLING01(MailerContext context, QWidget* owner = nullptr);
    ~TfmBILLING01() override;

    reports::StatementDataSets data;
    db::Query& quCustomerStatements = data.quCustomerStatements;  // RvDSCustomerStatements
    db::Query& quStatementDetail = data.quStatementDetail;        // RvDSStatementDetail
    db::Query& quProperty = data.quProperty;
    db::Query& quCompanys = data.quCompanys;
    MailerRun mailer;
    TRvRenderPDF& RvRenderPDF = mailer.RvRenderPDF;
    TMAPIMail& MAPIMail = mailer.MAPIMail;

    void FormCreate();

private:
    MailerContext context_;
};

// Types "3" to "6": a collection letter of one loan.
class TfmLetterMailer : public TfmDialogForm {
    Q_OBJECT
public:
    TfmLetterMailer(MailerContext context, QChar type, QWidget* owner);
    ~TfmLetterMailer() override;

    db::Query quCompanys;
    MailerRun mailer;
    TRvRenderPDF& RvRenderPDF = mailer.RvRenderPDF;
    TMAPIMail& MAPIMail = mailer.MAPIMail;

    void FormCreate();

protected:
    db::Query quLetter;

private:
    MailerContext context_;
    int letter_;
};

class TfmQDEMAIL3 : public TfmLetterMailer {
    Q_OBJECT
public:
    explicit TfmQDEMAIL3(MailerContext context, QWidget* owner = nullptr)
        : TfmLetterMailer(context, QLatin1Char('3'), owner) {}
    db::Query& quDelinquent10DayNotice = quLetter;  // RvDSDelinquent10DayNotice
};

class TfmQDEMAIL4 : public TfmLetterMailer {
    Q_OBJECT
public:
    explicit TfmQDEMAIL4(MailerContext context, QWidget* owner = nullptr)
        : TfmLetterMailer(context, QLatin1Char('4'), owner) {}
    db::Query& quDelinquentCollectionLetter = quLetter;  // RvDSDelinquentCollectionLetter
};

class TfmQDEMAIL5 : public TfmLetterMailer {
    Q_OBJECT
public:
    explicit TfmQDEMAIL5(MailerContext context, QWidget* owner = nullptr)
        : TfmLetterMailer(context, QLatin1Char('5'), owner) {}
    db::Query& quDelinquentDemandLetter = quLetter;  // RvDSDelinquentDemandLetter
};

class TfmQDEMAIL6 : public TfmLetterMailer {
    Q_OBJECT
public:
    explicit TfmQDEMAIL6(MailerContext context, QWidget* owner = nullptr)
        : TfmLetterMailer(context, QLatin1Char('6'), owner) {}
    db::Query& quReturnedCheckLetter = quLetter;  // RvDSReturnedCheckLetter
};

// Type "7": the interest rate change letter of one loan.
class TfmQDEMAIL7 : public forms::Form {
    Q_OBJECT
public:
    TfmQDEMAIL7(MailerContext context, QWidget* owner = nullptr);
    ~TfmQDEMAIL7() override;

    db::Query quCompanys;
    db::Query quInterestRateLetter;  // RvDSInterestRateLetter
    MailerRun mailer;
    TRvRenderPDF& RvRenderPDF = mailer.RvRenderPDF;
    TMAPIMail& MAPIMail = mailer.MAPIMail;

    void FormCreate();

private:
    MailerContext context_;
};

} // namespace nortavel
