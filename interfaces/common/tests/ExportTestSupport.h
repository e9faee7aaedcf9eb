#pragma once
// What the export programs' tests share: a fresh installation (its folder is
// the installation folder), a separate current working folder, the clock on
// 03/15/2024, loans and journal rows put in, a date-range program run as a
// user runs it (the dates typed, OK or Cancel pressed, the boxes answered
// and recorded) and the files read back as lines.
#include "interfaces/common/DateRangeExport.h"
#include "interfaces/common/InterfaceProgram.h"
#include "platform/db/Database.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MessageBox.h"
#include "testsupport/FreshLoanDatabase.h"
#include "testsupport/PrivateModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace exporttest {

struct Loan {
    QString loan = QStringLiteral("1001");
    QString lastName = QStringLiteral("LEE");
    QString firstName = QStringLiteral("ANN");
    QString branch = QStringLiteral("BR1");
    QString loanType = QStringLiteral("C");
    QString broker = QStringLiteral("B01");
    QDate noteDate = QDate(2024, 3, 15);
    QDate maturityDate = QDate(2029, 3, 15);  // null: none
    double principal = 1500.0;
    double interest = 12.345;
    double rate = 7.25;
    double paymentDue = 250.0;
    QDate dueDate = QDate(2024, 4, 1);        // null: none
    int daysLate = 5;
    double lateDue = 0.0;
    QDate payoff;                             // null: open
};

// A box as it was shown.
struct Box {
    QString text;
    QString caption;
};

// What one run showed and left.
struct Outcome {
    bool started = false;
    bool terminated = false;
    std::vector<Box> boxes;
    QString beginShown, endShown, caption;
    QStringList texts() const
    {
        QStringList all;
        for (const Box& b : boxes) all << b.text;
        return all;
    }
};

inline QVariant DateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

class ExportFixture : public ::testing::Test {
public:
    const QDate today = QDate(2024, 3, 15);
    // The files are their owner's only all the same.
    testsupport::UmaskScope openUmask{022};

    void SetUp() override
    {
        if (IsSkipped()) return;
        ASSERT_TRUE(work.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        clock.Set(QDateTime(today, QTime(9, 30)));
    }
    void TearDown() override
    {
        if (!previous.isEmpty()) QDir::setCurrent(previous);
    }

    db::Database& Db() { return fresh.dm->dbLOANS; }

    void AddLoan(const Loan& l)
    {
        Db().ExecSQL(QStringLiteral("insert into LOANS (LOAN, LASTNAME, FIRSTNAME, BRANCHCODE, LOANTYPECODE, BROKERID, "
                                    "NOTEDATE, MATURITYDATE, CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, "
                                    "NOTERATE, CURRENTPAYMENTDUE$, CURRENTDUEDATE, CURRENTDAYSLATE, CURRENTLATEDUE$, "
                                    "PAYOFFDATE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {l.loan, l.lastName, l.firstName, l.branch, l.loanType, l.broker, DateOrNull(l.noteDate),
                      DateOrNull(l.maturityDate), l.principal, l.interest, l.rate, l.paymentDue, DateOrNull(l.dueDate),
                      l.daysLate, l.lateDue, DateOrNull(l.payoff)});
    }

    QString Installed(const QString& name) const { return QDir(fresh.folder.path()).filePath(name); }
    QString Working(const QString& name) const { return QDir(work.path()).filePath(name); }

    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file's lines, each checked to end with CR LF; empty for an empty file.
    static QStringList Lines(const QString& path)
    {
        const QString text = QString::fromUtf8(Read(path));
        if (text.isEmpty()) return {};
        EXPECT_TRUE(text.endsWith(QLatin1String("\r\n"))) << path.toStdString();
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    // A date-range program started with ORDER over the installation: BEFORE
    // may look at or change the dialog, then BEGIN and END are typed and OK
    // pressed (Cancel when OK is false).
    template <class Dialog>
    Outcome RunDateRange(const QString& title, interfaces::InterfaceOrder order, const QString& begin,
                         const QString& end, bool ok = true, const std::function<void(Dialog&)>& before = {})
    {
        Outcome run;
        forms::Application app;
        forms::MessageBoxHookScope boxes([&](const forms::MessageBoxRequest& request) {
            run.boxes.push_back({request.text, request.caption});
            return forms::mrOk;
        });
        forms::ModalHookScope script([&](forms::Form& shown) {
            auto* form = dynamic_cast<Dialog*>(&shown);
            if (!form) return forms::mrCancel;
            run.caption = form->Caption();
            run.beginShown = form->deBeginDate->text();
            run.endShown = form->deEndDate->text();
            if (before) before(*form);
            form->deBeginDate->setText(begin);
            form->deEndDate->setText(end);
            (ok ? form->OKBtn : form->CancelBtn)->Click();
            return forms::mrNone;
        });
        auto parts = shared::StartProgram(app, fresh.folder.path(), title.toUpper() + QStringLiteral(".HLP"),
                                          interfaces::Framed(title, clock, std::move(order)));
        run.started = parts != nullptr;
        run.terminated = app.Terminated();
        return run;
    }

    FreshLoanDatabase fresh;
    QTemporaryDir work;  // the current working folder of the run
    QString previous;
    interfaces::Clock clock;
};

} // namespace exporttest
