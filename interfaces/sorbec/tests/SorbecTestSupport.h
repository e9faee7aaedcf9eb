/*
 * Fills a new loan database with companies, loans and payment rows, then drives Sorbec with two
 * hooks in place of a user. The box hook records each message and answers OK; the modal hook notes
 * what the dialog shows, types the date and presses a button. A test adds its rows first, calls
 * RunSorbec, then looks at the returned Outcome, the files and the tables. The fixture holds the
 * clock still and moves the process into a temporary folder, since the working file is written to
 * the current one.
 */
#pragma once
// A fresh installation with the company "MMM" and loans that pay by ACH,
// and Sorbec run over it as a user runs it: the date typed, OK pressed, the
// message boxes answered and recorded.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/common/tests/OutsideCheck.h"
#include "interfaces/sorbec/SorbecProgram.h"
#include "platform/db/Database.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MessageBox.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace sorbectest {

// The defaults pass the company checks: 123456780 and 987654320 have weighted digit sums of 150
// and 170, both multiples of 10. The destination starts with a blank, which must be dropped before
// its nine digits are judged.
struct Company {
    QString code = QStringLiteral("MMM");
    QString name = QStringLiteral("MAIN STREET MORTGAGE COMPANY");
    QString taxID = QStringLiteral("12-3456789");
    QString bankName = QStringLiteral("FIRST NATIONAL BANK");
    QString destination = QStringLiteral(" 123456780");
    QString origin = QStringLiteral("987654320");
};

// The defaults pass the loan checks but owe nothing, so ACHPAY posts no row: a test sets the
// amount due or adds a payment row itself. Tests name the members in designated initializers,
// which must follow the order declared here.
struct Loan {
    QString loan = QStringLiteral("1001");
    QString lastName = QStringLiteral("LEE");
    QString routing = QStringLiteral("123456780");
    QString account = QStringLiteral("5551234");
    QString company = QStringLiteral("MMM");
    double due = 0.0;                        // CURRENTPAYMENTDUE$
    QDate dueDate = QDate(2024, 3, 1);       // CURRENTDUEDATE
    QDate payoff;                            // PAYOFFDATE
    QDate phaseBegin = QDate(2024, 1, 1);    // null: no schedule phase
    // The end is exclusive: a phase ending on March 15 no longer covers a payment of March 15.
    QDate phaseEnd = QDate(2025, 1, 1);
};

// What one run showed and left.
struct Outcome {
    bool started = false;
    bool terminated = false;
    QStringList boxes;
    bool openAtABox = false;   // a transaction was open while a box was shown
    bool openAfterOK = false;  // one was still open once OK's handler ended
    QString dateShown, codeShown, nameShown;
};

class SorbecFixture : public ::testing::Test {
public:
    // Goes with the date RunSorbec types and with "031524" in the default file names; change them
    // together.
    const QDate achDay = QDate(2024, 3, 15);

    void SetUp() override
    {
        if (IsSkipped()) return;
        ASSERT_TRUE(work.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        clock.Set(QDateTime(achDay, QTime(10, 5)));
    }
    void TearDown() override
    {
        // Empty when SetUp stopped before changing folders. Otherwise the process leaves the
        // temporary folder here, before the member WORK is destroyed and deletes it.
        if (!previous.isEmpty()) QDir::setCurrent(previous);
    }

    db::Database& Db() { return fresh.dm->dbLOANS; }

    void AddCompany(const Company& c = {})
    {
        Db().ExecSQL(QStringLiteral("insert into COMPANYS (COMPANYCODE, COMPANYNAME, TAXID, BANKNAME, "
                                    "ACHDESTINATIONABA, ACHORIGINABA) values (?, ?, ?, ?, ?, ?)"),
                     {c.code, c.name, c.taxID, c.bankName, c.destination, c.origin});
    }
    void AddLoan(const Loan& l)
    {
        Db().ExecSQL(QStringLiteral("insert into LOANS (LOAN, LASTNAME, FIRSTNAME, BANKROUTINGNUMBER, CHECKINGACCOUNT, "
                                    "COMPANYCODE, CURRENTPAYMENTDUE$, CURRENTDUEDATE, PAYOFFDATE) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {l.loan, l.lastName, QStringLiteral("ANN"), l.routing, l.account, l.company, l.due, l.dueDate,
                      l.payoff.isValid() ? QVariant(l.payoff) : QVariant(QMetaType(QMetaType::QDate))});
        if (l.phaseBegin.isValid())
            Db().ExecSQL(QStringLiteral("insert into SCHEDULE (LOAN, PHASE, PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, "
                                        "ENDDATE) values (?, 1, ?, 12.0, ?, ?)"),
                         {l.loan, l.due, l.phaseBegin, l.phaseEnd});
    }
    // A payment row of the ACH day, as ACHPAY or a desk wrote it.
    void AddPaymentRow(const QString& loan, double total, const QString& code = QStringLiteral("01"),
                       const QString& reference = QStringLiteral("ACH"), int number = 1, QDate day = {})
    {
        // A default argument cannot read the member achDay, so a null date stands for it.
        if (!day.isValid()) day = achDay;
        // TOTAL is negative for money the borrower pays. BALANCE stays null, which marks the row
        // as not yet applied by the daily run.
        Db().ExecSQL(QStringLiteral("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                                    "EMPLOYEEID, MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, "
                                    "ENTRYDATE, REFERENCE) values (?, ?, ?, ?, 'SYSDBA', 'C', ?, 0, 0, 0, ?, ?)"),
                     {loan, day, code, number, total, day, reference});
    }

    // Sorbec started on the installation: BEFORE may change the dialog, then
    // DATE is typed and OK pressed (or Cancel, when OK is false).
    Outcome RunSorbec(const QString& date = QStringLiteral("03/15/2024"),
                  const std::function<void(sorbec::TACHFORM&)>& before = {}, bool ok = true)
    {
        Outcome run;
        forms::Application app;
        // Set by the modal hook and read by the box hook; still null for a box shown before the
        // dialog.
        sorbec::TACHFORM* form = nullptr;
        // Both hooks must be in place before StartProgram, because the whole modal run happens
        // inside that call.
        forms::MessageBoxHookScope boxes([&](const forms::MessageBoxRequest& request) {
            run.boxes << request.text;
            if (form && form->Database()->Connected() && form->Database()->InTransaction()) run.openAtABox = true;
            return forms::mrOk;
        });
        forms::ModalHookScope script([&](forms::Form& shown) {
            form = dynamic_cast<sorbec::TACHFORM*>(&shown);
            if (!form) return forms::mrCancel;
            run.dateShown = form->deTransactionDate->text();
            run.codeShown = form->deCompanyCode->text();
            run.nameShown = form->dcCompanyName->Text();
            // Runs after the opening values were noted, so a company picked here does not change
            // dateShown, codeShown or nameShown.
            if (before) before(*form);
            form->deTransactionDate->setText(date);
            (ok ? form->OKBtn : form->CancelBtn)->Click();
            run.openAfterOK = form->Database()->Connected() && form->Database()->InTransaction();
            return forms::mrNone;
        });
        auto parts = shared::StartProgram(app, fresh.folder.path(), QStringLiteral("SORBEC.HLP"),
                                          interfaces::Framed(QStringLiteral("Sorbec"), clock, sorbec::CreateSorbec));
        run.started = parts != nullptr;
        run.terminated = app.Terminated();
        return run;
    }

    QString AchFiles() const { return QDir(fresh.folder.path()).filePath(QStringLiteral("ACH Files")); }
    QString Delivered(const QString& name = QStringLiteral("ACH031524_MMM.TXT")) const
    {
        return QDir(AchFiles()).filePath(name);
    }
    QString Working(const QString& name = QStringLiteral("ACH031524_MMM.TXT")) const
    {
        return QDir(work.path()).filePath(name);
    }
    // A file that cannot be opened and an empty one both give an empty array; tests that must tell
    // them apart ask QFileInfo.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int Count(const QString& sql, const QVariantList& params = {})
    {
        db::Query q(Db());
        q.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        return n;
    }

    FreshLoanDatabase fresh;
    QTemporaryDir work;  // the current working folder of the run
    QString previous;
    interfaces::Clock clock;
};

} // namespace sorbectest
