/*
 * Turns an accepted date range into a report preview: the constructor hooks RunReport to
 * OnAccepted, the suffix and option pick the form, the factory builds it, and the dates go to its
 * query and its criteria.
 */
#include "service/reports/PayoffRangeDialog.h"

#include "platform/db/Param.h"
#include "platform/forms/Application.h"

TfmPayoffRangeDialog::TfmPayoffRangeDialog(forms::Application& app, MainVariables& vars,
                                           const PayoffRangeDialogTexts& texts, MemberFactory member,
                                           QWidget* parent)
    : TfmDateRangeDialog(app, vars,
                         {.caption = texts.caption, .headings = texts.headings, .reportOptions = texts.reportOptions},
                         {.storeRange = false}, parent, texts.name),
      suffix_(texts.suffix),
      member_(std::move(member))
{
    OnAccepted = [this] { RunReport(); };
}

QString TfmPayoffRangeDialog::MemberSuffix() const
{
    return suffix_ + OptionSuffix();
}

// The form is owned here and destroyed on return, so the preview must be done with it by then. Its
// query must have parameters named BEGINDATE and ENDDATE.
void TfmPayoffRangeDialog::RunReport()
{
    const std::unique_ptr<TrfFamilyReport> report = member_(MemberSuffix());
    report->PreviewWith(
        [this](db::Query& q) {
            q.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(BeginDate());
            q.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(EndDate());
        },
        reports::RangeCriteria(BeginDate(), EndDate()));
}

QStringList PaidOffReportOptions()
{
    return {QStringLiteral("Sort By Date By Loan Number"), QStringLiteral("Sort By Date By Borrower Name"),
            QStringLiteral("Sort By Loan Number"), QStringLiteral("Sort By Borrower Name")};
}
