#pragma once
// The start of every program of the suite, in its fixed order: the Qt
// application, the application's title (the installation's product name) and
// help file, the installation's database checked (no program creates one:
// loansdb init does), the alias's warnings shown, the shipped help book and
// reports brought into the installation; then the program's own creation
// order, then the message loop. What fails before the loop is shown in a
// message box and ends the program with 1.
#include <QString>
#include <functional>
#include <memory>

class TdmLOANS;
namespace forms { class Application; }

namespace shared {

// The product's name: [Product] name in the installation's loans.ini,
// "Loan Servicing" when unset.
QString ProductName(const QString& installationFolder);

// The maker's name that Ornavel and Lumetra put before their own title:
// [Product] maker in the installation's loans.ini, empty when unset.
QString MakerName(const QString& installationFolder);

// MAKER, a blank, then TITLE; TITLE alone when there is no maker's name.
QString MakerTitle(const QString& maker, const QString& title);

// Throws text::Exception naming the file or setting when FOLDER has no
// loans.ini, or its database is missing or holds no loan database.
void RequireLoanDatabase(const QString& folder);

// Brings the help book shipped beside the programs (LOANS_BIN, default the
// executable's folder) into the installation folder, beside APP's help file,
// when it is missing there or out of date. Returns the error, empty when the
// book is in place or none is shipped.
QString InstallShippedHelpBook(const forms::Application& app);

// What a program creates before its message loop (data module, windows);
// destroyed after the loop, while the application still exists.
class ProgramParts {
public:
    virtual ~ProgramParts() = default;
};

// The program's own creation order: service makes its data module, then its
// login window with the catch-up, then its main window. Throwing ends the
// program with 1 after the error is shown.
using CreationOrder = std::function<std::unique_ptr<ProgramParts>(forms::Application&)>;

// The data module of a program's creation order, connected to the database
// of APP's installation folder: closing its connection ends the program, and
// its messages show in a message box. Throws the connection's error.
std::unique_ptr<TdmLOANS> OpenLoanData(forms::Application& app);

// A program's own settings of the application, applied once the title,
// help file and folder have their defaults (a title or help folder of its own).
using ProgramSettings = std::function<void(forms::Application&)>;

// What the start checks and brings in before the creation order: a program
// without a database (a placeholder) needs no loans.ini; one that edits the
// report project (the designer) takes the project as it finds it.
struct StartNeeds {
    bool loanDatabase = true;   // loans.ini and its loan database checked, its warnings shown
    bool shippedProject = true; // the shipped report project installed
};

// Everything of the start but the Qt application and the loop, for the
// installation in FOLDER: APP's title, help file HELPFILENAME and folder set,
// SETTINGS applied, the checks, the installs, then CREATE. Null once the
// error is shown.
std::unique_ptr<ProgramParts> StartProgram(forms::Application& app, const QString& folder,
                                           const QString& helpFileName, const CreationOrder& create,
                                           const ProgramSettings& settings = {}, StartNeeds needs = {});

// HELPFILENAME: the program's help file in the installation folder
// ("SERVICE.HLP").
int ProgramStart(int argc, char** argv, const QString& helpFileName, const CreationOrder& create,
                 const ProgramSettings& settings = {}, StartNeeds needs = {});

} // namespace shared
