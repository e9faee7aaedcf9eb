// What happens before a row is posted: the code checks of the tables that name
// codes (a bad code is reported and replaced, the post goes on), the investor
// activity check (a bad code discards the change), the numbering of schedule
// phases, the dates derived from terms, and the lines of a note written or
// deleted with it.
#include "platform/db/SqlText.h"
#include "server/NoteText.h"
#include "shared/LoanData.h"

#include "platform/text/Strings.h"

namespace {

struct CodeCheck {
    const char* column;
    // The code table and its column; nullptr for the Y/N check.
    const char* codeTable;
    const char* codeColumn;
    bool blankAllowed;
    const char* message;
    // nullptr: blanks of the column's width.
    const char* replacement;
};

// In the order they are made.
const CodeCheck kLoanTypeChecks[] = {
    {"AMORTIZATIONCODE", "AMORTIZE", "AMORTIZATIONCODE", false, "Invalid Amortization Code", "R"},
    {"PAYMENTFREQUENCYCODE", "FREQUENCY", "PAYMENTFREQUENCYCODE", false,
     "Invalid Payment Frequency Code", "M"},
    {"RATETYPECODE", "RATETYPE", "RATETYPECODE", false, "Invalid Rate Type Code", "V"},
};

const CodeCheck kTransactionChecks[] = {
    {"PRINCIPALDEBITACCOUNT", "ACCOUNTS", "ACCOUNTCODE", true,
     "Invalid Principal Debit Account Code", nullptr},
    {"PRINCIPALCREDITACCOUNT", "ACCOUNTS", "ACCOUNTCODE", true,
     "Invalid Principal Credit Account Code", nullptr},
    {"INTERESTDEBITACCOUNT", "ACCOUNTS", "ACCOUNTCODE", true,
     "Invalid Interest Debit Account Code", nullptr},
    {"INTERESTCREDITACCOUNT", "ACCOUNTS", "ACCOUNTCODE", true,
     "Invalid Interest Credit Account Code", nullptr},
};

const CodeCheck kRateChecks[] = {
    {"CHANGEFREQUENCYCODE", "FREQUENCY", "PAYMENTFREQUENCYCODE", false,
     "Invalid Change Frequency Code", "Q"},
    {"APPLYSTATUS", nullptr, nullptr, false, "Invalid Apply Status Code", "N"},
};

void Invalid(TdmLOANS& dm, const QString& text)
{
    if (dm.ShowMessage) dm.ShowMessage(text, "Invalid");
}

bool CodeExists(db::Database& database, const QString& table, const QString& column,
                const QVariant& value)
{
    if (value.isNull()) return false;
    // Table and column are this module's constants, never outside input.
    db::Query query(database);
    query.SetSQL("SELECT COUNT(*) AS N FROM " + db::SqlName(table) + " WHERE " + db::SqlName(column) + " = :CODE");
    query.ParamByName("CODE").SetValue(value);
    query.Open();
    const bool found = query.FieldByName("N").AsInteger() > 0;
    query.Close();
    return found;
}

// A code is valid when its table has a row with exactly that code.
bool CodeValid(TdmLOANS& dm, const CodeCheck& check, const db::Field& field)
{
    QString code = field.AsString();  // null reads as ""
    if (check.blankAllowed && text::IsBlank(code)) return true;
    if (field.IsNull()) return false;
    if (!check.codeTable) return code == "Y" || code == "N";
    // A fixed-width column reads padded; its stored code has no trailing blanks.
    if (field.DataType() == db::FieldType::FixedChar) code = text::TrimRight(code);
    return CodeExists(dm.dbLOANS, check.codeTable, check.codeColumn, code);
}

// Makes the checks in order: each failure is reported under "Invalid" and its
// column replaced by the check's value, and the next check goes on; the post
// then completes with the values as they stand.
template <std::size_t N>
void RunCodeChecks(TdmLOANS& dm, db::DataSet& ds, const CodeCheck (&checks)[N])
{
    for (const CodeCheck& check : checks) {
        db::Field& field = ds.FieldByName(check.column);
        if (CodeValid(dm, check, field)) continue;
        Invalid(dm, check.message);
        field.SetValue(check.replacement ? QString(check.replacement)
                                         : QString(field.Size(), QLatin1Char(' ')));
    }
}

} // namespace

void TdmLOANS::taLOANTYPEBeforePost(db::DataSet& DataSet)
{
    RunCodeChecks(*this, DataSet, kLoanTypeChecks);
}

void TdmLOANS::taTRANSACTIONSBeforePost(db::DataSet& DataSet)
{
    RunCodeChecks(*this, DataSet, kTransactionChecks);
}

void TdmLOANS::taRATESBeforePost(db::DataSet& DataSet)
{
    RunCodeChecks(*this, DataSet, kRateChecks);
}

void TdmLOANS::taINVESTORACTIVITYBeforePost(db::DataSet& DataSet)
{
    static const CodeCheck activity{"ACTIVITYCODE", "ACTIVITY", "ACTIVITYCODE", false,
                                    "Invalid Activity Code", nullptr};
    if (CodeValid(*this, activity, DataSet.FieldByName(activity.column))) return;
    Invalid(*this, activity.message);
    // Nothing is written: the table goes back to the row it was on.
    DataSet.Cancel();
    DataSet.Abort();
}

void TdmLOANS::taSCHEDULEBeforePost(db::DataSet& DataSet)
{
    const QDate begin = DataSet.FieldByName("BEGINDATE").AsDateTime();
    db::Field& end = DataSet.FieldByName("ENDDATE");
    // An empty end date counts as earlier than any begin date.
    if (end.IsNull() || end.AsDateTime() < begin) {
        Invalid(*this, "Invalid Schedule End Date");
        end.SetAsDateTime(begin.addDays(1));
    }
    if (DataSet.State() == db::DataSetState::Insert) {
        // A fresh reading: the query's last result belongs to another loan.
        dbPHASENUMBER.Close();
        dbPHASENUMBER.ParamByName("LOAN").SetValue(DataSet.FieldByName("LOAN").Value());
        dbPHASENUMBER.Open();
        const db::Field& highest = dbPHASENUMBER.FieldByName("PHASE");
        const int phase = highest.IsNull() ? 1 : highest.AsInteger() + 1;
        dbPHASENUMBER.Close();
        DataSet.FieldByName("PHASE").SetAsInteger(phase);
    }
}

namespace {

// COLUMN := AddTerm(TERM, DATE); an empty term counts as 0 months, an empty
// date as 12/30/1899.
void DeriveDate(db::DataSet& ds, const char* column, const char* term,
                const char* date)
{
    ds.FieldByName(column).SetAsDateTime(
        TdmLOANS::AddTerm(ds.FieldByName(term).AsInteger(), ds.FieldByName(date).AsDateTime()));
}

} // namespace

void TdmLOANS::taLOANSBeforePost(db::DataSet& DataSet)
{
    DeriveDate(DataSet, "MATURITYDATE", "MATURITYTERM", "NOTEDATE");
    DeriveDate(DataSet, "POLICYENDDATE", "POLICYTERM", "POLICYDATE");
    DeriveDate(DataSet, "PREPAYDATE", "PREPAYTERM", "NOTEDATE");
}

void TdmLOANS::taPROPERTYBeforePost(db::DataSet& DataSet)
{
    DeriveDate(DataSet, "INSURANCEEXPIRE", "INSURANCETERM", "INSURANCEDATE");
}

// A note's row written or deleted through taCOMMENTS (the notes browser)
// takes its numbered lines in COMMENTSDETAIL with it, through the routine
// the stored procedure COMMENT uses, so the notes reports print what the
// note holds. The write begins first: a wait for another desk that runs out
// leaves nothing written and the row still in editing.
void TdmLOANS::taCOMMENTSBeforePost(db::DataSet& DataSet)
{
    dbLOANS.BeginWrite();
    QStringList slices;
    for (int i = 1; i <= server::kNoteSlices; ++i)
        slices << DataSet.FieldByName(QStringLiteral("COMMENT%1").arg(i, 2, 10, QLatin1Char('0'))).AsString();
    server::WriteNoteLines(dbLOANS, DataSet.FieldByName("LOAN").Value(),
                           DataSet.FieldByName("COMMENTDATE").Value(), slices);
}

void TdmLOANS::taCOMMENTSBeforeDelete(db::DataSet& DataSet)
{
    dbLOANS.BeginWrite();
    server::WriteNoteLines(dbLOANS, DataSet.FieldByName("LOAN").Value(),
                           DataSet.FieldByName("COMMENTDATE").Value());
}
