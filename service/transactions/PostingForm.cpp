#include "service/transactions/PostingForm.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/LabelledRows.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

#include <QGridLayout>
#include <QLabel>

TfmPostingForm::TfmPostingForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                               PostingMember member, QWidget* parent)
    : forms::Form(app, parent, member.name),
      posting_(dm),
      dm_(dm),
      vars_(vars),
      member_(std::move(member)) {
    SetCaption(member_.caption);
    Build();
    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormCreate(); };
}

TfmPostingForm::~TfmPostingForm() = default;

void TfmPostingForm::AddRow(const QString& caption, QWidget* value, QWidget* beside) {
    if (beside)
        rows_->Add({}, caption, {value, beside});
    else
        rows_->Add({}, caption, {value});
    if (value->focusPolicy() != Qt::NoFocus) tabOrder_.push_back(value);
}

// The display labels and the buttons; the entry boxes come with the create
// handler, when the member's BuildEntries() can be called.
void TfmPostingForm::Build() {
    rows_ = std::make_unique<forms::LabelledRows>(this);
    rows_->Grid()->setSizeConstraint(QLayout::SetFixedSize);  // a dialog border: not resizable
    auto label = [this](const char* name) { return new forms::Label(this, name); };

    deLoan = new forms::Edit(this, "deLoan", 10);
    deLoan->SetReadOnly(true);
    dlBorrowerName = label("dlBorrowerName");
    AddRow("Loan", deLoan, dlBorrowerName);
    dlTransactionCode = label("dlTransactionCode");
    AddRow("Transaction Code", dlTransactionCode, new QLabel(member_.codeText, this));
    dlTransactionDate = label("dlTransactionDate");
    AddRow("Transaction Date", dlTransactionDate);
    dlTransactionNumber = label("dlTransactionNumber");
    AddRow("Transaction Number", dlTransactionNumber);
    dlEmployeeID = label("dlEmployeeID");
    dlEmployeeName = label("dlEmployeeName");
    AddRow("Employee ID", dlEmployeeID, dlEmployeeName);
    dlMoneyTypeCode = label("dlMoneyTypeCode");
    AddRow("Money Type Code", dlMoneyTypeCode, new QLabel(member_.moneyTypeText, this));
    dlEntryDate = label("dlEntryDate");
    AddRow("Entry Date", dlEntryDate);
    // The loan box is last in tab order.
    tabOrder_.clear();

    OKBtn = new forms::Button(this, "OKBtn", "Post Transaction", forms::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn = new forms::Button(this, "CancelBtn", "Exit", forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

void TfmPostingForm::BuildEntries() {
    deTotalAmount = new forms::Edit(this, "deTotalAmount");
    AddRow(member_.amountLabel, deTotalAmount);
    deReference = new forms::Edit(this, "deReference", 20);
    AddRow("Reference", deReference);
}

void TfmPostingForm::BuildOnce() {
    if (built_) return;
    built_ = true;
    BuildEntries();
    if (member_.receipt) {
        CheckBox = new forms::CheckBox(this, "CheckBox", "Print Receipt");
        rows_->AddLine(CheckBox, true);
        tabOrder_.push_back(CheckBox);
    }
    rows_->AddButtons({OKBtn, CancelBtn});
    rows_->Finish();

    tabOrder_.insert(tabOrder_.end(), {OKBtn, CancelBtn, deLoan});
    for (size_t i = 1; i < tabOrder_.size(); ++i) setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

void TfmPostingForm::FormCreate() {
    // Activation while a button is closing the form (a message box of the
    // posting has just gone) must not clear the flags the posting has set.
    if (ModalResult() != forms::mrNone) return;
    BuildOnce();

    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    if (member_.receipt) vars_.PrintAfterSave = 0;

    if (deReference) deReference->SetText(QString());
    if (deTotalAmount) deTotalAmount->SetText(QString());

    const QString today = text::DateToStr(Today());
    dlTransactionDate->SetCaption(today);
    dlEntryDate->SetCaption(today);
    dlTransactionCode->SetCaption(member_.transactionCode);
    dlTransactionNumber->SetCaption(QStringLiteral("1"));
    dlMoneyTypeCode->SetCaption(member_.moneyTypeCode);
    dlEmployeeID->SetCaption(vars_.CurrentEmployeeID);
    deLoan->SetText(vars_.SelectedLoan);

    dlBorrowerName->SetCaption(posting_.BorrowerName(vars_.SelectedLoan));
    dlEmployeeName->SetCaption(posting_.EmployeeName(vars_.CurrentEmployeeID));
}

void TfmPostingForm::OKBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    if (member_.receipt) vars_.PrintAfterSave = 0;
    vars_.SelectedLoan = deLoan->Text();

    // Every check before the write transaction: no refusal box is shown
    // while the database's write lock is held.
    std::vector<JournalRow> rows = ReadRows();
    if (rows.empty()) return;
    for (const JournalRow& row : rows)
        if (!KeysFound(row.loan, row.transactionCode, row.employeeID, row.moneyTypeCode)) return;
    // The posting checks the keys again under its lock and numbers the rows.
    const QString refused = posting_.Post(rows);
    if (!refused.isEmpty()) {
        Refuse(refused);
        return;
    }

    // The receipt is handed only a committed row.
    if (member_.receipt) {
        if (CheckBox->Checked()) vars_.PrintAfterSave = 1;
        vars_.ReceiptAmount = receiptAmount_;
        vars_.ReceiptReference = deReference->Text();
    }
}

std::vector<JournalRow> TfmPostingForm::ReadRows() {
    const double amount = TypedAmount(member_.amountMessage);
    if (amount == 0.0) {
        Refuse(member_.amountMessage);
        return {};
    }
    receiptAmount_ = amount;
    JournalRow row;
    row.loan = vars_.SelectedLoan;
    row.transactionDate = Today();
    // The code and money type posted are the ones the form shows.
    row.transactionCode = dlTransactionCode->Caption();
    row.employeeID = vars_.CurrentEmployeeID;
    row.moneyTypeCode = dlMoneyTypeCode->Caption();
    row.amounts = member_.signs.Apply(amount);
    row.entryDate = Today();
    row.reference = deReference->Text();
    return {row};
}

QDate TfmPostingForm::Today() const {
    return App().Clock.Today();
}

void TfmPostingForm::CancelBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    if (member_.receipt) vars_.PrintAfterSave = 0;
}

double TfmPostingForm::TypedAmount(const QString& message) {
    double amount = 0.0;
    if (!text::TryStrToFloat(deTotalAmount->Text(), amount)) {
        vars_.RetryEntry = 1;
        throw EInvalidPayment(message);
    }
    return amount;
}

bool TfmPostingForm::Refuse(const QString& message) {
    RefuseEntry(this, vars_.RetryEntry, message);
    return false;
}

bool TfmPostingForm::KeysFound(const QString& loan, const QString& transactionCode,
                               const QString& employeeID, const QString& moneyTypeCode) {
    const QString refused = posting_.KeyRefusal(loan, transactionCode, employeeID, moneyTypeCode);
    return refused.isEmpty() || Refuse(refused);
}
