/*
 * Lays out one loan's row as bound boxes in two halves, driven by two lists of captions and
 * columns, and posts or drops what was typed into them. FormCreate puts the selected loan in edit,
 * and both OK and Cancel return it to edit afterwards. The outcome travels in the shared
 * variables: EntryCancelled starts at 1 and only Save clears it, while a RetryEntry of 1 keeps
 * Save from posting.
 */
#include "service/BALANCES.h"

#include "platform/db/Table.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/LabelledRows.h"
#include "service/LoanEntries.h"
#include "shared/RecordEditing.h"
#include "service/VIEW01LN.h"
#include "shared/LoanData.h"

#include <QWidget>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The column names the bound field and, after "de", the box itself, so changing it also changes
// the name by which the box is found.
struct ShownColumn {
    const char* caption;  // nullptr: beside the box before it
    const char* column;
};

// The order is the order on screen. An entry without a caption joins the box before it, so the
// list cannot start with one. LOAN has to stay in it: the constructor places the print button by
// it and looks up deLOAN.
const ShownColumn kLeft[] = {
    {"Loan", "LOAN"},
    {"Borrower Name", "FIRSTNAME"}, {nullptr, "MIDDLEINITL"}, {nullptr, "LASTNAME"},
    {"SSN", "SOCIALSECURITY"},
    {"Current Principal Balance", "CURRENTPRINCIPALBALANCE$"},
    {"Current Interest Accrued", "CURRENTINTERESTACCRUED$"},
    {"Current Due Date", "CURRENTDUEDATE"},
    {"Current Payment Due", "CURRENTPAYMENTDUE$"},
    {"Current Principal Due", "CURRENTPRINCIPALDUE$"},
    {"Current Interest Due", "CURRENTINTERESTDUE$"},
    {"Current Late Due", "CURRENTLATEDUE$"},
    {"Current Tax Due", "CURRENTTAXDUE"},
    {"Current Insurance Due", "CURRENTINSURANCEDUE"},
    {"Current Other Due", "CURRENTOTHERDUE"},
    {"Current Interest Rate", "CURRENTINTERESTRATE"},
    {"Current Annual Cap", "CURRENTANNUALCAP"},
    {"Current Lifetime Cap", "CURRENTLIFETIMECAP"},
    {"Prepayment Penalty Date", "PREPAYDATE"},
    {"Maturity Date", "MATURITYDATE"},
    {"Payoff Date", "PAYOFFDATE"},
};

// Every entry here needs a caption, because the constructor counts each as one row when it fills
// up the half.
const ShownColumn kRight[] = {
    {"Cumulative Late Assessed", "CUMULATIVELATEASSESSED$"},
    {"Cumulative Late Paid", "CUMULATIVELATEPAID$"},
    {"Cumulative Late Waived", "CUMULATIVELATEWAIVED$"},
    {"Cumulative Late Number", "CUMULATIVELATENUMBER"},
    {"Current Days Late", "CURRENTDAYSLATE"},
    {"Cumulative Returned Checks", "CUMULATIVERETURNCHECKS"},
    {"Payment Day", "PAYMENTDAY"},
    {"Payment Amount", "PAYMENTAMOUNT$"},
    {"Last Payment Date", "LASTPAYMENTRECEIVEDDATE"},
    {"Last Payment Amount", "LASTPAYMENTAMOUNT$"},
    {"Cumulative Payments", "CUMULATIVEPAYMENT"},
    {"Cumulative Interest Paid", "CUMULATIVEINTERESTPAID$"},
    {"Y-T-D Interest Paid", "YTDINTERESTPAID$"},
    {"Prior Y-T-D Interest Paid", "PRIORYTDINTERESTPAID$"},
};

} // namespace

TfmBALANCES::TfmBALANCES(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                         BorrowerView borrowerView)
    : TfmLoanRecordForm(app, dm, vars, parent, QStringLiteral("fmBALANCES"), QStringLiteral("Modify Loan Balances"),
                        QStringLiteral("Print Loan Balance Information"), forms::mrNone),
      borrowerView_(std::move(borrowerView)) {
    // Tests the member, as the parameter has been moved from. The default keeps references to the
    // application, data module and variables, which therefore have to outlive the form.
    if (!borrowerView_)
        borrowerView_ = [&app, &dm, &vars](QWidget* over) -> std::unique_ptr<TfmReportForm> {
            return forms::CreateForm<TvfVIEW01LN>(app, dm, vars, over);
        };
    resize(760, 560);
    using B = forms::NavigateBtn;
    // Insert and Delete are left out, so the navigator offers only moving between rows and
    // changing them.
    DBNavigator1->SetVisibleButtons({B::First, B::Prior, B::Next, B::Last, B::Edit, B::Post, B::Cancel, B::Refresh});

    paTop->SetExtent(480);
    PrintButton->setParent(paTop);
    // Qt hides a widget when its parent changes, so the button has to be shown again.
    PrintButton->setVisible(true);
    forms::LabelledRows grid(paTop, 2);
    const auto add = [&](const ShownColumn& s) {
        auto* box = new forms::DBEdit(paTop, QStringLiteral("de") + QLatin1String(s.column), &dm.dsLOANS,
                                      QLatin1String(s.column));
        if (s.caption)
            grid.Add(QStringLiteral("lb") + QLatin1String(s.column), QLatin1String(s.caption), {box});
        else
            grid.AddBeside(box);
        return box;
    };
    for (const ShownColumn& s : kLeft) {
        add(s);
        // Wrapped in QLatin1String so that the text is compared and not the two pointers.
        if (QLatin1String(s.column) == QLatin1String("LOAN")) grid.AddBeside(PrintButton);
    }
    for (const ShownColumn& s : kRight) add(s);
    // Blank rows after the right column's, so that it starts level with the loan number.
    const auto leftRows = std::count_if(std::begin(kLeft), std::end(kLeft), [](const ShownColumn& s) { return s.caption; });
    // The left list has 19 captioned rows (its 21 entries less the two that sit beside another)
    // and the right 14, so five blank rows bring the second half to 19 too.
    for (auto i = std::ssize(kRight); i < leftRows; ++i) grid.Add(QString(), QString(), {});
    grid.Finish();

    deLOAN = forms::Find<forms::DBEdit>(*this, QStringLiteral("deLOAN"));
    // LOAN is the value the row is looked up by, so it is shown but cannot be typed over.
    deLOAN->SetReadOnly(true);
}

void TfmBALANCES::FormCreate() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    shared::EditSelectedLoan(dm_.taLOANS, *DBNavigator1, QStringLiteral("LOAN"), vars_.SelectedLoan);
}

// The print argument is ignored, since printing here has a button of its own.
void TfmBALANCES::Save(bool) {
    vars_.EntryCancelled = 0;
    if (vars_.RetryEntry != 1) shared::PostAndEditAgain(dm_.taLOANS);
}

void TfmBALANCES::BitBtn2Click() {
    vars_.EntryCancelled = 1;
    shared::CancelAndEditAgain(*DBNavigator1);
}

void TfmBALANCES::PrintButtonClick() {
    // The view lives only until this method returns, so Preview must be finished with it by then.
    // A supplied borrowerView_ must not return null.
    const std::unique_ptr<TfmReportForm> view = borrowerView_(this);
    view->Preview();
}
