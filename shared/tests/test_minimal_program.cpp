// A second program on the frame alone (shared/tests/minimal, no service
// code): the frame's start-up runs its creation order, it logs in, shows its
// own menu of two commands, gates one by level, finds a loan through a
// selection dialog, and the help book is written from its own table.
#include "shared/tests/minimal/MinimalProgram.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"
#include "server/Passwords.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/help/HelpBook.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

using minimal::MinimalParts;

// Seeds a fresh loan database with a clerk of level 1, a chief of level 4 and loan 1001, starts
// the program on that database's folder, and lets the cases drive it by clicking its real
// controls. Each case logs in first, because the command window is hidden until then. Message
// boxes go to the recorder, so its count tells whether a command was refused. The help book case
// stands outside the fixture, as it needs only the menu tree and two paths.
class MinimalProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The framework still calls SetUp when a member's constructor has skipped the test, so
        // nothing is seeded or started then.
        if (::testing::Test::IsSkipped()) return;
        // Both employees get the password LogIn types; the table holds only its hash.
        for (const auto& [id, level] : {std::pair{"CLERK", "1"}, std::pair{"CHIEF", "4"}})
            fresh.dm->dbLOANS.ExecSQL(
                "insert into EMPLOYEES (EMPLOYEEID, SECURITYCODE, BRANCHCODE, EMPLOYEEPASSWORD) "
                "values (?, ?, ?, ?)",
                {id, level, "BR01", server::HashPassword("pw1")});
        fresh.dm->dbLOANS.ExecSQL(
            "insert into LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME) values (?, ?, ?, ?)",
            {"1001", "123-45-6789", "LEE", "ANN"});
        started = shared::StartProgram(app, fresh.folder.path(), "MINIMAL.HLP", minimal::CreateMinimal);
        ASSERT_NE(started, nullptr) << boxes.Texts().join("; ").toStdString();
        // A borrowed view of what started owns. The fatal assertions keep a case from running with
        // a null parts.
        parts = dynamic_cast<MinimalParts*>(started.get());
        ASSERT_NE(parts, nullptr);
        boxes.Clear();  // a warning of the start-up, if any, is not the test's
    }

    // Types into the login form and presses OK without checking the outcome, so the case must
    // assert what follows. The id has to be one SetUp inserted.
    void LogIn(const QString& id) {
        parts->login->deEmployeeID->setText(id);
        parts->login->deEmployeePassword->setText("pw1");
        parts->login->OKBtn->Click();
    }

    // Members are destroyed in reverse order: the program's parts go before the recorder, the
    // application and the database.
    FreshLoanDatabase fresh;
    forms::Application app;
    forms::MessageBoxRecorder boxes;
    std::unique_ptr<shared::ProgramParts> started;
    MinimalParts* parts = nullptr;
};

TEST_F(MinimalProgram, StartsWithItsLoginAndShowsItsOwnMenuAfterIt) {
    EXPECT_EQ(app.Title, "Loan Servicing");
    EXPECT_EQ(app.HelpFile, QDir(fresh.folder.path()).filePath("MINIMAL.HLP"));
    EXPECT_EQ(app.MainForm(), parts->login.get());
    EXPECT_TRUE(parts->login->isVisible());
    EXPECT_FALSE(parts->window->isVisible());

    LogIn("CHIEF");
    EXPECT_TRUE(parts->window->isVisible());
    EXPECT_EQ(parts->vars.CurrentEmployeeID.Value(), "CHIEF");
    forms::MenuItem* lookup = parts->window->Item("Lookup1");
    forms::MenuItem* tables = parts->window->Item("Tables1");
    ASSERT_NE(lookup, nullptr);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(lookup->text(), "&Lookup");
    EXPECT_EQ(lookup->HelpContext, 10);
    EXPECT_EQ(lookup->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(tables->HelpContext, 20);
    tables->Click();
    EXPECT_EQ(parts->window->tablesRuns, 1);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
}

TEST_F(MinimalProgram, GatesTheTablesCommandByLevel) {
    LogIn("CLERK");
    // The command is tried by name and then by its menu item; each refusal shows one box, hence
    // the two counted below while tablesRuns stays 0.
    EXPECT_FALSE(parts->window->RunCommand("Tables1"));
    parts->window->Item("Tables1")->Click();
    EXPECT_EQ(parts->window->tablesRuns, 0);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text, "Access Denied");
    EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
}

TEST_F(MinimalProgram, LookupFindsTheLoanThroughTheSelectionDialog) {
    LogIn("CLERK");
    QStringList shown;
    QString borrower;
    // Called for each modal form. The first showing makes shown.size() 1 and enters 9999, the
    // second makes it 2 and enters 1001, and the third is the result form, whose borrower is read
    // before OK closes it.
    forms::ModalHookScope script([&](forms::Form& f) {
        shown << f.objectName();
        if (f.objectName() == "fmBALANCESDIALOG") {
            // A number that is no loan first: refused, and the dialog comes back.
            forms::Find<forms::Edit>(f, "deLoan")->setText(shown.size() == 1 ? "9999" : "1001");
            forms::Find<forms::Button>(f, "OKBtn")->Click();
        } else {
            borrower = forms::Find<forms::Label>(f, "laBorrower")->text();
            forms::Find<forms::Button>(f, "OKBtn")->Click();
        }
        return forms::mrNone;
    });
    parts->window->Item("Lookup1")->Click();
    EXPECT_EQ(shown, QStringList({"fmBALANCESDIALOG", "fmBALANCESDIALOG", "fmLOOKUP"}));
    EXPECT_EQ(parts->vars.SelectedLoan.Value(), "1001");
    EXPECT_EQ(borrower, "LEE");
    // The single box is the refusal of 9999; 1001 adds none.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().caption, "Invalid");
    EXPECT_FALSE(fresh.dm->dbLOANS.InTransaction());
}

TEST(MinimalProgramHelp, TheBookIsWrittenFromTheProgramsOwnTable) {
    QTemporaryDir dir;
    const QString topics = dir.filePath("topics.txt");
    QFile file(topics);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[10]\nWhat: Finds a loan.\n[20]\nWhat: The tables.\n[File1]\nWhat: The file menu.\n");
    // Closed so that the buffered text is on disk before the book writer reads the path.
    file.close();
    const QString book = dir.filePath("MINIMAL.help");
    EXPECT_EQ(shared::WriteHelpBook(minimal::MenuTree(), topics, book), QStringList());
    // The book's path is a folder, despite its extension, with a page named after each help
    // number.
    EXPECT_TRUE(QFile::exists(QDir(book).filePath("10.html")));
    QFile tables(QDir(book).filePath("20.html"));
    ASSERT_TRUE(tables.open(QIODevice::ReadOnly));
    // The topic text says nothing of a level, so this phrase shows that the writer adds the access
    // rule itself.
    EXPECT_TRUE(QString::fromUtf8(tables.readAll()).contains("security level 4 only"));

    // Its table is the one held to: a topic of service's is no page of this program.
    file.open(QIODevice::Append);
    // Appending keeps the three good topics, so the only complaint can be about 300.
    file.write("[300]\nWhat: Borrowers.\n");
    file.close();
    EXPECT_EQ(shared::WriteHelpBook(minimal::MenuTree(), topics, book),
              QStringList{"topic [300] belongs to no menu item"});
}

} // namespace
