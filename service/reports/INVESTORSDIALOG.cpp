/*
 * Asks for the range of an investor report and opens its preview, or asks for a period end and a
 * first check number and runs the stored procedure ICHECKS. The date range dialogs leave checking
 * to TfmDateRangeDialog and only supply OnAccepted; the two check dialogs check their own input.
 * These report their outcome through the shared vars_: RetryEntry is 1 while an entry has failed
 * and should be asked again, and EntryCancelled is 1 unless OK was pressed. Both have to be set on
 * every way out, since the code that shows the dialog can read them afterwards.
 */
#include "service/reports/INVESTORSDIALOG.h"
#include "service/reports/INVESTORS.h"

#include "platform/db/Param.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

namespace {

DateRangeLayout InvestorsRangeLayout(const char* caption, const char* heading)
{
    return {.caption = QLatin1String(caption), .headings = {QLatin1String(heading)}};
}

// A check number as typed: text that is no integer raises the validation
// exception, 0 or less is refused with the same message.
bool InvestorsCheckNumber(const QString& typed, const QString& message, int& number,
                          const std::function<void(const QString&)>& refuse)
{
    // The number is written before its sign is checked, so a caller may use it only when true
    // comes back. "abc" leaves by the exception, while "0" and "-5" call refuse and return false.
    number = ConvertOrRaise<EInvalidNumber>(message, [&] { return text::StrToInt(typed); });
    if (number <= 0) {
        refuse(message);
        return false;
    }
    return true;
}

} // namespace

// With storeRange off, the dates are taken from the dialog's own BeginDate() and EndDate() and not
// from vars_. The preview gets the dialog's parent as its parent, so it does not depend on the
// dialog staying alive.
TfmINVESTORS01DIALOG::TfmINVESTORS01DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                           QWidget* parent)
    : TfmDateRangeDialog(app, vars, InvestorsRangeLayout("Investor Summary Report", "Report Date Range:"),
                         {.storeRange = false}, parent, QStringLiteral("fmINVESTORS01DIALOG")),
      dm_(dm)
{
    OnAccepted = [this] { forms::CreateForm<TrfINVESTORS01>(App(), dm_, parentWidget())->PreviewRange(BeginDate(), EndDate()); };
}

// Works like TfmINVESTORS01DIALOG, including the range that is not stored; only the captions and
// the report opened differ.
TfmINVESTORS02DIALOG::TfmINVESTORS02DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                           QWidget* parent)
    : TfmDateRangeDialog(app, vars,
                         InvestorsRangeLayout("Investor Distribution Summary Report", "Distribution Date Range:"),
                         {.storeRange = false}, parent, QStringLiteral("fmINVESTORS02DIALOG")),
      dm_(dm)
{
    OnAccepted = [this] { forms::CreateForm<TrfINVESTORS02>(App(), dm_, parentWidget())->PreviewRange(BeginDate(), EndDate()); };
}

// The options are left at their defaults and the range is read back from vars_, so it has to be
// stored there before OnAccepted runs. Turning storeRange off here would print the statements for
// whatever range vars_ held before.
TfmINVESTORS03DIALOG::TfmINVESTORS03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                           QWidget* parent)
    : TfmDateRangeDialog(app, vars,
                         InvestorsRangeLayout("Investor Distribution Statements", "Distribution Date Range:"), {},
                         parent, QStringLiteral("fmINVESTORS03DIALOG")),
      dm_(dm)
{
    OnAccepted = [this] {
        forms::CreateForm<TrfINVESTORS03>(App(), dm_, parentWidget())->PreviewRange(vars_.RangeBeginDate, vars_.RangeEndDate);
    };
}

// The parameters are declared once here with their types, and OKBtnClick fills them by the same
// names before each run.
TfmINVESTORS04DIALOG::TfmINVESTORS04DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                           QWidget* parent)
    : TfmReportDialog(app, vars, QStringLiteral("Investor Distribution Checks"), parent,
                      QStringLiteral("fmINVESTORS04DIALOG")),
      spICHECKS(dm.dbLOANS, QStringLiteral("ICHECKS"))
{
    spICHECKS.AddParam(QStringLiteral("PERIODENDDATE"), db::FieldType::Date);
    spICHECKS.AddParam(QStringLiteral("CHECKNUMBER"), db::FieldType::Integer);
    deEndDate = AddDateBox(QStringLiteral("deEndDate"), QStringLiteral("Distribution Period End Date:"));
    deCheckNumber = AddEdit(QStringLiteral("deCheckNumber"), QStringLiteral("Beginning Check Number:"), 10);
    FitPanel();
    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

// Starts out as cancelled, so closing the window without pressing a button counts as a cancel and
// does not ask again.
void TfmINVESTORS04DIALOG::FormCreate()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

void TfmINVESTORS04DIALOG::OKBtnClick()
{
    vars_.EntryCancelled = 0;
    // Until both inputs pass the entry counts as failed: the dialog comes
    // back after any box or error, and ICHECKS has not run.
    vars_.RetryEntry = 1;
    const QDate end =
        ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid End Date"), [&] { return text::StrToDate(deEndDate->Text()); });
    // Today itself is accepted as the period's end; only a later date is refused.
    if (end > App().Clock.Today()) {
        Refuse(QStringLiteral("End Date Greater Than Todays Date"));
        return;
    }
    int first = 0;
    if (!InvestorsCheckNumber(deCheckNumber->Text(), QStringLiteral("Invalid Check Number"), first,
                              [this](const QString& m) { Refuse(m); }))
        return;
    // Stored only after both inputs have passed, so a refused entry leaves the earlier
    // RangeEndDate as it was.
    vars_.RangeEndDate = end;
    spICHECKS.ParamByName(QStringLiteral("PERIODENDDATE")).SetAsDateTime(vars_.RangeEndDate);
    spICHECKS.ParamByName(QStringLiteral("CHECKNUMBER")).SetValue(first);
    spICHECKS.ExecProc();
    // Cleared only once ExecProc has returned. If the procedure raises, RetryEntry stays 1 and the
    // entry still counts as failed.
    vars_.RetryEntry = 0;
}

// An earlier failed OK may have left RetryEntry at 1; without clearing it, the dialog would come
// back after the user gave up.
void TfmINVESTORS04DIALOG::CancelBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

// Both numbers are typed as text, which is kept for the report header as well as converted for the
// query.
TfmINVESTORS05DIALOG::TfmINVESTORS05DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                           QWidget* parent)
    : TfmReportDialog(app, vars, QStringLiteral("Investor Distribution Check Register"), parent,
                      QStringLiteral("fmINVESTORS05DIALOG")),
      dm_(dm)
{
    deBeginCheckNumber = AddEdit(QStringLiteral("deBeginCheckNumber"), QStringLiteral("Beginning Check Number"), 20);
    deEndCheckNumber = AddEdit(QStringLiteral("deEndCheckNumber"), QStringLiteral("Ending Check Number:"), 20);
    FitPanel();
    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

// As in the checks dialog, the entry is cancelled until OK says otherwise.
void TfmINVESTORS05DIALOG::FormCreate()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

// Each check returns early with RetryEntry still 1, so the first bad input is the only one
// reported.
void TfmINVESTORS05DIALOG::OKBtnClick()
{
    vars_.EntryCancelled = 0;
    vars_.RetryEntry = 1;
    const auto refuse = [this](const QString& m) { Refuse(m); };
    int begin = 0;
    int end = 0;
    if (!InvestorsCheckNumber(deBeginCheckNumber->Text(), QStringLiteral("Invalid Beginning Check Number"),
                              begin, refuse))
        return;
    if (!InvestorsCheckNumber(deEndCheckNumber->Text(), QStringLiteral("Invalid Ending Check Number"), end,
                              refuse))
        return;
    // Equal numbers pass, so a register of a single check can be printed by typing its number
    // twice.
    if (end < begin) {
        Refuse(QStringLiteral("Invalid Range of Check Numbers"));
        return;
    }
    // Cleared before the preview opens, unlike in the checks dialog: the input is good by now, and
    // an error while opening the report does not mark the entry as failed.
    vars_.RetryEntry = 0;
    forms::CreateForm<TrfINVESTORS05>(App(), dm_, parentWidget())
        ->PreviewRange(begin, end, deBeginCheckNumber->Text(), deEndCheckNumber->Text());
}

// Undoes the flags a failed OK left behind, so cancelling ends the entry.
void TfmINVESTORS05DIALOG::CancelBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}
