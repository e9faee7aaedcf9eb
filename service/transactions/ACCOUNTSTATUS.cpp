/*
 * Builds the posting form that changes a loan's status and journals the change. BuildEntries binds
 * the boxes, EntriesStarted loads the loan's present status into them, and ReadRows takes the
 * choice into chosen_ and makes the row. The AlongWith hook then writes chosen_ to the loan, so
 * ReadRows has to run before it.
 */
#include "service/transactions/ACCOUNTSTATUS.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "shared/LoanData.h"

const PostingMember& TfmACCOUNTSTATUS::Member() {
    static const PostingMember member{
        .name = QStringLiteral("fmACCOUNTSTATUS"),
        .caption = QStringLiteral("Account Status Change"),
        .transactionCode = QStringLiteral("26"),
        .codeText = QStringLiteral("Account Status Change"),
        .moneyTypeCode = QStringLiteral("J"),
        .moneyTypeText = QStringLiteral("Journal Entry"),
        .boxes = {{.kind = entry::EntryKind::Code, .label = QStringLiteral("Account Status"),
                   .addBoxes = {QStringLiteral("deAccountStatusCode")},
                   .addList = QStringLiteral("dcAccountStatusDescription"), .codeTable = QStringLiteral("ACCOUNTSTATUS"),
                   .codeColumn = QStringLiteral("ACCOUNTSTATUSCODE"),
                   .descriptionColumn = QStringLiteral("ACCOUNTSTATUSDESCRIPTION")},
                  posting::ReferenceBox()},
        .labels = {.entryDate = QStringLiteral("EntryDate")}};
    return member;
}

TfmACCOUNTSTATUS::TfmACCOUNTSTATUS(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent), quAccountStatusCode(dm.dbLOANS), quUpdateAccountStatus(dm.dbLOANS) {
    quAccountStatusCode.SetSQL(QStringLiteral("Select AccountStatusCode From Loans where Loan = :Loan"));
    quUpdateAccountStatus.SetSQL(
        QStringLiteral("update loans set accountstatuscode = :accountstatuscode where loan = :loan"));
    // The new status is written in the posting's own transaction.
    posting_.AlongWith = [this] {
        // The parameters go by position in the SQL: 0 is the status, 1 the loan.
        quUpdateAccountStatus.Params(0).SetAsString(chosen_);
        quUpdateAccountStatus.Params(1).SetAsString(vars_.SelectedLoan);
        quUpdateAccountStatus.ExecSQL();
    };
}

void TfmACCOUNTSTATUS::BuildEntries() {
    // The lookup table is opened before the base class builds the picker that draws on it.
    if (!dm_.taACCOUNTSTATUS.Active()) dm_.taACCOUNTSTATUS.Open();
    TfmPostingForm::BuildEntries();
    // The boxes are looked up by the names given in Member(), and exist only once the base has
    // built them.
    deAccountStatusCode = EntryBox(QStringLiteral("deAccountStatusCode"));
    dcAccountStatusDescription = ComboBox(QStringLiteral("dcAccountStatusDescription"));
    deReference->SetReadOnly(true);
}

void TfmACCOUNTSTATUS::EntriesStarted() {
    // Closed first, so that the query runs again for the loan now selected.
    quAccountStatusCode.Close();
    quAccountStatusCode.Params(0).SetAsString(vars_.SelectedLoan);
    quAccountStatusCode.Open();
    // A loan that is not found gives an empty code instead of a read past the end.
    const QString code = quAccountStatusCode.Eof() ? QString() : quAccountStatusCode.FieldByName("ACCOUNTSTATUSCODE").AsString();
    quAccountStatusCode.Close();
    // The code is set before the reference, because Described() reads the text the list shows for
    // it.
    deAccountStatusCode->SetText(code);
    deReference->SetText(Described());
}

QString TfmACCOUNTSTATUS::Described() const {
    // The description column is held padded to its width.
    return dcAccountStatusDescription->Text().trimmed().left(20);
}

std::vector<JournalRow> TfmACCOUNTSTATUS::ReadRows() {
    chosen_ = deAccountStatusCode->Text();
    JournalRow row = Row(dlTransactionCode->Caption(), dlMoneyTypeCode->Caption(), JournalAmounts{}, Today());
    // The status chosen, not the one the reference box shows.
    row.reference = Described();
    return {row};
}
