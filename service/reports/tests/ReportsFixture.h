/*
 * Sets a test up with a fresh installation folder and loan database, the report project copied in,
 * one company row and a fixed clock. Tests add loans by SQL; after PreviewLetters, hooks answer
 * the output dialog and collect each previewed document in the shared list, from which the page
 * helpers read texts by item name. PreviewLetters must therefore come before the report runs, and
 * the destructor hands the earlier hooks back. ScriptedWait plays the other side of the e-mail
 * hand-off: it picks up the request file at the pauses of the sending loop, or cancels it.
 */
#pragma once
// A new installation with the shipped report project, a company and loans
// made to measure for the letters and the e-mail hand-off.
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/reportproject/OutputOptions.h"
#include "service/reports/EmailRequest.h"
#include "shared/MainVariables.h"
#include "testsupport/FreshLoanDatabase.h"

#include <QDir>
#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

// What a test loan differs in.
struct TestLoan {
    QString loan;
    QDate due = QDate(2024, 3, 1);
    double paymentDue = 300.0;     // CURRENTPAYMENTDUE$
    double payment = 200.0;        // PAYMENTAMOUNT$
    double lateDue = 0.0;          // CURRENTLATEDUE$
    QDate payoff;                  // PAYOFFDATE; empty: open
    QString lastName = QStringLiteral("Smith");
    QString socialSecurity = QStringLiteral("123-45-6789");
    // A QVariant, unlike the other texts, so that a test can also store a null address.
    QVariant email = QStringLiteral("ann@example.com");
    QString statements = QStringLiteral("Y");
    QString rateIndex = QStringLiteral("  ");
    QString rateType = QStringLiteral("F");
};

class ReportsFixture {
public:
    ReportsFixture() {
        app.InstallationFolder = fresh.folder.path();
        const QString project = fresh.folder.filePath("ReportWriter.rav");
        // QFile::copy does not overwrite, so a project already in the folder has to go first.
        QFile::remove(project);
        if (!QFile::copy(LOANS_SHIPPED_PROJECT, project)) ADD_FAILURE() << "no report project";
        // With this date the default loan, due 03/01, is already past its due date; a derived
        // fixture may set the clock again.
        app.Clock.Set(QDate(2024, 3, 20));
        Exec("insert into COMPANYS (COMPANYCODE, COMPANYNAME, STREET, CITY, STATE, ZIPCODE, PHONE) "
             "values (?, ?, ?, ?, ?, ?, ?)",
             {"C1", "Lakeside Auto Credit", "1 Harbor Way", "Duluth", "MN", "55802", "(218)555-0100"});
    }
    // The hooks outlive a test and the preview one captures this object, so leaving it set would
    // have later previews call into a destroyed fixture.
    ~ReportsFixture() {
        rave::OutputOptions::SetHook(options_);
        report::Preview::SetHook(preview_);
    }

    TdmLOANS& dm() { return *fresh.dm; }
    void Exec(const QString& sql, const QVariantList& params = {}) { dm().dbLOANS.ExecSQL(sql, params); }
    // Takes what varies from TestLoan and fixes the rest: borrower Ann Q, the Springfield address
    // and company C1, the row the constructor inserts. An invalid payoff date is bound as a null
    // of type date, which marks the loan as open.
    void AddLoan(const TestLoan& l) {
        Exec("insert into LOANS (LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, "
             "ZIPCODE, COMPANYCODE, SOCIALSECURITY, CURRENTDUEDATE, CURRENTPAYMENTDUE$, PAYMENTAMOUNT$, "
             "CURRENTLATEDUE$, PAYOFFDATE, EMAIL, STATEMENTINDICATOR, RATEINDEXCODE, RATETYPECODE) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {l.loan, "Ann", "Q", l.lastName, "12 Main St", "", "Springfield", "IL", "62701", "C1",
              l.socialSecurity, l.due, l.paymentDue, l.payment, l.lateDue,
              l.payoff.isValid() ? QVariant(l.payoff) : QVariant(QMetaType(QMetaType::QDate)), l.email,
              l.statements, l.rateIndex, l.rateType});
    }

    // Answers "Output Options" with the preview and keeps what it shows.
    void PreviewLetters() {
        // Call this once per fixture: a second call would save the fixture's own hooks as the ones
        // to restore.
        options_ = rave::OutputOptions::SetHook([](rave::OutputOptions& dialog) {
            dialog.SetChoice({rave::Destination::Preview, {}, 1});
            return true;
        });
        preview_ = report::Preview::SetHook([this](const report::Document& d) {
            // Runs before the document is stored, so a callback still sees the list without it.
            if (onPreview) onPreview();
            shown.push_back(d);
        });
    }
    // The texts of each page shown, by item name.
    std::vector<std::map<QString, QString>> Pages() const {
        std::vector<std::map<QString, QString>> pages;
        for (const auto& d : shown)
            for (int p = 0; p < d.PageCount(); ++p) {
                std::map<QString, QString> items;
                // Items that share a name overwrite each other, so the last text on the page wins;
                // an item printed once per record needs another way of reading.
                for (const auto& prim : d.GetPage(p).primitives) items[prim.itemName] = prim.text;
                pages.push_back(items);
            }
        return pages;
    }
    QStringList PageLoans() const {
        QStringList loans;
        // Throws std::out_of_range if a page has no item qtLoan.
        for (const auto& page : Pages()) loans << page.at("qtLoan");
        return loans;
    }

    QString RequestFile() const { return email::RequestFilePath(app.InstallationFolder); }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared first, so it is built before the members below and destroyed after them.
    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    std::vector<report::Document> shown;
    std::function<void()> onPreview;

private:
    std::function<bool(rave::OutputOptions&)> options_;
    std::function<void(const report::Document&)> preview_;
};

// A wait that plays the e-mail program: at each pause it may take the
// request file (keeping its bytes) and may answer "Cancel".
class ScriptedWait : public email::RequestWait {
public:
    explicit ScriptedWait(QString folder) : folder_(std::move(folder)) {}
    bool Pause(std::chrono::milliseconds interval, int request, int of) override {
        // Counted before the comparison, so the first pause is number 1 and a cancelAt of 0 never
        // matches.
        ++pauses;
        intervals.push_back(interval);
        (void)request;
        (void)of;
        // A cancelled pause returns before the file is taken, so the request stays in the folder.
        if (cancelAt == pauses) return false;
        if (takeFile) {
            const QString path = email::RequestFilePath(folder_);
            QFile f(path);
            // Failing to open means there is no request to take at this pause; the wait simply
            // goes on.
            if (f.open(QIODevice::ReadOnly)) {
                // Latin-1 maps each byte to one character, so the text keeps the bytes exactly as
                // written.
                taken << QString::fromLatin1(f.readAll());
                f.close();
                QFile::remove(path);
            }
        }
        return true;
    }
    int pauses = 0;
    int cancelAt = 0;      // the pause answered with "Cancel"; 0: none
    bool takeFile = true;  // false: a program that never takes the file
    QStringList taken;
    std::vector<std::chrono::milliseconds> intervals;

private:
    QString folder_;
};
