#pragma once
// What a run leaves written, written again by plain statements: a floor that
// no way of working out the run's figures can go under, since any way must
// at least write the same rows. Before() copies every table; Measure(),
// after the run has committed, finds the rows the run inserted, updated and
// deleted (each table against its copy), puts the tables back as they were
// (not timed, triggers off: what they wrote is among the rows found) and
// then writes those rows again in one timed transaction, per table a DELETE,
// an UPDATE of only the columns that changed and an INSERT, from tables
// prepared beforehand. The tables end as the run left them; Measure checks
// that, and that they were back as before in between, and throws otherwise.
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;
}

namespace bench {

struct TableWrites {
    QString table;
    int inserted = 0, updated = 0, deleted = 0;
    int columnsUpdated = 0;  // of the updated rows
    double seconds = 0;  // its three statements
};

struct RunWritesResult {
    std::vector<TableWrites> tables;  // those the run changed, in the order written
    double seconds = 0;               // every table's statements and the commit
    double commitSeconds = 0;
    int Rows() const;
};

class RunWrites {
public:
    explicit RunWrites(db::Database& database);

    // Copies every table as it stands (committed; opens its own transaction).
    void Before();
    // After the run has committed: its rows written again, timed.
    RunWritesResult Measure();

private:
    struct Table {
        QString name;
        QStringList key;      // primary key; empty: a row is known by all its columns
        QStringList columns;  // all of them
        QStringList changed;  // the columns updated rows changed
        int rowsAfter = 0;
        TableWrites writes;
    };

    QStringList List(const QString& sql, const QString& name = {}) const;
    QString Match(const Table& t, const QString& a, const QString& b) const;
    void Write(const Table& t, const QString& removed, const QString& updated, const QString& added) const;
    bool Found(Table& t);
    void Analyze(const QStringList& tables) const;
    void TriggersOff(const std::vector<Table>& tables);
    void TriggersOn(const std::vector<Table>& tables);
    int Count(const QString& select) const;
    int RowsIn(const QString& table) const;
    void Drop(const Table& t, const QStringList& prefixes) const;

    db::Database& database_;
    QStringList tables_;
    QStringList savedTriggers_;  // SQLite: the triggers dropped meanwhile, as created
};

} // namespace bench
