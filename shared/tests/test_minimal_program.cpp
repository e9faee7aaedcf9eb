// A second program on the frame alone (no service code): it logs in, shows a
// main window with a menu of two commands from its own table, and gates one
// of them by security level.
#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"
#include "server/Installation.h"
#include "server/Passwords.h"
#include "shared/CommandMenu.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

namespace {

class TfmMinimal : public forms::MainWindow {
public:
    TfmMinimal(forms::Application& app, MainVariables& vars)
        : forms::MainWindow(app, nullptr, QStringLiteral("fmMinimal")),
          commands_(*this, Tree(), {}, [&vars] { return vars.CurrentSecurityCode.Value(); }) {
        commands_.BuildMenu();
    }

    bool RunCommand(const QString& name) { return commands_.RunCommand(name); }

    void Lookup1Click() { ++lookups; }
    void Tables1Click() { ++tables; }
    int lookups = 0;
    int tables = 0;

private:
    static std::span<const shared::MenuEntry> Tree() {
        static const shared::MenuEntry tree[] = {
            {0, "&File", "File1", shared::Gate::Submenu, 0, nullptr},
            {1, "&Lookup", "Lookup1", shared::Gate::AllLevels, 10, shared::Command(&TfmMinimal::Lookup1Click), "Ctrl+L"},
            {1, "&Tables", "Tables1", shared::Gate::Level4Only, 20, shared::Command(&TfmMinimal::Tables1Click)},
        };
        return tree;
    }

    shared::CommandMenu commands_;
};

class MinimalProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        server::InitialiseDatabase(folder.path(), "ADMIN", "Secret9");
        dm = std::make_unique<TdmLOANS>(db::LoadAlias("LOANS", folder.path()));
        for (const auto& [id, level] : {std::pair{"CLERK", "1"}, std::pair{"CHIEF", "4"}})
            dm->dbLOANS.ExecSQL(
                "insert into EMPLOYEES (EMPLOYEEID, SECURITYCODE, BRANCHCODE, EMPLOYEEPASSWORD) "
                "values (?, ?, ?, ?)",
                {id, level, "BR01", server::HashPassword("pw1")});
        login = forms::CreateForm<TfmLogin>(app, *dm, vars);
        window = std::make_unique<TfmMinimal>(app, vars);
        login->ShowMainWindow = [this] { window->show(); };
        login->CatchUp = [] {};
    }

    void LogIn(const QString& id) {
        login->deEmployeeID->setText(id);
        login->deEmployeePassword->setText("pw1");
        login->OKBtn->Click();
    }

    QTemporaryDir folder;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    std::unique_ptr<TdmLOANS> dm;
    MainVariables vars;
    std::unique_ptr<TfmLogin> login;
    std::unique_ptr<TfmMinimal> window;
};

TEST_F(MinimalProgram, ShowsItsOwnMenuAfterTheLogin) {
    LogIn("CHIEF");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(vars.CurrentEmployeeID.Value(), "CHIEF");
    auto* lookup = window->Item("Lookup1");
    auto* tables = window->Item("Tables1");
    EXPECT_EQ(lookup->text(), "&Lookup");
    EXPECT_EQ(lookup->HelpContext, 10);
    EXPECT_EQ(lookup->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(tables->HelpContext, 20);
    lookup->Click();
    tables->Click();
    EXPECT_EQ(window->lookups, 1);
    EXPECT_EQ(window->tables, 1);
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

TEST_F(MinimalProgram, GatesTheTablesCommandByLevel) {
    LogIn("CLERK");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->RunCommand("Lookup1"));
    EXPECT_FALSE(window->RunCommand("Tables1"));
    EXPECT_EQ(window->lookups, 1);
    EXPECT_EQ(window->tables, 0);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(boxes.Texts().front(), "Access Denied");
}

} // namespace
