#include "service/transactions/PostingForm.h"

#include "platform/db/Table.h"
#include "platform/db/TransactionGuard.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

JournalAmounts AmountSigns::Apply(double amount) const {
    // 0 * amount would give -0.0 for a negative amount; a column the member
    // does not use is a plain 0.
    auto part = [amount](int sign) { return sign == 0 ? 0.0 : sign * amount; };
    return {part(total), part(principal), part(interest), part(lateCharge)};
}

TfmPostingForm::TfmPostingForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                               PostingMember member, QWidget* parent, Clock today)
    : forms::Form(app, parent, member.name),
      dm_(dm),
      vars_(vars),
      member_(std::move(member)),
      today_(today ? std::move(today) : Clock(&QDate::currentDate)) {
    SetCaption(member_.caption);
    Build();
    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormCreate(); };
}

TfmPostingForm::~TfmPostingForm() = default;

void TfmPostingForm::Build() {
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // a dialog border: not resizable
    int row = 0;
    auto line = [&](const QString& caption, QWidget* value, QWidget* beside = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(value, row, 1);
        if (beside) grid->addWidget(beside, row, 2);
        ++row;
    };
    auto label = [this](const char* name) { return new forms::Label(this, name); };

    deLoan = new forms::Edit(this, "deLoan", 10);
    deLoan->SetReadOnly(true);
    dlBorrowerName = label("dlBorrowerName");
    line("Loan", deLoan, dlBorrowerName);
    dlTransactionCode = label("dlTransactionCode");
    line("Transaction Code", dlTransactionCode, new QLabel(member_.codeText, this));
    dlTransactionDate = label("dlTransactionDate");
    line("Transaction Date", dlTransactionDate);
    dlTransactionNumber = label("dlTransactionNumber");
    line("Transaction Number", dlTransactionNumber);
    dlEmployeeID = label("dlEmployeeID");
    dlEmployeeName = label("dlEmployeeName");
    line("Employee ID", dlEmployeeID, dlEmployeeName);
    dlMoneyTypeCode = label("dlMoneyTypeCode");
    line("Money Type Code", dlMoneyTypeCode, new QLabel(member_.moneyTypeText, this));
    dlEntryDate = label("dlEntryDate");
    line("Entry Date", dlEntryDate);

    deTotalAmount = new forms::Edit(this, "deTotalAmount");
    line(member_.amountLabel, deTotalAmount);
    deReference = new forms::Edit(this, "deReference", 20);
    line("Reference", deReference);
    if (member_.receipt) {
        CheckBox = new forms::CheckBox(this, "CheckBox", "Print Receipt");
        grid->addWidget(CheckBox, row++, 1);
    }

    OKBtn = new forms::Button(this, "OKBtn", "Post Transaction", forms::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn = new forms::Button(this, "CancelBtn", "Exit", forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, row, 0, 1, 3);

    QWidget* order[] = {deTotalAmount, deReference, CheckBox, OKBtn, CancelBtn, deLoan};
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (!w) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

void TfmPostingForm::FormCreate() {
    // Activation while a button is closing the form (a message box of the
    // posting has just gone) must not clear the flags the posting has set.
    if (ModalResult() != forms::mrNone) return;

    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    if (member_.receipt) vars_.PrintAfterSave = 0;

    deReference->SetText(QString());
    deTotalAmount->SetText(QString());

    const QString today = text::DateToStr(Today());
    dlTransactionDate->SetCaption(today);
    dlEntryDate->SetCaption(today);
    dlTransactionCode->SetCaption(member_.transactionCode);
    dlTransactionNumber->SetCaption(QStringLiteral("1"));
    dlMoneyTypeCode->SetCaption(member_.moneyTypeCode);
    dlEmployeeID->SetCaption(vars_.CurrentEmployeeID);
    deLoan->SetText(vars_.SelectedLoan);

    dlBorrowerName->SetCaption(BorrowerName(vars_.SelectedLoan));
    dlEmployeeName->SetCaption(EmployeeName(vars_.CurrentEmployeeID));
}

void TfmPostingForm::OKBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    if (member_.receipt) vars_.PrintAfterSave = 0;
    vars_.SelectedLoan = deLoan->Text();

    db::TransactionGuard transaction(dm_.dbLOANS);

    const double amount = TypedAmount(member_.amountMessage);
    if (amount == 0.0) {
        Refuse(member_.amountMessage);
        return;
    }
    // The code and money type posted are the ones the form shows.
    const QString code = dlTransactionCode->Caption();
    const QString moneyType = dlMoneyTypeCode->Caption();
    if (!KeysFound(deLoan->Text(), code, vars_.CurrentEmployeeID, moneyType)) return;

    JournalRow row;
    row.loan = vars_.SelectedLoan;
    row.transactionDate = Today();
    row.transactionCode = code;
    row.transactionNumber = NextTransactionNumber(row.loan, row.transactionDate, code);
    row.employeeID = vars_.CurrentEmployeeID;
    row.moneyTypeCode = moneyType;
    row.amounts = member_.signs.Apply(amount);
    row.entryDate = Today();
    row.reference = deReference->Text();
    Insert(row);
    transaction.Commit();

    // The receipt is handed only a committed row.
    if (member_.receipt) {
        if (CheckBox->Checked()) vars_.PrintAfterSave = 1;
        vars_.ReceiptAmount = amount;
        vars_.ReceiptReference = deReference->Text();
    }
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
    forms::ShowMessageBox(this, message, QStringLiteral("Invalid"), forms::Buttons::Ok);
    vars_.RetryEntry = 1;
    return false;
}

namespace {
bool Holds(db::Table& table, const QString& field, const QString& key) {
    if (!table.Active()) table.Open();
    return table.Locate(field, {key});
}
} // namespace

bool TfmPostingForm::KeysFound(const QString& loan, const QString& transactionCode,
                               const QString& employeeID, const QString& moneyTypeCode) {
    if (!Holds(dm_.taLOANS, QStringLiteral("LOAN"), loan)) return Refuse(QStringLiteral("Invalid Loan ID"));
    if (!Holds(dm_.taTRANSACTIONS, QStringLiteral("TRANSACTIONCODE"), transactionCode))
        return Refuse(QStringLiteral("Invalid Transaction Code"));
    if (!Holds(dm_.taEMPLOYEES, QStringLiteral("EMPLOYEEID"), employeeID))
        return Refuse(QStringLiteral("Invalid Employee ID"));
    if (!Holds(dm_.taMONEYTYPE, QStringLiteral("MONEYTYPECODE"), moneyTypeCode))
        return Refuse(QStringLiteral("Invalid Money Type Code"));
    return true;
}

int TfmPostingForm::NextTransactionNumber(const QString& loan, const QDate& date, const QString& code) {
    db::Query& q = dm_.dbTRANSNUMBER;
    q.Close();
    q.Params(0).SetAsString(loan);
    q.Params(1).SetAsDateTime(date);
    q.Params(2).SetAsString(code);
    q.Open();
    const int last = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("TRANSACTIONNUMBER")).AsInteger();
    q.Close();
    return last + 1;
}

void TfmPostingForm::Insert(const JournalRow& row) {
    db::Query& q = dm_.dbTRANSACTIONS;
    q.Close();
    q.Params(0).SetAsString(row.loan);
    q.Params(1).SetAsDateTime(row.transactionDate);
    q.Params(2).SetAsString(row.transactionCode);
    q.Params(3).SetAsInteger(row.transactionNumber);
    q.Params(4).SetAsString(row.employeeID);
    q.Params(5).SetAsString(row.moneyTypeCode);
    q.Params(6).SetAsFloat(row.amounts.total);
    q.Params(7).SetAsFloat(row.amounts.principal);
    q.Params(8).SetAsFloat(row.amounts.interest);
    q.Params(9).SetAsFloat(row.amounts.lateCharge);
    q.Params(10).SetAsDateTime(row.entryDate);
    // An empty reference is written as empty text, not left null.
    q.Params(11).SetAsString(row.reference.isNull() ? QStringLiteral("") : row.reference);
    q.ExecSQL();
}

namespace {
// "FIRST LAST" of the first row of QUERY run for KEY, each part trimmed.
QString FirstAndLast(db::Query& query, const QString& key) {
    query.Close();
    query.Params(0).SetAsString(key);
    query.Open();
    QString name;
    if (!query.IsEmpty())
        name = text::Trim(query.FieldByName(QStringLiteral("FIRSTNAME")).AsString()) + QLatin1Char(' ') +
               text::Trim(query.FieldByName(QStringLiteral("LASTNAME")).AsString());
    query.Close();
    return name;
}
} // namespace

QString TfmPostingForm::BorrowerName(const QString& loan) { return FirstAndLast(dm_.dbLOANQUERY, loan); }

QString TfmPostingForm::EmployeeName(const QString& employeeID) {
    return FirstAndLast(dm_.dbEMPLOYEE, employeeID);
}
