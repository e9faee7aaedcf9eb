#pragma once
// The frame of every interface program, on shared/ProgramStart: the
// application's title, the program's data module connected as it loads
// (the shared TdmLOANS or a module of the program's own, no prompt), its one
// dialog, shown modally from its own create handler or shown as the main
// window, and every way out disconnecting dbLOANS, whose after-disconnect
// event ends the program; a program without a database ends the application
// directly.
//
//   int main(int argc, char** argv) {
//       return interfaces::InterfaceProgramStart(argc, argv, "Sorbec", "SORBEC.HLP", sorbec::CreateSorbec);
//   }
#include "interfaces/common/InterfaceClock.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "shared/ProgramStart.h"

#include <QString>
#include <functional>
#include <memory>

namespace db { class Database; }

namespace interfaces {

// The program's own creation order, given the program's clock.
using InterfaceOrder = std::function<std::unique_ptr<shared::ProgramParts>(forms::Application&, Clock&)>;

// ORDER as the frame's start-up runs it: the application's title set to
// TITLE and its clock reading CLOCK (which must outlive the application),
// then ORDER.
shared::CreationOrder Framed(const QString& title, Clock& clock, InterfaceOrder order);

// The whole program: ProgramStart with the framed order, over the system's clock.
// NEEDS: what the start checks first (a program without a database needs none).
int InterfaceProgramStart(int argc, char** argv, const QString& title, const QString& helpFileName,
                          InterfaceOrder order, shared::StartNeeds needs = {});

// A data module connected through the installation's alias "LOANS" as it is
// made; closing its dbLOANS ends APP. MODULE takes (settings, onTerminate).
template <class Module>
std::unique_ptr<Module> ConnectedModule(forms::Application& app)
{
    return std::make_unique<Module>(db::LoadAlias(QStringLiteral("LOANS"), app.InstallationFolder),
                                    [&app] { app.Terminate(); });
}

// What an interface program makes: its data module and its one dialog. The
// dialog goes before the module whose data it shows.
template <class Module, class Dialog>
struct InterfaceParts : shared::ProgramParts {
    std::unique_ptr<Module> dm;
    std::unique_ptr<Dialog> dialog;
    ~InterfaceParts() override { dialog.reset(); }
};

// The one dialog of an interface program.
class InterfaceDialog : public forms::Form {
    Q_OBJECT
public:
    // DATABASE: the program's dbLOANS, or null for a program without one.
    InterfaceDialog(forms::Application& app, db::Database* database, const QString& name, const QString& caption,
                    QWidget* parent = nullptr);

    // Runs the dialog's create handler through the application's guard; a
    // handler that shows the dialog modally is outside every other handler,
    // so the buttons' modal results close it.
    void Create(const std::function<void()>& formCreate);
    // Shown as the program's main window.
    void ShowAsMainWindow();

    // Every way out: disconnects the database, whose after-disconnect event
    // ends the program; without a database (or once disconnected) ends the
    // application directly.
    void EndProgram();

    // A stop: TEXT in a box with the error icon and an OK button, under the
    // application's title.
    void ShowError(const QString& text);
    // A note to the user, under the application's title.
    void ShowNote(const QString& text);

    // The program's dbLOANS, or null.
    db::Database* Database() const { return database_; }

private:
    db::Database* database_;
};

} // namespace interfaces
