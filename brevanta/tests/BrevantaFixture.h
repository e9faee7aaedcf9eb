#pragma once
// A fresh installation with a few loans and Brevanta's main window over it,
// its forms given as stubs the test chooses: each stub is a plain named form
// that a modal hook script answers.
#include "brevanta/BREVANTADISPLAY.h"
#include "brevanta/BrevantaData.h"
#include "brevanta/DeskForms.h"
#include "brevanta/MdDbGrid.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/shell/RecordingLauncher.h"
#include "shared/MainVariables.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <map>
#include <memory>

struct BrevantaLoan {
    const char* loan;
    const char* lastName = "LEE";
    const char* firstName = "ANN";
    double principal = 1000.0;
    double interest = 0.0;
    QVariant daysLate = 0;
    int graceDays = 10;
    const char* status = "A";
    const char* ssn = "123-45-6789";
};

class BrevantaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (::testing::Test::IsSkipped()) return;
        app.InstallationFolder = fresh.folder.path();
        app.Clock.Set(QDate(2024, 3, 15));
    }
    void TearDown() override {
        window.reset();
        data.reset();
    }

    void AddLoan(const BrevantaLoan& l) {
        fresh.dm->dbLOANS.ExecSQL(
            "insert into LOANS (LOAN, LASTNAME, FIRSTNAME, SOCIALSECURITY, CURRENTPRINCIPALBALANCE$, "
            "CURRENTINTERESTACCRUED$, CURRENTDAYSLATE, GRACEDAYS, LOANSTATUSCODE, ADDRESSLINE1, CITY, STATE, "
            "ZIPCODE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {l.loan, l.lastName, l.firstName, l.ssn, l.principal, l.interest, l.daysLate, l.graceDays, l.status,
             "1 MAIN ST", "SPRINGFIELD", "IL", "62701"});
    }
    // Three loans; the default order (status, last, first, loan) lists 1003, 1001, 1002.
    void AddThreeLoans() {
        AddLoan({.loan = "1001", .lastName = "BAKER"});
        AddLoan({.loan = "1002", .lastName = "CARTER", .ssn = "222-22-2222"});
        AddLoan({.loan = "1003", .lastName = "ADAMS", .ssn = "333-33-3333"});
    }

    // A stub form NAME: counted when made, shown through the modal hook.
    shared::FormFactory Stub(const QString& name) {
        return [this, name]() -> std::unique_ptr<forms::Form> {
            made << name;
            return std::make_unique<forms::Form>(app, nullptr, name);
        };
    }

    void Open(brevanta::BrevantaForms forms = {}) {
        data = std::make_unique<brevanta::TdmLOANSAdditions>(*fresh.dm);
        window = std::make_unique<brevanta::TfmBREVANTA>(app, *fresh.dm, *data, vars, *viewer, launcher,
                                                         std::move(forms));
    }

    // The window with the forms the program gives it: the e-mail hand-off
    // only with MAIL, and POSTING, when given, as the account-transaction form.
    void OpenWithProgramForms(shell::Launcher* mail = nullptr, shared::FormFactory posting = {}) {
        data = std::make_unique<brevanta::TdmLOANSAdditions>(*fresh.dm);
        brevanta::BrevantaForms forms;
        brevanta::AddDeskForms(forms,
                               {app, *fresh.dm, *data, vars, [this]() -> QWidget* { return window.get(); }, mail});
        if (posting) forms.TfmBVSF1301 = std::move(posting);
        window = std::make_unique<brevanta::TfmBREVANTA>(app, *fresh.dm, *data, vars, *viewer, launcher,
                                                         std::move(forms));
    }

    void Exec(const QString& sql, const QVariantList& params = {}) { fresh.dm->dbLOANS.ExecSQL(sql, params); }

    // A loan: the fixture's columns, then COLUMNS over them.
    using Columns = std::vector<std::pair<const char*, QVariant>>;
    void AddLoanWith(const BrevantaLoan& loan, const Columns& columns) {
        AddLoan(loan);
        for (const auto& [column, value] : columns)
            Exec(QStringLiteral("update LOANS set %1 = ? where LOAN = ?").arg(db::SqlName(QLatin1String(column))),
                 {value, loan.loan});
    }

    // What a click on the grid's row ROW (0-based) does.
    void ClickRow(int row) {
        window->dbBrevantaGrid->SelectRow(row);
        window->dbBrevantaGrid->OnCellClick();
    }
    // A click on the row of LOAN.
    void ClickLoan(const QString& loan) {
        for (int r = 0; r < data->quBrevanta.RowCount(); ++r)
            if (data->quBrevanta.RowValue(r, "LOAN").toString().trimmed() == loan) ClickRow(r);
    }
    QString GridLoan() { return data->quBrevanta.FieldByName("LOAN").AsString().trimmed(); }
    int Count(const QString& table) { return fresh.Count(table); }

    FreshLoanDatabase fresh;
    forms::Application app{"Brevanta Loan Servicing System"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    help::RecordingHelpViewer help;
    help::HelpViewer* viewer = &help;  // the window's
    shell::RecordingLauncher launcher;
    std::unique_ptr<brevanta::TdmLOANSAdditions> data;
    std::unique_ptr<brevanta::TfmBREVANTA> window;
    QStringList made;  // the stub forms made, in order
};
