#include "shared/LoanSelectDialog.h"

#include "platform/db/SqlText.h"
#include "platform/db/Table.h"
#include "platform/db/TransactionGuard.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"

#include <QFont>
#include <exception>

QString shared::TaxIdWithDashes(const QString& typed) {
    return typed.mid(0, 3) + QLatin1Char('-') + typed.mid(3, 2) + QLatin1Char('-') + typed.mid(5, 4);
}

namespace {

constexpr int kSelectLabelLeft = 16;
constexpr int kSelectBoxLeft = 150;

// A trailing blank of a fixed-character parameter does not count, as the
// engine compared such values; the stored names carry none.
QString FixedCharValue(const QString& value) {
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1) == QLatin1Char(' ')) --end;
    return value.left(end);
}

QString FirstRowKey(db::Query& query, const QString& value, int& rows) {
    query.Close();
    query.Params(0).SetAsString(value);
    query.Open();
    rows = query.RecordCount();
    const QString key = query.IsEmpty() ? QString() : query.Fields(0).AsString();
    query.Close();
    return key;
}

// Locates SelectedLoan in TABLE by FIELD ignoring case; found, it becomes the
// key as stored, not as typed: what the command writes next must belong to
// this row.
bool LocateSelected(db::Table& table, const QString& field, SelectionVariables& vars) {
    const QString candidate = vars.SelectedLoan;
    if (candidate.isEmpty() ||
        !table.Locate(field, {candidate}, db::LocateOptions(db::LocateOption::CaseInsensitive)))
        return false;
    vars.SelectedLoan = table.FieldByName(field).AsString();
    return true;
}

} // namespace

void shared::SetLoanSearchQueries(db::Query& quSSN, db::Query& quLastName) {
    quSSN.SetSQL("select loan\nfrom loans\nwhere socialsecurity = :socialsecurity");
    // The typed text is taken literally ("O_B" is no pattern): the "%" appended
    // is the only wildcard.
    quLastName.SetSQL("select loan\nfrom loans\nwhere UPPER( lastname ) like UPPER( :lastname ) escape '\\'");
}

bool shared::SearchLoan(SelectionVariables& vars, db::Query& quSSN, db::Query& quLastName) {
    if (!vars.SelectedLoan.IsEmpty()) return false;  // the number typed; the rest ignored
    int rows = 0;
    if (!vars.SelectedTaxID.IsEmpty()) {
        vars.SelectedTaxID = shared::TaxIdWithDashes(vars.SelectedTaxID);
        vars.SelectedLoan = FirstRowKey(quSSN, vars.SelectedTaxID, rows);
        if (rows > 1) vars.SeveralByTaxID = 1;
        return false;
    }
    // By the beginning of the last name, in any case; an empty box matches every loan.
    vars.SelectedLoan = FirstRowKey(quLastName, db::LikePrefix(vars.SelectedLastName.Value()), rows);
    if (rows > 1) vars.SeveralByLastName = 1;
    return !vars.SelectedLoan.IsEmpty();
}

bool shared::LocateLoan(db::Table& loans, SelectionVariables& vars) {
    return LocateSelected(loans, QStringLiteral("LOAN"), vars);
}

TfmSelectDialog::TfmSelectDialog(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                                 SelectionVariant variant, const SelectDialogTexts& texts,
                                 QWidget* parent, SelectDialogOptions options)
    : forms::Form(app, parent, texts.name),
      quSSN(dm.dbLOANS),
      quLastName(dm.dbLOANS),
      dsSSN(&quSSN),
      dsLastName(&quLastName),
      dm_(dm),
      vars_(vars),
      variant_(variant),
      options_(options) {
    const bool loans = !SearchesInvestors();
    SetCaption(texts.caption);
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(470, 200);

    laHeading = new forms::Label(this, "laHeading",
                                 !texts.heading.isEmpty()            ? texts.heading
                                 : variant == SelectionVariant::Loans ? QStringLiteral("Loan Search Options:      (enter only one)")
                                 : loans                            ? QStringLiteral("Loan Search Options:")
                                                                    : QStringLiteral("Investor Search Options:"));
    laHeading->setGeometry(kSelectLabelLeft, 12, 380, 20);

    auto line = [this](forms::Label*& label, const char* labelName, const QString& caption,
                       forms::Edit*& box, const char* boxName, int maxLength, int top) {
        label = new forms::Label(this, labelName, caption);
        label->setGeometry(kSelectLabelLeft, top + 3, kSelectBoxLeft - kSelectLabelLeft - 4, 20);
        box = new forms::Edit(this, boxName, maxLength);
        box->setGeometry(kSelectBoxLeft, top, 130, 22);
    };
    auto hint = [this](const char* name, const QString& caption, int top) {
        auto* label = new forms::Label(this, name, caption);
        label->setGeometry(kSelectBoxLeft + 136, top + 3, 170, 20);
        return label;
    };
    line(laLoan, "laLoan", loans ? texts.loanLabel : QStringLiteral("Investor ID"), deLoan, "deLoan",
         10, 42);
    line(laSocialSecurity, "laSocialSecurity", loans ? "SSN" : "Tax ID", deSocialSecurity,
         "deSocialSecurity", 12, 72);
    laSocialSecurityHint = hint("laSocialSecurityHint", "exclude dashes", 72);
    line(laLastName, "laLastName", loans ? "Borrower Last Name" : "Investor Last Name", deLastName,
         "deLastName", 20, 102);
    if (variant == SelectionVariant::Loans)
        laLastNameHint = hint("laLastNameHint",
                              texts.lastNameHint.isEmpty() ? QStringLiteral("enter partial name for list")
                                                           : texts.lastNameHint,
                              102);

    OKBtn = new forms::Button(this, "OKBtn", "SEARCH", forms::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->setGeometry(145, 150, 80, 26);
    CancelBtn = new forms::Button(this, "CancelBtn", "EXIT", forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->setGeometry(245, 150, 80, 26);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    setTabOrder(deLoan, deSocialSecurity);
    setTabOrder(deSocialSecurity, deLastName);
    setTabOrder(deLastName, OKBtn);
    setTabOrder(OKBtn, CancelBtn);

    if (variant == SelectionVariant::Loans) {
        shared::SetLoanSearchQueries(quSSN, quLastName);
    } else if (variant == SelectionVariant::OneLoan) {
        quSSN.SetSQL("select loan\nfrom loans\nwhere socialsecurity = :socialsecurity\norder by loan");
        quLastName.SetSQL("select loan\nfrom loans\nwhere lastname = :lastname\norder by loan");
    } else if (variant == SelectionVariant::InvestorSearch) {
        quSSN.SetSQL("select investorid\nfrom investors\nwhere taxid = :taxid");
        quLastName.SetSQL("select investorid\nfrom investors\nwhere lastname = :lastname");
    } else {
        quSSN.SetSQL("select investorid\nfrom investors\nwhere taxid = :taxid");
        quLastName.SetSQL("select investorid\nfrom investors\nwhere UPPER( lastname ) = UPPER( :lastname )");
    }

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
}

TfmSelectDialog::~TfmSelectDialog() = default;

bool TfmSelectDialog::SearchesInvestors() const {
    return variant_ == SelectionVariant::Investors || variant_ == SelectionVariant::InvestorSearch;
}

db::Table& TfmSelectDialog::SearchedTable() {
    return SearchesInvestors() ? dm_.taINVESTORS : dm_.taLOANS;
}

QString TfmSelectDialog::KeyField() const {
    return SearchesInvestors() ? QStringLiteral("INVESTORID") : QStringLiteral("LOAN");
}

void TfmSelectDialog::ClearBoxes() {
    if (options_.presetCurrentLoan) {
        deLoan->SetText(vars_.SelectedLoan.Value().trimmed());
        deSocialSecurity->SetText(vars_.SelectedTaxID.Value().trimmed());
        deLastName->SetText(vars_.SelectedLastName.Value().trimmed());
        return;
    }
    deLoan->clear();
    deSocialSecurity->clear();
    deLastName->clear();
}

void TfmSelectDialog::ResetFlags(int entryCancelled) {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = entryCancelled;
    // The investor and one-loan searches never lead to a picker and leave its flags alone.
    if (variant_ == SelectionVariant::Loans) {
        vars_.SeveralByTaxID = 0;
        vars_.SeveralByLastName = 0;
    }
}

void TfmSelectDialog::FormCreate() {
    ResetFlags(1);
    ClearBoxes();
}

void TfmSelectDialog::FormShow() {
    // Shown again after a failed search, the dialog starts blank.
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    ClearBoxes();
    deLoan->setFocus();
}

void TfmSelectDialog::CancelBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

QString TfmSelectDialog::FirstKey(db::Query& query, const QString& value, int& rows) {
    return FirstRowKey(query, value, rows);
}

TfmSelectDialog::Found TfmSelectDialog::SearchLoans() {
    return shared::SearchLoan(vars_, quSSN, quLastName) ? Found::Accepted : Found::Check;
}

TfmSelectDialog::Found TfmSelectDialog::SearchFirstMatch() {
    if (!vars_.SelectedLoan.IsEmpty()) return Found::Check;
    int rows = 0;  // several rows take the first; there is no picker
    if (!vars_.SelectedTaxID.IsEmpty()) {
        vars_.SelectedTaxID = shared::TaxIdWithDashes(vars_.SelectedTaxID);
        vars_.SelectedLoan = FirstKey(quSSN, vars_.SelectedTaxID, rows);
        return Found::Check;
    }
    if (vars_.SelectedLastName.IsEmpty())  // nothing entered: ask again, or leave with no loan or investor
        return (options_.emptyLeavesLoanBlank || variant_ == SelectionVariant::InvestorSearch) ? Found::Accepted
                                                                                               : Found::Retry;
    // The whole name: in any case for investors, exactly for one loan.
    vars_.SelectedLoan = FirstKey(quLastName, FixedCharValue(vars_.SelectedLastName), rows);
    return Found::Check;
}

void TfmSelectDialog::Check() {
    if (LocateSelected(SearchedTable(), KeyField(), vars_)) return;
    RefuseEntry(this, vars_.RetryEntry,
                SearchesInvestors() ? QStringLiteral("Invalid Investor ID")
                                                        : QStringLiteral("Invalid Loan Number"));
}

void TfmSelectDialog::TakeEntries() {
    ResetFlags(0);
    vars_.SelectedLoan = deLoan->Text();
    vars_.SelectedTaxID = deSocialSecurity->Text();
    vars_.SelectedLastName = deLastName->Text();
}

void TfmSelectDialog::OKBtnClick() {
    TakeEntries();

    // The search runs in a transaction; only one the search started is ended
    // here, one the command holds stays the command's. (A query's rows are
    // read whole when it opens, so the row counts the flags need are right
    // inside it.)
    db::TransactionGuard transaction(dm_.dbLOANS, db::TransactionMode::Read);
    // A caller's transaction this dialog is told to end: committed after a
    // clean search, rolled back after a refused one or an error.
    struct CallersTransaction {
        db::Database& database;
        const int& retryEntry;
        bool ends;
        ~CallersTransaction() noexcept(false) {
            if (!ends || !database.InTransaction()) return;
            if (retryEntry == 0 && std::uncaught_exceptions() == 0)
                database.Commit();
            else
                database.Rollback();
        }
    } callers{dm_.dbLOANS, vars_.RetryEntry, !endsOnlyOwnTransaction_ && !transaction.OwnsTransaction()};
    if (!options_.loanBeforeEntries && !EntryAccepted()) {
        vars_.RetryEntry = 1;
        return;  // the guard rolls back
    }
    const Found found = variant_ == SelectionVariant::Loans ? SearchLoans() : SearchFirstMatch();
    switch (found) {
    case Found::Check: Check(); break;
    case Found::Accepted: break;
    case Found::Retry: vars_.RetryEntry = 1; break;
    }
    // The loan found and checked first: a loan that is not there is the one
    // message, whatever else was typed.
    if (options_.loanBeforeEntries && found == Found::Check && vars_.RetryEntry == 0 && !EntryAccepted())
        vars_.RetryEntry = 1;
    if (vars_.RetryEntry == 0) transaction.Commit();
}
