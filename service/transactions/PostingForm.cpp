/*
 * Runs a posting form from a description: which labels and boxes it shows, which codes and signs
 * it posts. The constructor builds the fixed labels and buttons, and the first FormCreate() adds
 * the entry boxes. OKBtnClick() then has ReadRows() turn the boxes into journal rows, checks their
 * keys, posts them together and hands the receipt its values. Input is turned down in two ways:
 * Refuse() shows a message and returns false, while the Typed functions raise an exception. The
 * outcome is passed on in vars_, through RetryEntry, EntryCancelled and the receipt's variables.
 */
#include "service/transactions/PostingForm.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/LabelledRows.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

#include <QGridLayout>
#include <QLabel>

// The base class is initialized first, so member.name is read before the description is moved into
// member_.
TfmPostingForm::TfmPostingForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                               PostingMember member, QWidget* parent)
    : forms::Form(app, parent, member.name),
      posting_(dm),
      dm_(dm),
      vars_(vars),
      member_(std::move(member)) {
    SetCaption(member_.caption);
    // Esc and the close box ask before a typed amount or reference goes.
    SetAskBeforeDiscarding(true);
    Build();
    // Opening and activation both lead to FormCreate(), so what it does must bear being repeated;
    // BuildOnce() keeps the boxes from being made twice.
    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { Activated(); };
}

// Defined here, where forms::LabelledRows is a complete type, which destroying rows_ needs.
TfmPostingForm::~TfmPostingForm() = default;

namespace posting {

// An empty start text leaves the box empty; any other, such as "0.00", is put in each time the
// form is set back.
entry::EntryDescription TypedBox(const QString& name, const QString& label, const QString& hint,
                                 const QString& start) {
    return {.label = label, .hint = hint, .addBoxes = {name},
            .start = start.isEmpty() ? entry::Start::Empty : entry::Start::Text, .startText = start};
}

entry::EntryDescription DateBox(const QString& name, const QString& label, const QString& hint) {
    return {.label = label, .hint = hint, .addBoxes = {name}, .start = entry::Start::Today};
}

entry::EntryDescription TransactionCodePicker(const QString& preset, const QString& label) {
    return {.kind = entry::EntryKind::Code, .label = label, .addBoxes = {QStringLiteral("deTransactionCode")},
            .addList = QStringLiteral("dcTransactionDescription"), .start = entry::Start::Text,
            .startText = preset, .codeTable = QStringLiteral("TRANSACTIONS"),
            .codeColumn = QStringLiteral("TRANSACTIONCODE"),
            .descriptionColumn = QStringLiteral("TRANSACTIONDESCRIPTION")};
}

entry::EntryDescription Combo(const QString& name, const QString& label, const QStringList& items,
                              const QString& start) {
    return {.kind = entry::EntryKind::Choice, .label = label, .addBoxes = {name},
            .start = start.isEmpty() ? entry::Start::Empty : entry::Start::Text, .startText = start,
            .items = items};
}

// The name matters: BuildEntries() looks the box up as deReference, and Row() copies its text into
// the journal row.
entry::EntryDescription ReferenceBox() {
    return {.label = QStringLiteral("Reference"), .addBoxes = {QStringLiteral("deReference")}, .addLengths = {20}};
}

entry::EntryDescription Heading(const QString& name, const QString& text) {
    return {.kind = entry::EntryKind::Heading, .label = text, .addBoxes = {name}};
}

} // namespace posting

// Rows are tabbed through in the order they are added. A widget that takes no focus, such as a
// plain label, is shown but not put in the tab order.
void TfmPostingForm::AddRow(const QString& caption, QWidget* value, QWidget* beside, const QString& hint) {
    if (beside)
        rows_->Add({}, caption, {value, beside}, hint);
    else
        rows_->Add({}, caption, {value}, hint);
    if (value->focusPolicy() != Qt::NoFocus) tabOrder_.push_back(value);
    if (beside && beside->focusPolicy() != Qt::NoFocus) tabOrder_.push_back(beside);
}

// The display labels and the buttons; the entry boxes come with the create
// handler, when the member's BuildEntries() can be called.
void TfmPostingForm::Build() {
    rows_ = std::make_unique<forms::LabelledRows>(this);
    rows_->Grid()->setSizeConstraint(QLayout::SetFixedSize);  // a dialog border: not resizable
    auto label = [this](const char* name) { return new forms::Label(this, name); };

    // Both branches set deLoan, so the later code reads the loan the same way. Only one of
    // cbBorrowerName and dlBorrowerName is made; the other stays null and is tested before use.
    if (member_.loanBoxes == PostingLoanBoxes::OpenLoans) {
        auto* loan = new forms::DBEdit(this, "deLoan", &dm_.dsquLoans, "LOAN");
        loan->SetMaxLength(10);
        deLoan = loan;
        cbBorrowerName = new forms::DBLookupComboBox(this, "cbBorrowerName");
        cbBorrowerName->SetListSource(&dm_.dsquLoans);
        cbBorrowerName->SetKeyField("LOAN");
        cbBorrowerName->SetListField("BORROWERNAME");
        if (member_.loanListRows > 0) cbBorrowerName->setMaxVisibleItems(member_.loanListRows);
        // Read only: a name chosen from the list gives way to the loan shown.
        cbBorrowerName->OnClick = [this] { cbBorrowerName->SetKeyValue(deLoan->Text()); };
        AddRow("Loan", deLoan, cbBorrowerName);
    } else {
        deLoan = new forms::Edit(this, "deLoan", 10);
        dlBorrowerName = label("dlBorrowerName");
        AddRow("Loan", deLoan, dlBorrowerName);
    }
    deLoan->SetReadOnly(true);
    // A label the member doesn't show is never made, and its pointer stays null.
    const PostingLabels& shown = member_.labels;
    if (shown.transactionCode) {
        dlTransactionCode = label("dlTransactionCode");
        AddRow("Transaction Code", dlTransactionCode, new QLabel(member_.codeText, this));
    }
    if (shown.transactionDate) {
        dlTransactionDate = label("dlTransactionDate");
        AddRow("Transaction Date", dlTransactionDate);
    }
    if (shown.transactionNumber) {
        dlTransactionNumber = label("dlTransactionNumber");
        AddRow("Transaction Number", dlTransactionNumber);
    }
    dlEmployeeID = label("dlEmployeeID");
    dlEmployeeName = label("dlEmployeeName");
    AddRow("Employee ID", dlEmployeeID, dlEmployeeName);
    if (shown.moneyType) {
        dlMoneyTypeCode = label("dlMoneyTypeCode");
        auto* legend = new QLabel(member_.moneyTypeText, this);
        legend->setObjectName(QStringLiteral("dlMoneyTypeDescription"));
        AddRow("Money Type Code", dlMoneyTypeCode, legend);
    }
    dlEntryDate = label("dlEntryDate");
    AddRow(shown.entryDate, dlEntryDate);
    if (!shown.totalAmount.isEmpty()) {
        dlTotalAmount = label("dlTotalAmount");
        AddRow(shown.totalAmount, dlTotalAmount);
    }
    // The loan box is last in tab order.
    tabOrder_.clear();

    // A form that stays open posts without closing.
    OKBtn = new forms::Button(this, "OKBtn", "Post Transaction", member_.staysOpen ? forms::mrNone : forms::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn = new forms::Button(this, "CancelBtn", "Exit", forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

// The default boxes exist only once BuildEntries() has run, so for a member without boxes of its
// own this is empty before then.
const std::vector<entry::EntryDescription>& TfmPostingForm::Boxes() const {
    return member_.boxes.empty() ? defaultBoxes_ : member_.boxes;
}

void TfmPostingForm::BuildEntries() {
    // A member that lists no boxes gets an amount and a reference. This must come before the loop,
    // since Boxes() returns the list filled here.
    if (member_.boxes.empty())
        defaultBoxes_ = {posting::TypedBox(QStringLiteral("deTotalAmount"), member_.amountLabel),
                         posting::ReferenceBox()};
    for (const entry::EntryDescription& box : Boxes()) {
        // A heading takes a line of its own and holds no input, so it gets no entry box and no
        // place in the tab order.
        if (box.kind == entry::EntryKind::Heading) {
            rows_->AddLine(new forms::Label(this, box.addBoxes.value(0), box.label));
            continue;
        }
        // The picker's list is read when it is made.
        if (box.kind == entry::EntryKind::Code && !dm_.taTRANSACTIONS.Active()) dm_.taTRANSACTIONS.Open();
        const std::vector<QWidget*> made = entry::MakeEntryBoxes(box, entry::AddVariant, this, dm_, nullptr);
        AddRow(box.label, made.at(0), made.size() > 1 ? made[1] : nullptr, box.hint);
    }
    // Either pointer is null when the member has no box of that name; the payoff, for one, has no
    // deTotalAmount.
    deTotalAmount = findChild<forms::Edit*>(QStringLiteral("deTotalAmount"));
    deReference = findChild<forms::Edit*>(QStringLiteral("deReference"));
}

// Waits for the first FormCreate() because a virtual call from the base constructor would reach
// this class's BuildEntries(), not the member's. The flag is set before the work, so a call made
// meanwhile returns at once.
void TfmPostingForm::BuildOnce() {
    if (built_) return;
    built_ = true;
    BuildEntries();
    if (member_.receipt) {
        CheckBox = new forms::CheckBox(this, "CheckBox", member_.receiptCaption);
        rows_->AddLine(CheckBox, true);
        if (!member_.printsOwnReceipt) tabOrder_.push_back(CheckBox);
    }
    rows_->AddButtons({OKBtn, CancelBtn});
    rows_->Finish();

    // The entry boxes are already in the list, so the buttons follow them and the read-only loan
    // box comes after. With printsOwnReceipt the check box goes last of all.
    tabOrder_.insert(tabOrder_.end(), {OKBtn, CancelBtn, deLoan});
    if (CheckBox && member_.printsOwnReceipt) tabOrder_.push_back(CheckBox);
    for (size_t i = 1; i < tabOrder_.size(); ++i) setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

void TfmPostingForm::Activated() {
    // A form that stays open keeps what was typed when a message box (a
    // refusal, an error) was over it; it is set back when it opens and after
    // another form was shown over it.
    if (member_.staysOpen && activated_ && !coveredByForm_) return;
    activated_ = true;
    coveredByForm_ = false;
    FormCreate();
}

void TfmPostingForm::FormCreate() {
    // Activation while a button is closing the form (a message box of the
    // posting has just gone) must not clear the flags the posting has set.
    if (ModalResult() != forms::mrNone) return;
    // Must come before anything below that walks Boxes() or fills the entry boxes.
    BuildOnce();

    vars_.RetryEntry = 0;
    // Cancelled is the state until OK is pressed, so a form closed without either button counts as
    // cancelled.
    vars_.EntryCancelled = 1;
    if (HandsReceipt() && !member_.keepsPrintAfterSave) vars_.PrintAfterSave = 0;

    // Puts each box back to its starting value, which discards what was typed.
    for (const entry::EntryDescription& box : Boxes())
        if (box.kind != entry::EntryKind::Heading) entry::StartAddBoxes(*this, box, Today());

    const QString today = text::DateToStr(Today());
    if (dlTransactionDate) dlTransactionDate->SetCaption(today);
    dlEntryDate->SetCaption(today);
    if (dlTransactionCode) dlTransactionCode->SetCaption(member_.transactionCode);
    if (dlTransactionNumber) dlTransactionNumber->SetCaption(QStringLiteral("1"));
    if (dlMoneyTypeCode) dlMoneyTypeCode->SetCaption(member_.moneyTypeCode);
    if (dlTotalAmount) dlTotalAmount->SetCaption(QString());
    dlEmployeeID->SetCaption(vars_.CurrentEmployeeID);
    deLoan->SetText(vars_.SelectedLoan);

    // The list's query is opened before the key is set, so that the key can be matched to a
    // borrower's name.
    if (cbBorrowerName) {
        if (!dm_.quLoans.Active()) dm_.quLoans.Open();
        cbBorrowerName->SetKeyValue(vars_.SelectedLoan.Value());
    }
    if (dlBorrowerName) dlBorrowerName->SetCaption(posting_.BorrowerName(vars_.SelectedLoan));
    dlEmployeeName->SetCaption(posting_.EmployeeName(vars_.CurrentEmployeeID, member_.trimmedEmployeeName));
    // Comes last, so a member's own settings find the boxes and labels already filled and aren't
    // overwritten.
    EntriesStarted();
}

// Reads, checks and posts in that order, and each step that turns the entry down ends the handler
// before anything is written. A conversion that raises also leaves from here, as nothing catches
// it.
void TfmPostingForm::OKBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    if (HandsReceipt()) vars_.PrintAfterSave = 0;
    // Ten characters is also the length the loan box allows. This must precede ReadRows(), because
    // the rows take their loan from vars_.
    vars_.SelectedLoan = deLoan->Text().left(10);

    // Every check before the write transaction: no refusal box is shown
    // while the database's write lock is held.
    std::vector<JournalRow> rows = ReadRows();
    // No rows means the entry was turned down or held nothing to post.
    if (rows.empty()) return;
    // One row with an unknown key stops the whole posting, the good rows included.
    for (const JournalRow& row : rows)
        if (!KeysFound(row.loan, row.transactionCode, row.employeeID, row.moneyTypeCode)) return;
    // The posting checks the keys again under its lock and numbers the rows.
    const QString refused = posting_.Post(rows);
    // An empty text means the rows were posted; any other is the reason they weren't.
    if (!refused.isEmpty()) {
        Refuse(refused);
        return;
    }

    Committed();
}

void TfmPostingForm::Committed() {
    // The receipt is handed only committed rows.
    if (HandsReceipt()) {
        // PrintAfterSave was set to 0 when OK was pressed, so an unticked box leaves it there.
        if (CheckBox->Checked()) vars_.PrintAfterSave = 1;
        // This is the amount as typed, not as stored: a late charge payment of 25.00 posts -25.00
        // but puts 25.00 on the receipt.
        vars_.ReceiptAmount = receiptAmount_;
        vars_.ReceiptReference = deReference->Text();
    }
}

// The reading for a form with one amount and one row. It needs deTotalAmount and both the code and
// money type labels; a member that hides them has to override it, as the payoff does.
std::vector<JournalRow> TfmPostingForm::ReadRows() {
    const double amount = TypedAmount(member_.amountMessage);
    // Zero converts without error, so it needs this check of its own; text that is no number has
    // raised in the line above.
    if (amount == 0.0) {
        Refuse(member_.amountMessage, QStringLiteral("deTotalAmount"));
        return {};
    }
    receiptAmount_ = amount;
    // The code and money type posted are the ones the form shows.
    return {Row(dlTransactionCode->Caption(), dlMoneyTypeCode->Caption(), member_.signs.Apply(amount), Today())};
}

// The transaction date is the caller's and may lie in the past, but the entry date is the day of
// posting. Loan and employee come from vars_, so they are the same in each row of a posting.
JournalRow TfmPostingForm::Row(const QString& code, const QString& moneyType, const JournalAmounts& amounts,
                               const QDate& transactionDate) {
    JournalRow row;
    row.loan = vars_.SelectedLoan;
    row.transactionDate = transactionDate;
    row.transactionCode = code;
    row.employeeID = vars_.CurrentEmployeeID;
    row.moneyTypeCode = moneyType;
    row.amounts = amounts;
    row.entryDate = Today();
    row.reference = deReference ? deReference->Text() : QString();
    return row;
}

// Dates here come from the application's clock, not the system's, so the form and its rows agree
// on the day.
QDate TfmPostingForm::Today() const {
    return App().Clock.Today();
}

// Undoes what an earlier refused OK left behind: its retry mark, its EntryCancelled of 0 and a
// wish to print.
void TfmPostingForm::CancelBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    if (HandsReceipt()) vars_.PrintAfterSave = 0;
}

double TfmPostingForm::TypedAmount(const QString& message) { return TypedNumberIn(QStringLiteral("deTotalAmount"), message); }

namespace {

// While a box's text is converted it is the box refused: a conversion that
// raises brings the focus back to it, one that passes leaves the refused box
// as it was.
class ConvertingBox {
public:
    // There is no destructor to set the old box back: it would also run when a conversion raises,
    // and the focus would lose its target.
    ConvertingBox(forms::Form& form, const QString& box) : form_(form), before_(form.RefusedEntry()) {
        form_.SetRefusedEntry(box);
    }
    // The conversion is the argument, so it runs before this body. If it raises, the body is
    // skipped and the box stays marked.
    template <class T>
    T Passed(T value) {
        form_.SetRefusedEntry(before_);
        return value;
    }

private:
    forms::Form& form_;
    QString before_;
};

} // namespace

// The marker must be made before the conversion. With "abc" in dePayoffAmount, that name is still
// the refused entry when the exception leaves.
double TfmPostingForm::TypedNumberIn(const QString& box, const QString& message) {
    ConvertingBox converting(*this, box);
    return converting.Passed(TypedNumber(EntryBox(box)->Text(), message));
}

QDate TfmPostingForm::TypedDateIn(const QString& box, const QString& message) {
    ConvertingBox converting(*this, box);
    return converting.Passed(TypedDate(EntryBox(box)->Text(), message));
}

int TfmPostingForm::TypedIntegerIn(const QString& box, const QString& message) {
    ConvertingBox converting(*this, box);
    return converting.Passed(TypedInteger(EntryBox(box)->Text(), message));
}

double TfmPostingForm::TypedNumber(const QString& text, const QString& message) {
    double number = 0.0;
    // The flag is set before the throw because nothing after it runs. Raising also spares callers
    // a test: a value returned is a number.
    if (!text::TryStrToFloat(text, number)) {
        vars_.RetryEntry = 1;
        throw EInvalidPayment(message);
    }
    return number;
}

QDate TfmPostingForm::TypedDate(const QString& text, const QString& message) {
    QDate date;
    if (!text::TryStrToDate(text, date)) {
        vars_.RetryEntry = 1;
        throw EInvalidDate(message);
    }
    return date;
}

int TfmPostingForm::TypedInteger(const QString& text, const QString& message) {
    int number = 0;
    // Raises EInvalidDate, not EInvalidPayment, so a handler for bad whole numbers must catch the
    // same type as for bad dates.
    if (!text::TryStrToInt(text, number)) {
        vars_.RetryEntry = 1;
        throw EInvalidDate(message);
    }
    return number;
}

bool TfmPostingForm::KeyFound(JournalKey table, const QString& key) {
    const QString refused = posting_.KeyRefusal(table, key);
    // Refuse() returns false, so the result is true for a key found, and false with the message
    // already shown for one that isn't.
    return refused.isEmpty() || Refuse(refused);
}

bool TfmPostingForm::CodeNotBarred(const QString& code, const QStringList& barred, const QString& message) {
    // With "01" and "13" barred, "10" passes without a message, while "13" is refused and gives
    // false.
    return !barred.contains(code) || Refuse(message);
}

// Reads the date and number that name an existing row. The number is set only when the result is
// true; the date may be set even when it is refused. Text that can't be converted raises instead
// of returning false.
bool TfmPostingForm::EarlierRowNamed(const QString& priorMessage, QDate& date, int& number) {
    date = TypedDateIn(QStringLiteral("deTransactionDate"), QStringLiteral("Invalid Transaction Date"));
    // Today itself is refused: on 05/15 the latest date that passes is 05/14.
    if (!(date < Today())) return Refuse(priorMessage, QStringLiteral("deTransactionDate"));
    if (!KeyFound(JournalKey::Loan, vars_.SelectedLoan)) return false;
    number = TypedIntegerIn(QStringLiteral("deTransactionNumber"), QStringLiteral("Invalid Transaction Number"));
    return true;
}

// Trimmed, so a code with blanks around it compares equal to the plain code.
QString TfmPostingForm::PickedCode() const { return EntryBox(QStringLiteral("deTransactionCode"))->Text().trimmed(); }

JournalAmounts TfmPostingForm::RowAmounts(const QString& loan, const QDate& date, const QString& code, int number) {
    return posting_.RowAmounts(loan, date, code, number);
}

forms::Edit* TfmPostingForm::EntryBox(const QString& name) const { return forms::Find<forms::Edit>(*this, name); }

forms::ComboBox* TfmPostingForm::ComboBox(const QString& name) const {
    return forms::Find<forms::ComboBox>(*this, name);
}

forms::CodePicker* TfmPostingForm::Picker(const QString& codeBoxName) const {
    // The picker lives as the child of the list beside its code box.
    for (const entry::EntryDescription& box : Boxes())
        if (box.kind == entry::EntryKind::Code && box.addBoxes.value(0) == codeBoxName)
            return forms::Find<forms::ComboBox>(*this, box.addList)->findChild<forms::CodePicker*>();
    // Null means the member has no code entry with a box of that name.
    return nullptr;
}

// The fixed result lets a check end with "return Refuse(...)" or stand after "||". The overload
// below also names the box at fault.
bool TfmPostingForm::Refuse(const QString& message) {
    RefuseEntry(this, vars_.RetryEntry, message);
    return false;
}

bool TfmPostingForm::Refuse(const QString& message, const QString& box) {
    RefuseEntry(this, vars_.RetryEntry, message, box);
    return false;
}

// Checks a row's four keys in one call before posting. Data can change between this and the write,
// so it doesn't replace the check made under the lock.
bool TfmPostingForm::KeysFound(const QString& loan, const QString& transactionCode,
                               const QString& employeeID, const QString& moneyTypeCode) {
    const QString refused = posting_.KeyRefusal(loan, transactionCode, employeeID, moneyTypeCode);
    return refused.isEmpty() || Refuse(refused);
}
