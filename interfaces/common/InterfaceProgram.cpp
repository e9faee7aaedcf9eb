/*
 * Starts an interface program and gives its dialog the ways to be shown, to report and to end. The
 * framed order sets the title and the clock before the program's own order runs, so whatever that
 * order creates already finds both in place.
 */
#include "interfaces/common/InterfaceProgram.h"

#include "platform/db/Database.h"
#include "platform/forms/MessageBox.h"

namespace interfaces {

shared::CreationOrder Framed(const QString& title, Clock& clock, InterfaceOrder order)
{
    // The title is copied into the function, but the clock is held by reference and must still
    // exist when the application asks for the day.
    return [title, &clock, order = std::move(order)](forms::Application& app) {
        app.Title = title;
        clock.Drive(app.Clock);
        return order(app, clock);
    };
}

int InterfaceProgramStart(int argc, char** argv, const QString& title, const QString& helpFileName,
                          InterfaceOrder order, shared::StartNeeds needs)
{
    // Declared before the application, which reads it until it goes.
    Clock clock;
    return shared::ProgramStart(argc, argv, helpFileName, Framed(title, clock, std::move(order)), {}, needs);
}

InterfaceDialog::InterfaceDialog(forms::Application& app, db::Database* database, const QString& name,
                                 const QString& caption, QWidget* parent)
    : forms::Form(app, parent, name), database_(database)
{
    SetCaption(caption);
}

void InterfaceDialog::Create(const std::function<void()>& formCreate)
{
    // Stays outside the guard; only the handler passed in runs under it.
    DoCreate();
    App().HandleGuarded(formCreate);
}

void InterfaceDialog::ShowAsMainWindow()
{
    App().SetMainForm(this);
    Show();
}

void InterfaceDialog::EndProgram()
{
    // Ending goes through the disconnect while the database is connected. A repeated call, such as
    // a close after a cancel, finds it disconnected and terminates directly.
    if (database_ && database_->Connected()) {
        database_->Close();  // rolls back what is open; its after-disconnect event ends the program
        return;
    }
    App().Terminate();
}

void InterfaceDialog::ShowError(const QString& text)
{
    forms::ShowMessageBox(this, text, App().Title, forms::Buttons::Ok, forms::Icon::Stop);
}

void InterfaceDialog::ShowNote(const QString& text)
{
    forms::ShowMessageBox(this, text, App().Title, forms::Buttons::Ok, forms::Icon::Information);
}

} // namespace interfaces
