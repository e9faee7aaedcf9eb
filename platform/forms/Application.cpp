/*
 * Runs the message loop and stands between event handlers and the user: HandleGuarded runs a
 * handler and passes what it raises to ShowException, which words it with ExceptionText and shows
 * it over the main window. Terminate and Run share two flags, so a request to end made before the
 * loop starts keeps it from starting.
 */
#include "platform/forms/Application.h"

#include "platform/db/DatabaseError.h"
#include "platform/forms/MessageBox.h"
#include "platform/printing/PrinterSetup.h"
#include "platform/text/Exception.h"

#include <QApplication>
#include <QPrinter>

namespace forms {

Application::Application(QString title) : Title(std::move(title)) {}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the full
// type to delete it.
Application::~Application() = default;

void Application::Terminate()
{
    terminated_ = true;
    // Queued, so the handler that asked finishes first; quitting ends modal
    // loops too, as the class library's terminate did.
    if (running_ && qApp) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

int Application::Run()
{
    if (terminated_ || !qApp) return 0;
    running_ = true;
    const int code = QApplication::exec();
    running_ = false;
    return code;
}

QString Application::ExceptionText(const std::exception& error)
{
    QString message;
    if (const auto* own = dynamic_cast<const text::Exception*>(&error))
        message = own->Message();
    else
        message = QString::fromUtf8(error.what());
    // The class library added the full stop only when the message lacked one.
    if (!message.isEmpty() && !message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
    return message;
}

void Application::ShowException(const std::exception& error)
{
    ShowMessageBox(mainForm_, ExceptionText(error), Title, Buttons::Ok, Icon::Stop);
}

bool Application::HandleGuarded(const std::function<void()>& handler)
{
    // An empty handler counts as one that ended normally.
    if (!handler) return true;
    try {
        handler();
        return true;
    } catch (const db::EAbort&) {
        // No box, but the caller still learns that the handler was cut short.
        return false;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}

void Application::ShowMessage(const QString& text)
{
    ShowMessageBox(mainForm_, text, Title, Buttons::Ok, Icon::None);
}

QPrinter& Application::Printer()
{
    if (!printer_) printer_ = printing::NewProgramPrinter();
    return *printer_;
}

} // namespace forms
