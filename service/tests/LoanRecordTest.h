#pragma once
// The loan record's forms as a user meets them, on the main-window test
// fixture of the Tables menu (a fresh installation, the main window, a
// script of what the user does on each form that comes up, message boxes
// recorded and answered OK), with what the loan forms add: the form each
// step expects, picking a code by its description, a loan that passes every
// check, and the stored loan's columns.
#include "test_tables_fixture.h"

#include "platform/forms/Edit.h"
#include "shared/LoanData.h"
#include "shared/SetupDerived.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <ostream>

#include "platform/text/tests/QStringPrinter.h"


class LoanRecordTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        vars.CurrentEmployeeID = "ADMIN";
    }

    TdmLOANS& dm() { return *fresh.dm; }

    // A loan as the new loan entry stores it: 10,000 at 12 % for 36 months
    // from 01/15/2024.
    void StoreLoan(const QString& number, const QString& first, const QString& last,
                   const QHash<QString, QString>& boxes = {}) {
        loanrecord::NewLoan loan(app.Clock.Today());
        loan.loan = number;
        loan.boxes = {{"deLoanTypeCode", "11"}, {"deCountryCode", "US"}, {"dePaymentFrequencyCode", "M"},
                      {"deAmortizationCode", "S"}, {"deRateTypeCode", "F"}, {"deRateIndexCode", "1"},
                      {"deBorrowerTypeCode", "N"}, {"dcStatementIndicator", "Y"}};
        loan.boxes.insert(boxes);
        loan.boxes.insert("deFirstName", first);
        loan.boxes.insert("deLastName", last);
        loan.noteAmount = 10000;
        loan.noteRate = 12;
        loan.noteDate = {2024, 1, 15};
        loan.maturityTerm = 36;
        loan.maturityDate = {2027, 1, 15};
        loan.payment = 332.14;
        loan.employeeID = "ADMIN";
        loanrecord::CallLoanSetup(dm().spLoanSetup, loan);
    }
    // The selection dialog: the loan number typed, SEARCH pressed.
    void Select(const QString& dialog, const QString& loan) {
        Then(dialog, [loan](forms::Form& f) {
            Type(f, "deLoan", loan);
            Press(f, "OKBtn");
        });
    }

    // What the user does on the next form, which must be NAME.
    void Then(const QString& name, Step step) {
        TablesTest::Then([name, step = std::move(step)](forms::Form& f) {
            EXPECT_EQ(f.objectName(), name);
            if (f.objectName() == name) step(f);
        });
    }
    // Picks DESCRIPTION in the code list LIST, as the user does with the mouse.
    static void Pick(forms::Form& f, const QString& list, const QString& description) {
        auto* picker = forms::Find<QComboBox>(f, list)->findChild<forms::CodePicker*>();
        ASSERT_NE(picker, nullptr) << list.toStdString();
        picker->Choose(description);
    }

    // The entries of a loan that passes every check (automatic numbers off).
    static void FillValidLoan(forms::Form& f, const QString& loan = "1001") {
        Type(f, "deLoan", loan);
        Type(f, "deLastName", "Smith");
        Type(f, "deFirstName", "Ann");
        Pick(f, "dcStateName", "Texas");
        Type(f, "deNoteAmount", "10000.00");
        Type(f, "deNoteRate", "12.00");
        Type(f, "deNoteDate", "01/15/2024");
        Type(f, "deMaturityTerm", "36");
        Type(f, "deAmortizationTerm", "36");
        Type(f, "dePaymentAmount", "332.14");
        Type(f, "deCurrentDueDate", "02/15/2024");
    }

    // A column of a stored loan; null when the loan is not there.
    QVariant Stored(const QString& loan, const QString& column) {
        return Value("select " + column + " from LOANS where LOAN = :LOAN", {loan});
    }
    int NextNumber() { return Value("select NEXTNUMBER from SYSTEMPARAMETERS").toInt(); }
    // From now on the application's printer writes a PDF file; PrintedText
    // reads it back as text.
    void PrintToPdf() {
        app.Printer().setOutputFormat(QPrinter::PdfFormat);
        app.Printer().setOutputFileName(fresh.folder.filePath("printed.pdf"));
    }
    QString PrintedText() {
        const QString pdf = fresh.folder.filePath("printed.pdf");
        if (!QFile::exists(pdf)) return {};
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // The "Invalid" boxes and the default error boxes, in the order shown.
    QStringList Complaints() const {
        QStringList texts;
        for (const auto& m : boxes.Messages())
            if (m.caption == "Invalid" || (m.caption == app.Title && m.icon == forms::Icon::Stop)) texts << m.text;
        return texts;
    }
};
