// The customer receipt as the clerk prints it: the heading names the loan's
// own company, and a receipt previewed and printed from the preview goes to
// the printer Printer Setup chose, with its copies.
#include "service/transactions/RVRECEIPTS.h"

#include "testsupport/FreshLoanDatabase.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/reportproject/OutputOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <functional>
#include <map>
#include <vector>

namespace {

class Receipt : public ::testing::Test {
protected:
    void SetUp() override {
        app.InstallationFolder = fresh.folder.path();
        const QString project = fresh.folder.filePath("ReportWriter.rav");
        QFile::remove(project);
        ASSERT_TRUE(QFile::copy(LOANS_SHIPPED_PROJECT, project));
        vars.CurrentEmployeeID = "ADMIN";
        vars.ReceiptAmount = 100;
        vars.ReceiptTransactionCode = "01";
        vars.ReceiptReference = "CHK 9";
        // Beside the "None" row of six blanks that a new installation has.
        Exec("insert into COMPANYS (COMPANYCODE, COMPANYNAME, STREET, CITY, STATE, ZIPCODE, PHONE) "
             "values (?, ?, ?, ?, ?, ?, ?)",
             {"C1", "Lakeside Auto Credit", "1 Harbor Way", "Duluth", "MN", "55802", "(218)555-0100"});
        Exec("insert into COMPANYS (COMPANYCODE, COMPANYNAME, STREET, CITY, STATE, ZIPCODE, PHONE) "
             "values (?, ?, ?, ?, ?, ?, ?)",
             {"ZZ9", "Zenith Finance", "9 Summit Rd", "Boise", "ID", "83702", "(208)555-0199"});
    }
    ~Receipt() override {
        rave::OutputOptions::SetHook(options_);
        report::Preview::SetHook(preview_);
        report::Preview::SetDialogHook(dialog_);
    }

    TdmLOANS& dm() { return *fresh.dm; }
    void Exec(const QString& sql, const QVariantList& params = {}) { dm().dbLOANS.ExecSQL(sql, params); }
    void AddLoan(const QString& loan, const QString& company) {
        Exec("insert into LOANS (LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, "
             "ZIPCODE, COMPANYCODE, CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, CURRENTLATEDUE$) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {loan, "ANN", "", "LEE", "12 MAIN ST", "", "SPRINGFIELD", "IL", "62701", company, 5000.0, 30.0, 0.0});
    }
    // Answers "Output Options" with DESTINATION.
    void Choose(rave::Destination destination) {
        options_ = rave::OutputOptions::SetHook([destination](rave::OutputOptions& dialog) {
            dialog.SetChoice({destination, {}, 1});
            return true;
        });
    }
    // Prints the receipt of LOAN to the preview and returns the texts of its page by item.
    std::map<QString, QString> Page(const QString& loan) {
        Choose(rave::Destination::Preview);
        std::vector<report::Document> shown;
        preview_ = report::Preview::SetHook([&](const report::Document& d) { shown.push_back(d); });
        vars.SelectedLoan = loan;
        PrintCustomerReceipt(app, dm(), vars);
        report::Preview::SetHook(preview_);
        std::map<QString, QString> items;
        if (shown.size() == 1 && shown[0].PageCount() == 1)
            for (const auto& p : shown[0].GetPage(0).primitives) items[p.itemName] = p.text;
        return items;
    }

    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    // The hooks this test set, put back as they were when it ends.
    std::function<bool(rave::OutputOptions&)> options_;
    std::function<void(const report::Document&)> preview_;
    std::function<void(report::Preview&)> dialog_;
};

TEST_F(Receipt, HeadingNamesTheLoansOwnCompany) {
    AddLoan("1001", "C1");
    AddLoan("1002", "ZZ9");
    AddLoan("1003", "      ");
    struct Case { const char* loan; const char* name, *street, *cityLine, *phone; };
    const Case cases[] = {
        {"1001", "Lakeside Auto Credit", "1 Harbor Way", "Duluth, MN 55802", "(218)555-0100"},
        {"1002", "Zenith Finance", "9 Summit Rd", "Boise, ID 83702", "(208)555-0199"},
        // No company of its own: the "None" row is no company, the lines stay
        // empty but for the city line's own separators.
        {"1003", "", "", ",  ", ""},
    };
    for (const Case& c : cases) {
        auto page = Page(c.loan);
        EXPECT_EQ(page["qtCompanyName"], c.name) << c.loan;
        EXPECT_EQ(page["qtCompanyStreet"], c.street) << c.loan;
        EXPECT_EQ(page["qtCompanyCityStateZip"], c.cityLine) << c.loan;
        EXPECT_EQ(page["qtCompanyPhone"], c.phone) << c.loan;
        EXPECT_EQ(page["qtLoan"].trimmed(), c.loan);
        EXPECT_EQ(page["qtCustomerName"], "ANN  LEE") << c.loan;
        for (const auto& [item, text] : page)
            EXPECT_NE(text, "None") << c.loan << " " << item.toStdString();
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
}

TEST_F(Receipt, PrintedFromThePreviewItGoesToThePrinterPrinterSetupChose) {
    AddLoan("1001", "C1");
    // The program's printer as Printer Setup leaves it: a PDF printer, two copies.
    const QString file = fresh.folder.filePath("receipt-printer.pdf");
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(file);
    app.Printer().setCopyCount(2);
    Choose(rave::Destination::Preview);
    int previews = 0;
    dialog_ = report::Preview::SetDialogHook([&](report::Preview& preview) {
        ++previews;
        EXPECT_EQ(preview.windowTitle(), "Report Preview");
        EXPECT_EQ(preview.Printer(), &app.Printer());
        preview.findChild<QPushButton*>("btPrint")->click();
    });
    vars.SelectedLoan = "1001";
    PrintCustomerReceipt(app, dm(), vars);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    const QString text = report::testing::PdfText(file);
    EXPECT_EQ(text.count("Customer Payment Receipt"), 2) << text.toStdString();
    EXPECT_EQ(text.count("Lakeside Auto Credit"), 2);
    EXPECT_EQ(text.count("$100.00"), 2);
    EXPECT_EQ(app.Printer().copyCount(), 2);
}

}  // namespace
