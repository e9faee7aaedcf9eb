// The seven hand-off forms as the main window creates them: which loans
// each hands over, the lines it writes, the program it starts and how a
// batch waits for the e-mail program, stops and says so.
#include "service/reports/BVEMAIL.h"

#include "platform/shell/ProcessLauncher.h"
#include "platform/shell/RecordingLauncher.h"
#include "service/reports/tests/ReportsFixture.h"

#include <QFileDevice>
#include <QThread>
#include <QTemporaryDir>

namespace {

// launcher records each start and runs nothing, while wait plays the pauses of a batch, so most
// tests need no real process. Tests that do need one pass their own launcher.
class HandOffForms : public ::testing::Test, public ReportsFixture {
protected:
    QString Folder() const { return app.InstallationFolder; }
    // N open loans due 03/01/2024, numbered from 1000 in an order the database
    // does not keep by itself.
    void AddLoans(int n) {
        // Inserted from the highest number down: AddLoans(3) adds 1002, 1001, 1000. A batch that
        // took the rows in insertion order would begin with 1002 and fail the order checks.
        for (int i = n - 1; i >= 0; --i) AddLoan({.loan = QString::number(1000 + i)});
    }
    // Creating the form performs the whole hand-off, waits included, so HandedOver is final as
    // soon as CreateForm returns.
    template <class Form>
    int Run(shell::Launcher& launcher) {
        auto form = forms::CreateForm<Form>(app, dm(), vars, launcher, wait);
        return form->HandedOver();
    }
    // One request line: the loan padded with blanks to ten characters, the type at index 10, then
    // the fields unchanged and CR LF. Loan 1001 of type 2 gives "1001", six blanks, "2" and the
    // fields.
    static QString Line(const QString& loan, char type, const char* fields) {
        return loan.leftJustified(10) + QLatin1Char(type) + QLatin1String(fields) + "\r\n";
    }

    shell::RecordingLauncher launcher;
    // ReportsFixture is a base class, so app is already built when this initializer reads its
    // folder.
    ScriptedWait wait{app.InstallationFolder};
};

TEST_F(HandOffForms, SingleFormsWriteTheirDatesStartTheProgramAndDoNotWait) {
    AddLoan({.loan = "1001"});
    email::WriteRequestFile(Folder(), "LEFT OVER FROM AN EARLIER RUN");
    vars.SelectedLoan = "1001";
    vars.SelectedPayoffDate = QDate(2024, 4, 30);
    EXPECT_EQ(Run<TfmBVEMAIL2>(launcher), 1);
    EXPECT_EQ(Read(RequestFile()), Line("1001", '2', "04/30/202404/30/2024").toLatin1());
    // The file of the first run still lies in the folder, as the launcher only records. The exact
    // comparison below therefore also shows that a new request replaces the old text and is not
    // appended to it.
    EXPECT_EQ(Run<TfmBVEMAIL6>(launcher), 1);  // today, from the application's clock, twice
    EXPECT_EQ(Read(RequestFile()), Line("1001", '6', "03/20/202403/20/2024").toLatin1());
    const shell::RecordingLauncher::Call call{"Nortavel.exe", Folder()};
    EXPECT_EQ(launcher.Calls(), (QList<shell::RecordingLauncher::Call>{call, call}));
    EXPECT_EQ(wait.pauses, 0);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(HandOffForms, ASingleFormSaysWhenTheProgramDidNotStart) {
    vars.SelectedLoan = "1001";
    launcher.SetResult(false, "Cannot start Nortavel.exe: /opt/loans/bin/nortavel was not found");
    // A request counts as handed over only once the program has started, so the result is 0
    // although the file was written.
    EXPECT_EQ(Run<TfmBVEMAIL6>(launcher), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Cannot start Nortavel.exe: /opt/loans/bin/nortavel was not found");
    EXPECT_EQ(boxes.Last().caption, "Email Returned Check Letter");
    EXPECT_TRUE(QFile::exists(RequestFile()));  // written: a later start may still take it
}

TEST_F(HandOffForms, ABatchHandsOverTheFirstHundredInLoanOrderOneFileAtATime) {
    // Fifty more than one batch takes. Because the highest numbers go in first, cutting to 100
    // before sorting would pick 1149 down to 1050 instead of 1000 to 1099.
    AddLoans(150);
    email::WriteRequestFile(Folder(), "LEFT OVER FROM AN EARLIER RUN");
    vars.RangeBeginDate = QDate(2024, 3, 1);
    vars.RangeEndDate = QDate(2024, 3, 31);
    // The stand-in program: it appends the file to its log and deletes it.
    QTemporaryDir bin;
    const QString log = bin.filePath("requests.log");
    {
        QFile script(bin.filePath("nortavel"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // EMAIL.TXT has no path here, so the script finds it only when started in the installation
        // folder. It deletes the file after copying it, and that deletion is the sign that the
        // request was taken.
        script.write("#!/bin/sh\ncat EMAIL.TXT >> '" + log.toUtf8() + "'\nrm -f EMAIL.TXT\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    shell::ProcessLauncher program(bin.path());
    wait.takeFile = false;
    // The 10-second pause, shortened: the stand-in's run, at most 10 s.
    struct RealWait : email::RequestWait {
        // A local struct cannot reach the fixture's members, so the path is handed in before the
        // form is created.
        QString file;
        int pauses = 0;
        // Ignores the interval asked for and looks every 10 ms, up to 1000 times. It returns true
        // even if the file is still there, which leaves the decision to the form's own count of
        // pauses.
        bool Pause(std::chrono::milliseconds, int, int) override {
            ++pauses;
            for (int i = 0; i < 1000 && QFile::exists(file); ++i) QThread::msleep(10);
            return true;
        }
    } realWait;
    realWait.file = RequestFile();
    auto form = forms::CreateForm<TfmBVEMAIL3>(app, dm(), vars, program, realWait);
    EXPECT_EQ(form->HandedOver(), 100);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    // The selection ends on the first loan of the batch, not on 1099, the last one handed over.
    EXPECT_EQ(vars.SelectedLoan, "1000");
    QByteArray expected;
    for (int i = 0; i < 100; ++i) expected += Line(QString::number(1000 + i), '3', "03/01/202403/31/2024").toLatin1();
    EXPECT_EQ(Read(log), expected);  // no left-over line, each file one line, in LOAN order
    EXPECT_FALSE(QFile::exists(RequestFile()));
}

TEST_F(HandOffForms, AnEmptySelectionWritesNothingAndStartsNothing) {
    AddLoan({.loan = "1001", .due = QDate(2024, 5, 1)});
    email::WriteRequestFile(Folder(), "LEFT OVER");
    // A loan outside the selection, set beforehand so that the empty value checked below proves
    // the batch cleared it.
    vars.SelectedLoan = "9999";
    vars.RangeBeginDate = QDate(2024, 3, 1);
    vars.RangeEndDate = QDate(2024, 3, 31);
    EXPECT_EQ(Run<TfmBVEMAIL4>(launcher), 0);
    EXPECT_FALSE(QFile::exists(RequestFile()));  // the leftover is gone, nothing new written
    EXPECT_TRUE(launcher.Calls().isEmpty());
    EXPECT_EQ(vars.SelectedLoan, "");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(HandOffForms, AProgramThatNeverTakesTheFileStopsTheBatchAtTheBound) {
    AddLoans(3);
    QFile ini(QDir(Folder()).filePath("loans.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // The leading newline keeps the section header on its own line whatever the file ended with.
    // The file is closed before the form is created, so the setting is on disk by then.
    ini.write("\n[Email]\nwaitminutes=2\n");
    ini.close();
    vars.RangeBeginDate = vars.RangeEndDate = QDate(2024, 3, 1);
    wait.takeFile = false;
    // The first request counts because its program started, even though the file was never taken.
    // The other two are not written, since that would overwrite a request still waiting.
    EXPECT_EQ(Run<TfmBVEMAIL5>(launcher), 1);
    EXPECT_EQ(wait.pauses, 12);  // 2 minutes of 10-second tests
    EXPECT_EQ(wait.intervals.front(), std::chrono::milliseconds(10000));
    EXPECT_EQ(launcher.Calls().size(), 1);
    EXPECT_EQ(Read(RequestFile()), Line("1000", '5', "03/01/202403/01/2024").toLatin1());  // still there
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "The e-mail program did not take request 1 of 3 within 2 minutes; the batch was "
                                 "stopped. 1 of 3 requests were handed over to the e-mail program.");
    EXPECT_EQ(boxes.Last().caption, "Email Delinquent Demand Letter");
}

TEST_F(HandOffForms, CancelDuringTheSecondWaitLeavesTwoHandedOverAndNoThird) {
    AddLoans(3);
    vars.RangeBeginDate = vars.RangeEndDate = QDate(2024, 3, 1);
    // The first pause takes the file of 1000, then 1001 is written and started, and the second
    // pause cancels before taking it. Hence two starts and two handed over, but only one taken.
    wait.cancelAt = 2;
    EXPECT_EQ(Run<TfmBVEMAIL3>(launcher), 2);
    EXPECT_EQ(wait.taken, QStringList{Line("1000", '3', "03/01/202403/01/2024")});
    EXPECT_EQ(Read(RequestFile()), Line("1001", '3', "03/01/202403/01/2024").toLatin1());  // left for the program
    EXPECT_EQ(launcher.Calls().size(), 2);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "The batch was cancelled. 2 of 3 requests were handed over to the e-mail program.");
}

TEST_F(HandOffForms, AMissingProgramIsNamedAndTheBatchEndsWithoutWaiting) {
    AddLoans(3);
    vars.RangeBeginDate = vars.RangeEndDate = QDate(2024, 3, 1);
    // An empty folder makes the real launcher's search fail. The request is written before the
    // start is tried, so the file of 1000 remains while the count stays 0.
    QTemporaryDir emptyBin;
    shell::ProcessLauncher program(emptyBin.path());
    EXPECT_EQ(Run<TfmBVEMAIL3>(program), 0);
    EXPECT_EQ(wait.pauses, 0);
    EXPECT_EQ(Read(RequestFile()), Line("1000", '3', "03/01/202403/01/2024").toLatin1());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.Last().text.indexOf("Nortavel.exe"), -1) << boxes.Last().text.toStdString();
    EXPECT_NE(boxes.Last().text.indexOf("0 of 3 requests were handed over"), -1);
}

TEST_F(HandOffForms, StatementAndRateBatchesSelectTheirOwnLoans) {
    AddLoan({.loan = "1001"});
    // A null string, stored as SQL NULL and not as empty text.
    AddLoan({.loan = "1002", .email = QVariant(QMetaType(QMetaType::QString))});  // no address
    AddLoan({.loan = "1003", .statements = "N"});
    AddLoan({.loan = "1004", .payoff = QDate(2024, 1, 31)});
    AddLoan({.loan = "1005", .due = QDate(2030, 1, 1)});  // any due date: the billing range is not applied
    vars.RangeBeginDate = QDate(2024, 1, 1);
    vars.RangeEndDate = QDate(2024, 1, 31);
    // 1002, 1003 and 1004 each fail one condition, leaving 1001 and 1005. The January range serves
    // only as the two dates in their lines.
    EXPECT_EQ(Run<TfmBVEMAIL1>(launcher), 2);
    EXPECT_EQ(wait.taken, (QStringList{Line("1001", '1', "01/01/202401/31/2024"),
                                       Line("1005", '1', "01/01/202401/31/2024")}));

    Exec("insert into RATES (RATEINDEXCODE, BEGINDATE, ANNUALRATE) values (?, ?, ?)", {"P", QDate(2024, 4, 1), 8.5});
    Exec("insert into RATES (RATEINDEXCODE, BEGINDATE, ANNUALRATE) values (?, ?, ?)", {"P", QDate(2024, 1, 1), 8.0});
    AddLoan({.loan = "2002", .rateIndex = "P", .rateType = "V"});
    AddLoan({.loan = "2001", .rateIndex = "P", .rateType = "V"});
    AddLoan({.loan = "2003", .rateIndex = "P", .rateType = "F"});                           // fixed rate
    AddLoan({.loan = "2004", .payoff = QDate(2024, 2, 1), .rateIndex = "P", .rateType = "V"});  // paid off
    AddLoan({.loan = "2005", .rateIndex = "Q", .rateType = "V"});                           // another index
    // The same wait served the statement batch, so its lines must go before the rate batch is
    // compared.
    wait.taken.clear();
    vars.SelectedRateIndex = "P";
    vars.RangeBeginDate = QDate(2024, 4, 1);
    EXPECT_EQ(Run<TfmBVEMAIL7>(launcher), 2);
    // The fields differ from the other types: the rate index padded to ten characters, then a
    // single date, the start of the range.
    EXPECT_EQ(wait.taken, (QStringList{Line("2001", '7', "P         04/01/2024"),
                                       Line("2002", '7', "P         04/01/2024")}));
    EXPECT_EQ(vars.SelectedLoan, "2001");
    // The 8.5 rate from 04/01 would still apply on this day, but the batch looks for a rate
    // beginning exactly on the date, so nothing is selected.
    vars.RangeBeginDate = QDate(2024, 4, 2);  // no rate begins that day
    EXPECT_EQ(Run<TfmBVEMAIL7>(launcher), 0);
}

TEST_F(HandOffForms, ARequestFileThatCannotBeWrittenIsTheErrorBoxAndNothingStarts) {
    vars.SelectedLoan = "1001";
    // A folder of that name makes opening the file for writing fail whatever rights the test runs
    // with.
    QDir(Folder()).mkdir("EMAIL.TXT");  // a folder where the file should go
    Run<TfmBVEMAIL6>(launcher);
    ASSERT_EQ(boxes.Count(), 1);  // the default error box
    // The application's caption, not the form's own: a failed write is reported differently from a
    // failed start, which uses the form's title.
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
    EXPECT_NE(boxes.Last().text.indexOf("EMAIL.TXT"), -1) << boxes.Last().text.toStdString();
    EXPECT_TRUE(launcher.Calls().isEmpty());
}

} // namespace
