#pragma once
// The payoff worksheet by mail (request type "2"): the fee dialog
// TfmPAYOFF01DIALOG, service's with the loan's own last name and social
// security number and the interest day basis read from the system
// parameters, and the worksheet TfmPAYOFF01, which its OK creates: service's
// worksheet row, rendered to "PayoffWorksheet.pdf" and offered by mail to
// the loan's EMAIL.
#include "nortavel/Mailer.h"
#include "service/reports/PAYOFF01DIALOG.h"
#include "service/reports/PayoffFigures.h"

namespace nortavel {

class TfmPAYOFF01DIALOG : public ::TfmPAYOFF01DIALOG {
    Q_OBJECT
public:
    TfmPAYOFF01DIALOG(MailerContext context, QWidget* owner = nullptr);

    db::Query quSystemParameters;

    void FormCreate();
    void OKBtnClick();

private:
    MailerContext context_;
};

class TfmPAYOFF01 : public forms::Form {
    Q_OBJECT
public:
    TfmPAYOFF01(MailerContext context, const payoff::Entries& entries, QWidget* owner = nullptr);
    ~TfmPAYOFF01() override;

    db::Query quCompanys;
    db::Query dbPAYOFFQUERY;   // RvDSPayoffWorksheet
    db::Query quEmailAddress;
    MailerRun mailer;
    TRvRenderPDF& RvRenderPDF = mailer.RvRenderPDF;
    TMAPIMail& MAPIMail = mailer.MAPIMail;

    void FormCreate();

private:
    MailerContext context_;
};

} // namespace nortavel
