#pragma once
// The suite-wide run lock: one period run (a day, a month end, a year end, a
// login's catch-up step) at a time over the whole database, whichever desk
// makes it. It starts a Write transaction of its own holding the lock until
// that transaction ends (PostgreSQL: a transaction-level advisory lock;
// SQLite: the immediate transaction is itself the lock). Whatever is read
// inside it is read after any other run has ended.
//
//   db::RunLock run(database, [] { /* tell the user another desk is running */ });
//   ... read what is left to run, run it ...
//   run.Commit();                 // the destructor rolls back otherwise
#include <functional>

namespace db {

class Database;

class RunLock {
public:
    // Throws when a transaction is already open on DATABASE. When another
    // desk holds the lock, ONWAIT is called once and the wait goes on as long
    // as a run may last (the statement timeout); one that runs out throws
    // DatabaseError of kind Busy.
    explicit RunLock(Database& database, const std::function<void()>& onWait = {});
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    void Commit();
    // Whether this lock had to wait for another run.
    bool Waited() const { return waited_; }

private:
    Database& database_;
    bool open_ = false;
    bool waited_ = false;
};

} // namespace db
