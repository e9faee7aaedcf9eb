#pragma once
// The program's one Application object: its title, help file and
// installation folder, its main window, the default error box and the guard
// every event handler runs through. Created by the program's start-up and
// handed to its forms; there is no global instance.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QPrinter;
class QWidget;

namespace forms {

// Where every form and dialog reads "today" from: the system's date, unless a
// day or a source of its own was set (tests). Asked at each use, so a form
// left open past midnight sees the new day.
class Clock {
public:
    QDate Today() const { return source_ ? source_() : QDate::currentDate(); }
    void Set(const QDate& day) { source_ = [day] { return day; }; }
    void Set(std::function<QDate()> source) { source_ = std::move(source); }
    // Back to the system's date.
    void Reset() { source_ = nullptr; }
    // This clock as a function, for the code below the forms that takes one
    // (the period runs); it reads the clock at each call.
    std::function<QDate()> Source() const { return [this] { return Today(); }; }

private:
    std::function<QDate()> source_;
};

class Application {
public:
    explicit Application(QString title = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    QString Title;
    QString HelpFile;            // full path of the program's help file
    QString InstallationFolder;  // where the program's files live
    forms::Clock Clock;          // "today" for every form

    QWidget* MainForm() const { return mainForm_; }
    void SetMainForm(QWidget* form) { mainForm_ = form; }

    // Ends the program once the current handler has returned. Before Run (or
    // in a test, where nothing runs the loop) it is only recorded.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Runs the message loop until Terminate; returns at once when the program
    // was told to end before it started.
    int Run();

    // The default error box: the message followed by a full stop, the title
    // as caption, the stop icon and an OK button.
    void ShowException(const std::exception& error);
    static QString ExceptionText(const std::exception& error);

    // Runs an event handler: an exception it raises is shown by the default
    // error box, and db::EAbort is swallowed silently. True when the handler
    // ended normally.
    bool HandleGuarded(const std::function<void()>& handler);

    // A message box under the application title.
    void ShowMessage(const QString& text);

    // The program's printer: what every print goes to and Printer Setup
    // adjusts; it starts as the system's default queue (none when the
    // machine has no default).
    QPrinter& Printer();

private:
    QWidget* mainForm_ = nullptr;
    bool terminated_ = false;
    bool running_ = false;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace forms
