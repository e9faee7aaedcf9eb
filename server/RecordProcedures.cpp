#include "server/RecordProcedures.h"

#include "server/LoanSchema.h"
#include "server/NoteText.h"
#include "server/Passwords.h"
#include "server/ProcedureSignatures.h"
#include "server/RowInsert.h"
#include "server/engine/LoanStart.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Values.h"

#include <QDate>

namespace server {
namespace {

// The table each record procedure adds to.
struct RecordTarget {
    const char* procedure;
    const char* table;
};

const RecordTarget kTargets[] = {
    {"LSETUP", "LOANS"},         {"LCOBOROW", "COBORROWERS"},      {"LPROPERT", "PROPERTY"},
    {"LSCHEDUL", "SCHEDULE"},    {"ILOANS", "INVESTORLOANS"},      {"IACT", "INVESTORACTIVITY"},
    {"IBAL", "INVESTORBALANCES"}, {"LOG", "PROCESSINGLOG"},        {"ACCNTADD", "ACCOUNTS"},
    {"APPRSADD", "APPRAISERS"},  {"BRANHADD", "BRANCHS"},          {"BROKRADD", "BROKERS"},
    {"COMPYADD", "COMPANYS"},    {"COUNTADD", "COUNTYS"},          {"EMPLOADD", "EMPLOYEES"},
    {"INVESADD", "INVESTORS"},   {"LREPSADD", "LOANREPS"},         {"LTYPEADD", "LOANTYPE"},
    {"RATESADD", "RATES"},       {"TRANSADD", "TRANSACTIONS"},
};

const db::TableDef& CatalogTable(const QString& name)
{
    const db::TableDef* table = LoanCatalog().Table(name);
    if (!table) throw db::DatabaseError(QStringLiteral("Table %1 is not in the catalog").arg(name));
    return *table;
}

// The received arguments in the procedure's parameter order. Arguments are
// matched by name, so a component that declares fewer parameters leaves the
// rest null, as an unset parameter is.
struct Row {
    QStringList columns;
    QVariantList values;

    void Set(const QString& column, const QVariant& value)
    {
        const int i = columns.indexOf(column);
        if (i >= 0) {
            values[i] = value;
        } else {
            columns << column;
            values << value;
        }
    }
    QVariant Get(const QString& column) const
    {
        const int i = columns.indexOf(column);
        return i >= 0 ? values[i] : QVariant();
    }
};

Row Received(const QString& procedure, const db::ProcArgs& args)
{
    Row row;
    for (const auto& p : ProcedureSignature(procedure)) {
        row.columns << p.name;
        row.values << (args.Has(p.name) ? db::NormalizeValue(p.type, args.Value(p.name)) : QVariant());
    }
    return row;
}

// A new loan starts owing its note amount at its note rate, with every
// running figure at zero, so that the processing runs never add to a null.
void AddStartingBalances(Row& row)
{
    for (const engine::StartingFigure& figure : engine::StartingFigures()) {
        const QString name = QString::fromLatin1(figure.column);
        if (figure.from) {
            row.Set(name, row.Get(QString::fromLatin1(figure.from)));
            continue;
        }
        const db::ColumnDef* def = CatalogTable(QStringLiteral("LOANS")).Column(name);
        row.Set(name, def->type == db::FieldType::Integer ? QVariant(0) : QVariant(0.0));
    }
}

// The journal records the new loan as its "00" row: the note amount as
// principal, dated the note date and entered today. Its amount is already in
// the starting balance, so the daily run only documents it.
void AddNewLoanRow(db::Database& database, const Row& loan)
{
    InsertRow(database, CatalogTable(QStringLiteral("DAILY")),
              {QStringLiteral("LOAN"), QStringLiteral("TRANSACTIONDATE"), QStringLiteral("TRANSACTIONCODE"),
               QStringLiteral("TRANSACTIONNUMBER"), QStringLiteral("EMPLOYEEID"), QStringLiteral("MONEYTYPECODE"),
               QStringLiteral("TOTALAMOUNT$"), QStringLiteral("PRINCIPAL$"), QStringLiteral("INTEREST$"),
               QStringLiteral("LATECHARGE$"), QStringLiteral("ENTRYDATE")},
              {loan.Get(QStringLiteral("LOAN")), loan.Get(QStringLiteral("NOTEDATE")), QStringLiteral("00"), 1,
               loan.Get(QStringLiteral("EMPLOYEEID")), QStringLiteral("J"), loan.Get(QStringLiteral("NOTEAMOUNT$")),
               loan.Get(QStringLiteral("NOTEAMOUNT$")), 0.0, 0.0, QDate::currentDate()});
}

void AddRecord(const QString& procedure, const QString& table, db::Database& database, const db::ProcArgs& args)
{
    Row row = Received(procedure, args);
    if (procedure == QLatin1String("LSETUP")) AddStartingBalances(row);
    if (procedure == QLatin1String("EMPLOADD")) {
        // Only the salted hash is stored. An empty password (the add form
        // refuses one) stays empty: that employee cannot log in until the
        // edit form gives them a password.
        const QString typed = row.Get(QStringLiteral("EMPLOYEEPASSWORD")).toString();
        row.Set(QStringLiteral("EMPLOYEEPASSWORD"), typed.isEmpty() ? QString() : HashPassword(typed));
    }
    try {
        InsertRow(database, CatalogTable(table), row.columns, row.values);
    } catch (const db::DatabaseError& error) {
        // The key of SCHEDULE refuses a phase the loan has: say which. The
        // call's own savepoint (StoredProc::ExecProc) undoes the refused
        // phase alone, so the schedule form's transaction goes on for the
        // user's correction.
        if (procedure != QLatin1String("LSCHEDUL") || error.Kind() != db::DatabaseErrorKind::DuplicateKey) throw;
        throw db::DatabaseError(db::DatabaseErrorKind::DuplicateKey,
                                QStringLiteral("Loan %1 already has payment schedule phase %2")
                                    .arg(row.Get(QStringLiteral("LOAN")).toString(),
                                         row.Get(QStringLiteral("PHASE")).toString()));
    }
    if (procedure == QLatin1String("LSETUP")) AddNewLoanRow(database, row);
}

// COMMENT stores the note of (LOAN, COMMENTDATE), replacing the one of that
// day if there is one, and rewrites the note's numbered lines in
// COMMENTSDETAIL (WriteNoteLines).
void StoreComment(db::Database& database, const db::ProcArgs& args)
{
    const Row row = Received(QStringLiteral("COMMENT"), args);
    const db::TableDef& comments = CatalogTable(QStringLiteral("COMMENTS"));
    const QVariant loan = StorageValue(database, *comments.Column(QStringLiteral("LOAN")), row.Get(QStringLiteral("LOAN")));
    const QVariant date = StorageValue(database, *comments.Column(QStringLiteral("COMMENTDATE")),
                                       row.Get(QStringLiteral("COMMENTDATE")));
    if (db::IsNullValue(loan) || db::IsNullValue(date))
        throw db::DatabaseError(QStringLiteral("COMMENT needs a LOAN and a COMMENTDATE"));

    database.ExecSQL(QStringLiteral("DELETE FROM COMMENTS WHERE LOAN = ? AND COMMENTDATE = ?"), {loan, date});
    InsertRow(database, comments, row.columns, row.values);

    QStringList slices;
    for (int i = 1; i <= kNoteSlices; ++i)
        slices << row.Get(QStringLiteral("COMMENT%1").arg(i, 2, 10, QLatin1Char('0'))).toString();
    WriteNoteLines(database, row.Get(QStringLiteral("LOAN")), row.Get(QStringLiteral("COMMENTDATE")), slices);
}

} // namespace

void RegisterRecordProcedures(db::ProcedureRegistry& registry)
{
    for (const auto& target : kTargets) {
        const QString procedure = QString::fromLatin1(target.procedure);
        const QString table = QString::fromLatin1(target.table);
        registry.Register(procedure, [procedure, table](db::Database& database, const db::ProcArgs& args) {
            AddRecord(procedure, table, database, args);
        });
    }
    registry.Register(QStringLiteral("COMMENT"), StoreComment);
}

} // namespace server
