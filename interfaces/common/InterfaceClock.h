#pragma once
// Today and now of an interface program, from one clock: the system's time
// unless a test sets a moment. The application's clock (what the forms read
// as today) is made to read this one, so a file's dates, its time and the
// dialogs' preset dates never disagree.
#include <QDate>
#include <QDateTime>
#include <functional>

namespace forms { class Clock; }

namespace interfaces {

class Clock {
public:
    QDateTime Now() const { return fixed_.isValid() ? fixed_ : QDateTime::currentDateTime(); }
    QDate Today() const { return Now().date(); }
    // A fixed moment (tests); Reset goes back to the system's time.
    void Set(const QDateTime& moment) { fixed_ = moment; }
    void Reset() { fixed_ = {}; }
    // Makes FORMSCLOCK read its day from this clock; this clock must outlive it.
    void Drive(forms::Clock& formsClock) const;

private:
    QDateTime fixed_;
};

} // namespace interfaces
