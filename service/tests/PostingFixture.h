#pragma once
// What the posting tests share: a fresh installation with one loan "1001"
// (principal 5000.00, accrued interest 30.00, late charge due 20.00), its
// company and the logged-in employee ADMIN; the journal rows read back; and
// the answer to the receipt's "Output Options" with the pages it printed.
#include "testsupport/FreshLoanDatabase.h"
#include "platform/db/Query.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/reportproject/OutputOptions.h"
#include "shared/MainVariables.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <functional>
#include <vector>

struct JournalRowRead {
    QString loan, code, employee, moneyType, reference;
    QDate transactionDate, entryDate;
    int number = 0;
    double total = 0, principal = 0, interest = 0, lateCharge = 0;
    bool referenceNull = false;
};

class PostingFixture : public ::testing::Test {
protected:
    // Read when each test starts, not when the program loads.
    const QDate today = QDate::currentDate();

    void SetUp() override {
        app.InstallationFolder = fresh.folder.path();
        const QString project = fresh.folder.filePath("ReportWriter.rav");
        QFile::remove(project);
        ASSERT_TRUE(QFile::copy(LOANS_SHIPPED_PROJECT, project));
        vars.CurrentEmployeeID = "ADMIN";
        vars.SelectedLoan = "1001";
        Exec("update EMPLOYEES set FIRSTNAME = ?, LASTNAME = ? where EMPLOYEEID = ?", {"JOHN ", " SMITH", "ADMIN"});
        Exec("insert into COMPANYS (COMPANYCODE, COMPANYNAME, STREET, CITY, STATE, ZIPCODE, PHONE) "
             "values (?, ?, ?, ?, ?, ?, ?)",
             {"C1", "Lakeside Auto Credit", "1 Harbor Way", "Duluth", "MN", "55802", "(218)555-0100"});
        AddLoan("1001");
    }

    TdmLOANS& dm() { return *fresh.dm; }
    void Exec(const QString& sql, const QVariantList& params = {}) { dm().dbLOANS.ExecSQL(sql, params); }
    int Count(const QString& table) { return fresh.Count(table); }

    // A loan holding principal B, accrued interest A and late charge due L,
    // paid up to yesterday and not due for three weeks.
    void AddLoan(const QString& loan, double b = 5000, double a = 30, double l = 20,
                 const QString& first = "ANN", const QString& middle = "", const QString& last = "LEE") {
        Exec("insert into LOANS (LOAN, SOCIALSECURITY, FIRSTNAME, MIDDLEINITL, LASTNAME, ADDRESSLINE1, "
             "ADDRESSLINE2, CITY, STATE, ZIPCODE, COMPANYCODE, NOTEAMOUNT$, NOTEDATE, NOTERATE, "
             "CURRENTINTERESTRATE, CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, CURRENTLATEDUE$, "
             "PAYMENTAMOUNT$, CURRENTDUEDATE, PAYMENTDAY, LASTUPDATEDATE, GRACEDAYS, LATECHARGE, "
             "LATECHARGETYPECODE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {loan, "123-45-6789", first, middle, last, "12 MAIN ST", "", "SPRINGFIELD", "IL", "62701",
              "C1", 6000.0, today.addYears(-1), 12.0, 12.0, b, a, l, 200.0, today.addDays(21),
              today.addDays(21).day(), today.addDays(-1), 10, 5.0, "P"});
    }

    std::vector<JournalRowRead> Journal(const QString& loan = "1001") {
        db::Query q(dm().dbLOANS);
        q.SetSQL("select LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, MONEYTYPECODE, "
                 "TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE from DAILY "
                 "where LOAN = :LOAN order by TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER");
        q.Params(0).SetAsString(loan);
        q.Open();
        std::vector<JournalRowRead> rows;
        for (; !q.Eof(); q.Next()) {
            auto s = [&](const char* f) { return q.FieldByName(f).AsString().trimmed(); };
            auto d = [&](const char* f) { return q.FieldByName(f).AsFloat(); };
            rows.push_back({s("LOAN"), s("TRANSACTIONCODE"), s("EMPLOYEEID"), s("MONEYTYPECODE"), s("REFERENCE"),
                            q.FieldByName("TRANSACTIONDATE").AsDateTime(), q.FieldByName("ENTRYDATE").AsDateTime(),
                            q.FieldByName("TRANSACTIONNUMBER").AsInteger(), d("TOTALAMOUNT$"), d("PRINCIPAL$"),
                            d("INTEREST$"), d("LATECHARGE$"), q.FieldByName("REFERENCE").IsNull()});
        }
        return rows;
    }

    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
};

// Answers "Output Options" (checking it offers the printer first) with the
// preview, and keeps the documents the preview is given.
class ReceiptOutput {
public:
    ReceiptOutput()
        : options_(rave::OutputOptions::SetHook([this](rave::OutputOptions& dialog) {
              ++asked;
              offeredPrinter = dialog.Choice().destination == rave::Destination::Printer;
              if (!answer) return false;
              dialog.SetChoice({destination, pdf, 1});
              return true;
          })),
          preview_(report::Preview::SetHook([this](const report::Document& doc) { documents.push_back(doc); })) {}
    ~ReceiptOutput() {
        rave::OutputOptions::SetHook(options_);
        report::Preview::SetHook(preview_);
    }
    // The text of the item NAME on the last receipt's page.
    QString Item(const QString& name) const {
        if (documents.empty() || documents.back().PageCount() == 0) return "<no receipt>";
        for (const auto& p : documents.back().GetPage(0).primitives)
            if (p.itemName == name) return p.text;
        return "<no item " + name + ">";
    }

    bool answer = true;
    rave::Destination destination = rave::Destination::Preview;
    QString pdf;
    int asked = 0;
    bool offeredPrinter = false;
    std::vector<report::Document> documents;

private:
    std::function<bool(rave::OutputOptions&)> options_;
    std::function<void(const report::Document&)> preview_;
};

