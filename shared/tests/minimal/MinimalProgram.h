#pragma once
// The smallest program the frame carries, with nothing of service: its own
// creation order (data module, login window, main window), its own menu of
// two commands, one of them for security level 4 only, and a command that
// finds a loan through a selection dialog. The build proves that a program
// needs only its menu table, its handlers and its forms.
#include "platform/forms/Form.h"
#include "platform/forms/MainWindow.h"
#include "shared/CommandMenu.h"
#include "shared/CommandShapes.h"
#include "shared/MainVariables.h"
#include "shared/ProgramStart.h"

#include <memory>
#include <span>

class TdmLOANS;
class TfmLogin;
namespace forms { class Button; class Label; }

namespace minimal {

// The loan found: its number and borrower, and OK.
class TfmLOOKUP : public forms::Form {
    Q_OBJECT
public:
    TfmLOOKUP(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
    forms::Label* laLoan = nullptr;
    forms::Label* laBorrower = nullptr;
    forms::Button* OKBtn = nullptr;
    void FormCreate();

private:
    TdmLOANS& dm_;
    MainVariables& vars_;
};

class TfmMINIMAL : public forms::MainWindow {
    Q_OBJECT
public:
    TfmMINIMAL(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    bool RunCommand(const QString& name) { return commands_.RunCommand(name); }

    // Lookup: the balances selection dialog (and a picker when several loans
    // match), then the loan found.
    void Lookup1Click();
    // Level 4 only.
    void Tables1Click();
    int tablesRuns = 0;

private:
    TdmLOANS& dm_;
    MainVariables& vars_;
    shared::CommandShapes shapes_;
    shared::CommandMenu commands_;
};

// The program's menu table.
std::span<const shared::MenuEntry> MenuTree();

// What the program makes, in its order.
struct MinimalParts : shared::ProgramParts {
    ~MinimalParts() override;
    std::unique_ptr<TdmLOANS> dm;
    MainVariables vars;
    std::unique_ptr<TfmLogin> login;
    std::unique_ptr<TfmMINIMAL> window;
};

// The creation order the frame's start-up runs.
std::unique_ptr<shared::ProgramParts> CreateMinimal(forms::Application& app);

} // namespace minimal
