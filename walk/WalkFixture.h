#pragma once
// A program's walk on a fresh installation: skipped off a real screen, the
// walk's list of commands printed, and its faults the test's failures.
#include "testsupport/FreshLoanDatabase.h"
#include "platform/forms/Application.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Button.h"
#include "shared/LoanData.h"
#include "shared/ProgramStart.h"
#include "shared/SetupDerived.h"
#include "walk/MenuWalk.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QTextStream>

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <iostream>
#include <memory>

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real screen (Xvfb at 1280 x 1024)";
        fresh = std::make_unique<FreshLoanDatabase>();
        if (::testing::Test::IsSkipped()) return;
        app.InstallationFolder = fresh->folder.path();
        const QString project = fresh->folder.filePath("ReportWriter.rav");
        if (!QFile::exists(project)) QFile::copy(LOANS_SHIPPED_PROJECT, project);
        walk = std::make_unique<walk::MenuWalk>(app, fresh->folder.path());
        // OK on the defaults of these is refused: they need a figure typed.
        for (const char* refusal : {"Invalid Loan Amount.", "Invalid Check Number.", "Invalid Beginning Check Number."})
            walk->ExpectRefusal(refusal);
    }
    void TearDown() override {
        walk.reset();
        parts.reset();
        if (!binBefore.isNull()) qputenv("LOANS_BIN", binBefore);
    }

    // The program's other programs as stand-ins in a folder of their own
    // (LOANS_BIN, read when the launcher is made): each one started writes its
    // name and arguments to "started.txt" there.
    QString FakePrograms(const QStringList& names) {
        const QString bin = fresh->folder.filePath("bin");
        QDir().mkpath(bin);
        for (const QString& name : names) {
            QFile script(bin + "/" + name);
            if (!script.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << name.toStdString();
            QTextStream(&script) << "#!/bin/sh\necho \"" << name << " $*\" >> \"" << bin << "/started.txt\"\n";
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        binBefore = qgetenv("LOANS_BIN");
        if (binBefore.isNull()) binBefore = "";
        qputenv("LOANS_BIN", bin.toLocal8Bit());
        return bin;
    }

    // The program started as its start-up starts it, ADMIN (level "4")
    // logged in; its main window, shown.
    QMainWindow* StartAndLogIn(const QString& helpFile, const shared::CreationOrder& create,
                               const shared::ProgramSettings& settings) {
        walk->SetLeaving(false);
        walk->RunCommand("start", [&] {
            parts = shared::StartProgram(app, fresh->folder.path(), helpFile, create, settings);
        });
        if (!parts) {
            walk->SetLeaving(true);
            ADD_FAILURE() << "the program did not start";
            return nullptr;
        }
        QWidget* login = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "fmLogin") login = w;
        if (!login) {
            walk->SetLeaving(true);
            ADD_FAILURE() << "no login window";
            return nullptr;
        }
        walk->RunCommand("login", [&] {
            auto* id = login->findChild<QLineEdit*>("deEmployeeID");
            auto* password = login->findChild<QLineEdit*>("deEmployeePassword");
            auto* ok = login->findChild<forms::Button*>("OKBtn");
            ASSERT_TRUE(id && password && ok) << "the login window's boxes";
            id->setText("ADMIN");
            password->setText(testsupport::kTemplateAdminPassword);
            ok->Click();
        });
        walk->SetLeaving(true);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QMainWindow*>(w); window && window->isVisible()) return window;
        ADD_FAILURE() << "no main window after the login";
        return nullptr;
    }

    // A loan as the new loan entry stores it: 10,000 at 12 % for 36 months.
    void StoreLoan(TdmLOANS& dm, const QString& number, const QString& last) {
        loanrecord::NewLoan loan(app.Clock.Today());
        loan.loan = number;
        loan.boxes = {{"deLoanTypeCode", "11"},        {"deCountryCode", "US"},    {"dePaymentFrequencyCode", "M"},
                      {"deAmortizationCode", "S"},      {"deRateTypeCode", "F"},    {"deRateIndexCode", "1"},
                      {"deBorrowerTypeCode", "N"},      {"dcStatementIndicator", "Y"},
                      {"deFirstName", "ANN"},           {"deLastName", last}};
        loan.noteAmount = 10000;
        loan.noteRate = 12;
        loan.noteDate = app.Clock.Today().addMonths(-2);
        loan.maturityTerm = 36;
        loan.maturityDate = loan.noteDate.addMonths(36);
        loan.payment = 332.14;
        loan.employeeID = "ADMIN";
        loanrecord::CallLoanSetup(dm.spLoanSetup, loan);
    }

    // Prints what was walked and fails on each fault found.
    void Report() {
        std::cout << "Commands walked:\n" << walk->Listing().toStdString() << "\n";
        for (const QString& fault : walk->Faults()) ADD_FAILURE() << fault.toStdString();
    }

    // Whether ITEM hangs under one of the menus named.
    static bool Under(const forms::MenuItem& item, std::initializer_list<const char*> menus) {
        for (QObject* up = item.parent(); up; up = up->parent())
            if (qobject_cast<forms::MenuItem*>(up))
                for (const char* menu : menus)
                    if (up->objectName() == QLatin1String(menu)) return true;
        return false;
    }

    std::unique_ptr<FreshLoanDatabase> fresh;
    std::unique_ptr<shared::ProgramParts> parts;
    QByteArray binBefore;
    forms::Application app{"Walk"};
    std::unique_ptr<walk::MenuWalk> walk;
};
