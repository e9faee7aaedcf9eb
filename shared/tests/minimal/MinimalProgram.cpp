/*
 * Builds a small main window whose menu can look up a loan and show its number and the borrower's
 * last name, using the shared login, menu and loan-picking code. CreateMinimal opens the loan data
 * first, since every form takes a reference to it, then shows the login and keeps the main window
 * hidden until ShowMainWindow is called. A lookup passes its result through shared state: the
 * lookup form reads SelectedLoan and the current taLOANS record.
 */
#include "shared/tests/minimal/MinimalProgram.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Label.h"
#include "shared/BORROWERGRID.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/SEARCHGRID.h"
#include "shared/SelectDialogs.h"

namespace minimal {

using shared::Command;
using shared::Gate;

namespace {

const shared::MenuEntry kMenuTree[] = {
    {0, "&File", "File1", Gate::Submenu, 0, nullptr},
    {1, "&Lookup", "Lookup1", Gate::AllLevels, 10, Command(&TfmMINIMAL::Lookup1Click), "Ctrl+L"},
    {1, "&Tables", "Tables1", Gate::Level4Only, 20, Command(&TfmMINIMAL::Tables1Click)},
};

} // namespace

std::span<const shared::MenuEntry> MenuTree() { return kMenuTree; }

TfmLOOKUP::TfmLOOKUP(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : forms::Form(app, parent, QStringLiteral("fmLOOKUP")), dm_(dm), vars_(vars) {
    SetCaption(QStringLiteral("Lookup"));
    laLoan = new forms::Label(this, QStringLiteral("laLoan"));
    laLoan->setGeometry(10, 10, 200, 20);
    laBorrower = new forms::Label(this, QStringLiteral("laBorrower"));
    laBorrower->setGeometry(10, 35, 200, 20);
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), forms::mrOk);
    OKBtn->setGeometry(10, 65, 75, 25);
    OKBtn->SetDefault(true);
    // The labels get their loan text when OnCreate fires, not during construction.
    OnCreate = [this] { FormCreate(); };
}

void TfmLOOKUP::FormCreate() {
    // The selection dialog left taLOANS on the loan it found.
    laLoan->setText(vars_.SelectedLoan);
    laBorrower->setText(dm_.taLOANS.FieldByName(QStringLiteral("LASTNAME")).AsString().trimmed());
}

// The lambdas read dm_ and vars_ when called, so the security code is the current one, not the one
// at construction.
TfmMINIMAL::TfmMINIMAL(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : forms::MainWindow(app, parent, QStringLiteral("fmMINIMAL")),
      dm_(dm),
      vars_(vars),
      shapes_(dm.dbLOANS, vars, app,
              shared::LoanPickers{
                  &dm.taLOANS,
                  [this] { return forms::CreateForm<TfmBORROWERGRID>(App(), dm_, vars_, this); },
                  [this] { return forms::CreateForm<TfmSEARCHGRID>(App(), dm_, vars_, this); }}),
      commands_(*this, MenuTree(), {}, [this] { return vars_.CurrentSecurityCode.Value(); }) {
    SetCaption(app.Title);
    commands_.BuildMenu();
}

void TfmMINIMAL::Lookup1Click() {
    // The first step opens taLOANS and picks a loan; the second needs no table opening because it
    // shows the record already current there.
    shapes_.SelectAndEdit({.openTables = [this] { dm_.taLOANS.Open(); },
                           .create = [this] { return forms::CreateForm<TfmBALANCESDIALOG>(App(), dm_, vars_, this); }},
                          {.openTables = {},
                           .create = [this] { return forms::CreateForm<TfmLOOKUP>(App(), dm_, vars_, this); },
                           .print = {}});
}

void TfmMINIMAL::Tables1Click() { ++tablesRuns; }

// Members are destroyed only after this body, so the resets hold whatever their declaration order.
MinimalParts::~MinimalParts() {
    // The windows go before the data module they show.
    login.reset();
    window.reset();
}

std::unique_ptr<shared::ProgramParts> CreateMinimal(forms::Application& app) {
    auto parts = std::make_unique<MinimalParts>();
    MinimalParts& p = *parts;
    p.dm = shared::OpenLoanData(app);
    p.login = forms::CreateForm<TfmLogin>(app, *p.dm, p.vars);
    app.SetMainForm(p.login.get());
    p.window = std::make_unique<TfmMINIMAL>(app, *p.dm, p.vars);
    // Capturing p stays valid after the return, because moving the unique_ptr does not move the
    // object it owns.
    p.login->ShowMainWindow = [&p] { p.window->show(); };
    p.login->Show();
    return parts;
}

} // namespace minimal
