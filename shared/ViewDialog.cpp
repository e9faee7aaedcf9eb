/*
 * Builds a fixed-size search dialog with three text boxes and two buttons, and leaves what was
 * typed in the shared MainVariables for the caller to read. The constructor creates the controls
 * and hooks up the handlers; FormCreate then presets the shared variables to the cancelled state.
 * SEARCH stores the three texts first and derives the kind from the stored values, while EXIT
 * records only that the dialog was left.
 */
#include "shared/ViewDialog.h"

#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "shared/MainVariables.h"

namespace {
constexpr int kViewDialogLabelLeft = 16;
constexpr int kViewDialogBoxLeft = 150;
} // namespace

TvfViewDialog::TvfViewDialog(forms::Application& app, MainVariables& vars, ViewDialogKind kind,
                             const ViewDialogTexts& texts, QWidget* parent)
    : forms::Form(app, parent, texts.name), vars_(vars) {
    const bool loans = kind == ViewDialogKind::Loans;
    SetCaption(texts.caption);
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(470, 220);

    laHeading = new forms::Label(this, "laHeading", loans ? "Loan Search Options:" : "Investor Search Options:");
    laHeading->setGeometry(kViewDialogLabelLeft, 12, 380, 20);
    // Label and box are references to the member pointers, so each call both creates the controls
    // and fills in the members. The label sits 3 lower than its box and is 150 - 16 - 4 = 130
    // wide, which leaves a gap of 4 before the box.
    auto line = [this](forms::Label*& label, const char* labelName, const QString& caption, forms::Edit*& box,
                       const char* boxName, int maxLength, int top) {
        label = new forms::Label(this, labelName, caption);
        label->setGeometry(kViewDialogLabelLeft, top + 3, kViewDialogBoxLeft - kViewDialogLabelLeft - 4, 20);
        box = new forms::Edit(this, boxName, maxLength);
        box->setGeometry(kViewDialogBoxLeft, top, 130, 22);
    };
    line(laLoan, "laLoan", loans ? "Loan Number:" : "Investor ID", deLoan, "deLoan", 10, 42);
    line(laSocialSecurity, "laSocialSecurity", loans ? "SSN" : "Tax ID", deSocialSecurity, "deSocialSecurity", 12,
         72);
    laSocialSecurityHint = new forms::Label(this, "laSocialSecurityHint", "exclude dashes");
    laSocialSecurityHint->setGeometry(kViewDialogBoxLeft + 136, 75, 170, 20);
    line(laLastName, "laLastName", loans ? "Borrower Last Name" : "Investor Last Name", deLastName, "deLastName", 20,
         102);
    laNote = new forms::Label(this, "laNote", texts.note);
    laNote->setGeometry(kViewDialogLabelLeft, 136, 440, 20);

    OKBtn = new forms::Button(this, "OKBtn", "SEARCH", forms::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->setGeometry(145, 172, 80, 26);
    CancelBtn = new forms::Button(this, "CancelBtn", "EXIT", forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->setGeometry(245, 172, 80, 26);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    setTabOrder(deLoan, deSocialSecurity);
    setTabOrder(deSocialSecurity, deLastName);
    setTabOrder(deLastName, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    OnCreate = [this] { FormCreate(); };
}

void TvfViewDialog::FormCreate() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    // A search for ALL gives the same "0", so EntryCancelled is what tells the two apart until a
    // button is pressed.
    vars_.SelectionKind = QStringLiteral("0");
    deLoan->clear();
    deSocialSecurity->clear();
    deLastName->clear();
}

// The comparison with "ALL" is exact: "all" counts as a loan number and gives "1". An empty loan
// with tax number "123" and last name "Smith" gives "2", because the name is not reached.
QString TvfViewDialog::KindOf(const QString& loan, const QString& taxId, const QString& lastName) {
    if (loan == QLatin1String("ALL")) return QStringLiteral("0");
    if (!loan.isEmpty()) return QStringLiteral("1");
    if (!taxId.isEmpty()) return QStringLiteral("2");
    if (!lastName.isEmpty()) return QStringLiteral("3");
    return QStringLiteral("0");
}

void TvfViewDialog::OKBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    // As typed, cut to the variables' widths; nothing is searched or checked.
    vars_.SelectedLoan = deLoan->text();
    vars_.SelectedTaxID = deSocialSecurity->text();
    vars_.SelectedLastName = deLastName->text();
    // Reads the values back from the variables rather than the boxes, so the kind fits what was
    // really stored.
    vars_.SelectionKind = KindOf(vars_.SelectedLoan.Value(), vars_.SelectedTaxID.Value(), vars_.SelectedLastName.Value());
}

void TvfViewDialog::CancelBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    // KindOf never returns "9". The three Selected variables keep whatever they held before.
    vars_.SelectionKind = QStringLiteral("9");
}
