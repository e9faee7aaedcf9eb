/*
 * Runs Ornavel's commands against a temporary installation and collects what they produce. A test
 * queues one step per form it expects with Then or Select, then issues a command with Run; the
 * modal hook hands each form shown to the step at the front of the script. Steps must therefore be
 * queued before Run, in the order the forms appear, and a step left over fails the test in
 * TearDown. Message boxes, previews and report output are captured through hooks, so the test
 * reads them afterwards through Refusals, Errors, previews and PdfText.
 */
#pragma once
// Ornavel's main window over a fresh installation, driven as a user drives
// it: a script of what the user does on each form that comes up (fill named
// boxes, press buttons), message boxes recorded and answered OK, previews
// kept instead of shown, and the report project's output written to PDF.
#include "ornavel/KAVUMENU.h"
#include "platform/db/Query.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/reportproject/OutputOptions.h"
#include "shared/LoanData.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class OrnavelFixture : public ::testing::Test {
protected:
    using Step = std::function<void(forms::Form&)>;

    void SetUp() override {
        if (::testing::Test::IsSkipped()) return;
        app.InstallationFolder = fresh.folder.path();
        app.Clock.Set(QDate(2024, 3, 15));
        const QString project = fresh.folder.filePath("ReportWriter.rav");
        // QFile::copy refuses to overwrite, so a project already in the folder has to go first.
        QFile::remove(project);
        ASSERT_TRUE(QFile::copy(LOANS_SHIPPED_PROJECT, project));
        vars.CurrentEmployeeID = "ADMIN";
        vars.CurrentSecurityCode = "4";
        // SetHook returns the hook it replaces; TearDown puts it back, because these lambdas hold
        // this fixture's address.
        previousPreview = report::Preview::SetHook([this](const report::Document& d) { previews.push_back(d); });
        previousOptions = rave::OutputOptions::SetHook([this](rave::OutputOptions& dialog) {
            ++outputs;
            dialog.SetChoice({rave::Destination::PdfFile, Pdf(), 1});
            return true;
        });
        window = std::make_unique<ornavel::TfmKAVUMENU>(app, *fresh.dm, vars);
    }
    void TearDown() override {
        EXPECT_TRUE(script.empty()) << "forms the test expected were not shown";
        // The window goes while the hooks are still in place, so whatever it shows on closing is
        // still captured.
        window.reset();
        report::Preview::SetHook(previousPreview);
        rave::OutputOptions::SetHook(previousOptions);
    }

    TdmLOANS& dm() { return *fresh.dm; }
    db::Database& Db() { return fresh.dm->dbLOANS; }
    void Exec(const QString& sql, const QVariantList& params = {}) { Db().ExecSQL(sql, params); }
    int Count(const QString& table) { return fresh.Count(table); }
    // First field of the first row, or an invalid QVariant when there is no row. That converts to
    // 0 or an empty string, so an expected zero or blank does not by itself prove that the row
    // exists.
    QVariant Value(const QString& sql, const QVariantList& params = {}) {
        db::Query q(Db());
        q.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }

    // A loan row with what the documents read.
    struct Loan {
        const char* loan;
        const char* last = "LEE";
        const char* first = "ANN";
        const char* ssn = "123-45-6789";
        double note = 10000;
        double management = 0;
        double broker = 0;
        const char* brokerID = "";
        int term = 36;
    };
    // The values are bound by position, so the column list and the value list must change
    // together. The middle initial is fixed at Q, which is why composed names read ANN Q LEE.
    void AddLoan(const Loan& l) {
        Exec("insert into LOANS (LOAN, LASTNAME, FIRSTNAME, MIDDLEINITL, SOCIALSECURITY, ADDRESSLINE1, ADDRESSLINE2, "
             "CITY, STATE, ZIPCODE, NOTEAMOUNT$, MANAGEMENTFEES$, BROKERFEES$, BROKERID, MATURITYTERM, NOTEDATE, "
             "COMPANYCODE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {l.loan, l.last, l.first, "Q", l.ssn, "12 MAIN ST", "", "SPRINGFIELD", "IL", "62701", l.note,
              l.management, l.broker, l.brokerID, l.term, QDate(2024, 1, 15), ""});
    }

    // The next showing of a form: what the user does in it; NAME is the form expected.
    void Then(const QString& name, Step step) {
        // A wrong form is reported but the step is not run on it, since its boxes and buttons may
        // not exist there. The step is used up all the same.
        script.push_back([name, step = std::move(step)](forms::Form& f) {
            EXPECT_EQ(f.objectName(), name);
            if (f.objectName() == name) step(f);
        });
    }
    bool Run(const QString& command) { return window->RunCommand(command); }

    static void Type(forms::Form& f, const QString& box, const QString& text) {
        if (auto* combo = f.FindChild<forms::ComboBox>(box)) {
            combo->SetText(text);
            return;
        }
        forms::Find<QLineEdit>(f, box)->setText(text);
    }
    static QString Text(forms::Form& f, const QString& box) {
        if (auto* combo = f.FindChild<forms::ComboBox>(box)) return combo->Text();
        return forms::Find<QLineEdit>(f, box)->text();
    }
    static void Press(forms::Form& f, const char* button) { forms::Find<forms::Button>(f, button)->Click(); }
    static void Ok(forms::Form& f) { Press(f, "BitBtn1"); }
    static void Cancel(forms::Form& f) { Press(f, "BitBtn2"); }
    // The selection dialog: the loan number typed, SEARCH pressed.
    void Select(const QString& dialog, const QString& loan) {
        Then(dialog, [loan](forms::Form& f) {
            Type(f, "deLoan", loan);
            Press(f, "OKBtn");
        });
    }

    QStringList Refusals() const {
        QStringList texts;
        for (const auto& box : boxes.Messages())
            if (box.caption == "Invalid") texts << box.text;
        return texts;
    }
    // Default error boxes, told from the refusals by their Stop icon and the program's title as
    // caption.
    QStringList Errors() const {
        QStringList texts;
        for (const auto& box : boxes.Messages())
            if (box.icon == forms::Icon::Stop && box.caption == app.Title) texts << box.text;
        return texts;
    }

    QString Pdf() const { return fresh.folder.filePath("document.pdf"); }
    // Empty when nothing was printed. The -layout switch keeps texts of one line together and the
    // final dash sends the result to standard output.
    QString PdfText() {
        if (!QFile::exists(Pdf())) return {};
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", Pdf(), "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // Members are destroyed in reverse order: the database outlives the window that uses it, and
    // the modal hook at the end goes before the script it reads.
    FreshLoanDatabase fresh;
    forms::Application app{"Ornavel"};
    forms::MessageBoxRecorder boxes;
    ornavel::KavuVariables vars;
    std::unique_ptr<ornavel::TfmKAVUMENU> window;
    std::deque<Step> script;
    std::vector<QString> shown;
    std::vector<report::Document> previews;
    int outputs = 0;
    std::function<void(const report::Document&)> previousPreview;
    std::function<bool(rave::OutputOptions&)> previousOptions;
    forms::ModalHookScope hook{[this](forms::Form& form) {
        shown.push_back(form.objectName());
        if (script.empty()) {
            ADD_FAILURE() << "unexpected form " << form.objectName().toStdString();
            return int(forms::mrCancel);
        }
        // The step leaves the queue before it runs, so a further form opened from inside it meets
        // the next step and not this one again.
        Step step = std::move(script.front());
        script.pop_front();
        step(form);
        return int(forms::mrNone);
    }};
};
