#pragma once
// The interest rate change notification letter: its dialog
// (TfmINTERESTRATE03DIALOG: the rate index, the change's effective date and
// the letter's two choices) and its print runner (TfmINTERESTRATE03: report
// "InterestRateLetter" over the open variable-rate loans of the index whose
// rate row begins on that date). TfmBVEMAIL7 mails the same loans.
#include "platform/db/Query.h"
#include "shared/ReportDialog.h"
#include "shared/ReportRunner.h"

class TdmLOANS;
struct ReportVariables;
namespace forms { class CodePicker; class ComboBox; }

namespace reports {
// The new rate of a letter: the index rate plus the margin, held to the
// current annual cap, then to the current lifetime cap.
double NewRate(double indexRate, double margin, double annualCap, double lifetimeCap);
// The loans a rate change reaches, as the letter and its e-mail batch select
// them: the open loans of type "V" on :RATEINDEXCODE whose index has a RATES
// row beginning on :BEGINDATE, by loan. COLUMNS: the letter's select list.
// CONDITION: "AND ..." lines added to the selection.
QString RateLetterSql(const QString& columns, const QString& condition = {});
// The letter's rows: the selection with the company block, the name and
// address lines and NEWRATE. ONELOAN adds LOANS.LOAN = :LOAN and the
// column EMAIL (the e-mail program's letter).
void DefineRateLetter(db::Query& letter, db::Query& companys, bool oneLoan = false);
} // namespace reports

class TfmINTERESTRATE03DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    TfmINTERESTRATE03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deRateIndexCode = nullptr;          // "Rate Index Code:", empty
    forms::ComboBox* dcRateIndexDescription = nullptr;  // every RATEINDEX row, by code
    forms::Edit* deBeginDate = nullptr;              // "Change Effective Date:", today
    forms::CheckBox* EmailCheckBox = nullptr;        // "Email Letter:", unticked
    forms::CheckBox* PrintCheckBox = nullptr;        // "Print Letter", ticked

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

private:
    TdmLOANS& dm_;
    db::Query quRateIndex;
    forms::CodePicker* picker_ = nullptr;
};

class TfmINTERESTRATE03 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmINTERESTRATE03(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);
    db::Query quCompanys;
    db::Query quInterestRateLetter;  // RvDSInterestRateLetter
};
