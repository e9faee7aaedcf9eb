/*
 * Collects a period and a payment code and runs the investor distributions for them through the
 * procedure IDISTRIB. The constructor declares its parameters and builds the boxes, FormCreate
 * fills in defaults, and OKBtnClick checks every entry before anything runs. The chosen period is
 * also left in the shared variables.
 */
#include "service/transactions/DISTRIBUTIONS.h"

#include "platform/forms/Button.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "platform/text/FormatDateTime.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

TfmDISTRIBUTIONS::TfmDISTRIBUTIONS(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmProcessingForm(app, dm, vars, parent, "fmDISTRIBUTIONS", "Investor Distributions Processing"),
      quActivity(dm.dbLOANS),
      spIDISTRIB(dm.dbLOANS, QStringLiteral("IDISTRIB")) {
    spIDISTRIB.AddParam(QStringLiteral("BEGINDATE"), db::FieldType::Date);
    spIDISTRIB.AddParam(QStringLiteral("ENDDATE"), db::FieldType::Date);
    spIDISTRIB.AddParam(QStringLiteral("PAYMENTCODE"), db::FieldType::String);
    quActivity.SetSQL(QStringLiteral("select\nactivitycode,\nactivitydescription\nfrom activity"));
    // Opened before the CodePicker below is created over it.
    quActivity.Open();

    const std::vector<forms::Edit*> period =
        AddGroup("Distribution Period", "gbDistributionPeriod",
                 {{"Begin Date:", "deBeginDate", 10, "(mm/dd/yyyy)"}, {"End Date:", "deEndDate", 10, "(mm/dd/yyyy)"}});
    // The boxes come back in the order of the list above, begin before end.
    deBeginDate = period[0];
    deEndDate = period[1];
    deActivityCode = AddEntry("Payment Code:", "deActivityCode", 2, {});
    // The code can be changed only through the description list, which keeps the two matching.
    deActivityCode->SetReadOnly(true);
    dcActivityDescription = new forms::ComboBox(this, "dcActivityDescription", forms::ComboStyle::DropDownList);
    AddBeside(dcActivityDescription);
    new forms::CodePicker(deActivityCode, dcActivityDescription, quActivity, QStringLiteral("ACTIVITYCODE"),
                          QStringLiteral("ACTIVITYDESCRIPTION"));
    AddButtons();
    OKBtn->OnClick = [this] { OKBtnClick(); };
    OnCreate = [this] { FormCreate(); };
}

void TfmDISTRIBUTIONS::FormCreate() {
    const QDate today = Today();
    deBeginDate->SetText(text::DateToStr(today));
    deEndDate->SetText(text::DateToStr(today));
    // The default code is the month in two digits, so a day in March gives "03".
    deActivityCode->SetText(text::FormatDateTime("mm", today));
    Proposed();
}

void TfmDISTRIBUTIONS::OKBtnClick() {
    Confirming();
    const QDate today = Today();
    // Every check is made; a date refused counts as today for the checks after it.
    QDate begin = ConvertOrRaise<EInvalidDate>("Invalid Distribution Period Begin Date",
                                               [&] { return text::StrToDate(deBeginDate->Text()); });
    // Today is allowed. A begin date of tomorrow is refused and replaced by today, so an end date
    // of yesterday is then refused below as well.
    if (begin > today) {
        Refuse("Invalid Begin Date Greater Than Today");
        begin = today;
    }
    QDate end = ConvertOrRaise<EInvalidDate>("Invalid Distribution Period End Date",
                                             [&] { return text::StrToDate(deEndDate->Text()); });
    if (end > today) {
        Refuse("Invalid End Date Greater Than Today");
        end = today;
    }
    // Equal dates pass as a period of one day.
    if (end < begin) {
        Refuse("End Date Before Begin Date");
        begin = end = today;
    }
    const QString code = deActivityCode->Text();
    db::Table& activity = runs_.DataModule().taACTIVITY;
    // The table must be open before FindKey can search it.
    if (!activity.Active()) activity.Open();
    if (!activity.FindKey({code})) Refuse("Invalid Distribution Payment Activity Code");
    // Refuse does not leave the method, so several messages can be given in one pass; this is
    // where a refused entry stops, before the range is stored or anything is run.
    if (vars_.RetryEntry == 1) return;

    vars_.RangeBeginDate = begin;
    vars_.RangeEndDate = end;
    runs_.RunAlone([&] { runs_.RunInvestorDistributions(spIDISTRIB, begin, end, code); });
}
