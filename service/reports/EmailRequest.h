#pragma once
// The e-mail hand-off: the request file "EMAIL.TXT" in the installation
// folder and the start of the e-mail program Nortavel, which renders each
// requested letter or statement, mails it and deletes the file. One line
// builder and two writers serve every program that mails (service's seven
// hand-off forms, Brevanta's statements and payoff worksheets).
//
//   email::HandOff handOff(app, launcher, wait, parent, caption);
//   handOff.Single(loan, '6', email::RequestFields::Dates(today, today));
//   handOff.Batch(loans, '3', email::RequestFields::Dates(begin, end));
#include "platform/text/Exception.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <chrono>

class QWidget;
namespace forms { class Application; }
namespace shell { class Launcher; }

namespace email {

inline constexpr const char* kRequestFileName = "EMAIL.TXT";
inline constexpr const char* kProgram = "Nortavel.exe";
// A batch hands over at most this many requests.
inline constexpr int kBatchLimit = 100;
// How often a batch tests whether the e-mail program took the request.
inline constexpr std::chrono::milliseconds kTestInterval{10000};

// The file could not be created, written, closed or deleted.
class EInOutError : public text::Exception {
public:
    using text::Exception::Exception;
};

// The fields after the loan number and the type digit: two dates as
// "mm/dd/yyyy", or, for the rate letter, the rate index and a date.
struct RequestFields {
    QString fieldA;  // columns 12-21
    QDate dateB;     // columns 22-31
    static RequestFields Dates(const QDate& a, const QDate& b);
    static RequestFields RateIndex(const QString& code, const QDate& date);
};

// One request line of 31 characters, without its CR LF: the loan padded or
// cut to 10, the type digit, then the two fields of 10 each. Dates go
// through the platform's "mm/dd/yyyy", whatever the workstation's locale.
QString RequestLine(const QString& loan, QChar type, const RequestFields& fields);

QString RequestFilePath(const QString& installationFolder);
// Creates or overwrites the file with LINE and CR LF. EInOutError names the
// file and what failed.
void WriteRequestFile(const QString& installationFolder, const QString& line);
// Deletes a file left over; EInOutError when it stays.
void DeleteRequestFile(const QString& installationFolder);

// The installation's bound on the wait for one request: loans.ini
// [Email] waitminutes, default 10.
std::chrono::milliseconds WaitBound(const QString& installationFolder);

// Where a batch waits between its tests of the file: the real one is a
// modal box with "Cancel" that keeps the windows painted; tests set their own.
class RequestWait {
public:
    virtual ~RequestWait() = default;
    // Waits INTERVAL (or less in tests); false when the user cancelled.
    // REQUEST and OF say which request is pending, for the box's text.
    virtual bool Pause(std::chrono::milliseconds interval, int request, int of) = 0;
};

class WaitBox : public RequestWait {
public:
    WaitBox(forms::Application& app, QWidget* parent = nullptr) : app_(app), parent_(parent) {}
    bool Pause(std::chrono::milliseconds interval, int request, int of) override;

private:
    forms::Application& app_;
    QWidget* parent_;
};

// Writes requests and starts the e-mail program, with the installation
// folder as its working folder and no arguments. Failures are told in a
// message box under CAPTION; file errors are thrown as EInOutError.
class HandOff {
public:
    HandOff(forms::Application& app, shell::Launcher& launcher, RequestWait& wait, QWidget* parent,
            QString caption);

    // Deletes a leftover file, writes the one line, starts the program and
    // returns without waiting. False when the program did not start.
    bool Single(const QString& loan, QChar type, const RequestFields& fields);

    // Writes one request per loan, each only after the e-mail program has
    // deleted the file of the one before. Stops at a failed start, a cancel
    // or the wait bound, leaving the pending file in place, and says how
    // many of the requests were handed over. Returns that number. The
    // caller deletes a leftover file before it reads its selection.
    int Batch(const QStringList& loans, QChar type, const RequestFields& fields);

private:
    // Starts the e-mail program; empty, else why it did not start (naming it).
    QString Start();

    forms::Application& app_;
    shell::Launcher& launcher_;
    RequestWait& wait_;
    QWidget* parent_;
    QString caption_;
    QString folder_;
};

} // namespace email
