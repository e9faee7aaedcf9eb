// The commands' protocol with stub forms: the loan check, the transaction
// each command ends (rolled back after a cancel or an error, committed after
// OK), the return to the bookmarked row, the posting loops, the ledger-card
// hub, and the statement hand-off to the e-mail program.
#include "BrevantaFixture.h"

#include "brevanta/BVEMAIL.h"
#include "platform/shell/ProcessLauncher.h"
#include "platform/text/Exception.h"

#include <QDir>
#include <QFile>

namespace {

// Every form a command opens, as a stub.
class BrevantaProtocol : public BrevantaFixture {
protected:
    void SetUp() override {
        BrevantaFixture::SetUp();
        // After a skip in the base SetUp there may be no database to add the loans to.
        if (::testing::Test::IsSkipped()) return;
        AddThreeLoans();
    }
    // Each stub is named after its slot without the leading T, and that is the name the tests look
    // for in made. The receipt printer is not set here; the test that counts receipts supplies its
    // own.
    brevanta::BrevantaForms AllStubs() {
        brevanta::BrevantaForms f;
        f.TrfBVFS0001 = Stub("rfBVFS0001");
        f.TfmBVFS0101 = Stub("fmBVFS0101");
        f.TfmBVSF0101 = Stub("fmBVSF0101");
        f.TfmBVSF0201 = Stub("fmBVSF0201");
        f.TfmBVSF0301 = Stub("fmBVSF0301");
        f.TvfBVSF0401 = Stub("vfBVSF0401");
        f.TfmBVSF0501 = Stub("fmBVSF0501");
        f.TvfBVSF0601 = Stub("vfBVSF0601");
        f.TfmBVSF0701 = Stub("fmBVSF0701");
        f.TfmBVSF0800 = Stub("fmBVSF0800");
        f.TfmBVSF0900 = Stub("fmBVSF0900");
        f.TfmBVSF1000 = Stub("fmBVSF1000");
        f.TfmBVSF1001 = Stub("fmBVSF1001");
        f.TfmBVSF1101 = Stub("fmBVSF1101");
        f.TfmBVSF1201 = Stub("fmBVSF1201");
        f.TfmBVSF1301 = Stub("fmBVSF1301");
        f.TfmSELECTGRID = Stub("fmSELECTGRID");
        f.TfmBVSF1401 = Stub("fmBVSF1401");
        f.TfmBVPO0101 = Stub("fmBVPO0101");
        f.TfmBVPO0201 = Stub("fmBVPO0201");
        f.TfmBVPO0301 = Stub("fmBVPO0301");
        f.TfmBVPO0401 = Stub("fmBVPO0401");
        f.TfmBVEMAIL2 = Stub("fmBVEMAIL2");
        // The ledger-card preview is not a form, so it enters its own name in made to be counted
        // along with the stubs.
        f.previewLedgerCards = [this] { made << "rfBVSF0901"; };
        return f;
    }
    // What a form's OK does: its row written, the flags of a saved entry.
    void SaveALoan(const char* loan) {
        // Written on the window's own connection and not committed here, so whether the row
        // survives depends on how the command ends its transaction.
        fresh.dm->dbLOANS.ExecSQL("insert into LOANS (LOAN, LASTNAME, LOANSTATUSCODE) values (?, ?, ?)",
                                  {loan, "AAAFIRST", "A"});
        // Both flags at 0 mark a saved entry. A hook that plays a cancel has to set EntryCancelled
        // after this call.
        vars.RetryEntry = 0;
        vars.EntryCancelled = 0;
    }
    // Reads through the same connection that wrote the row, so it also sees a row not yet
    // committed. To prove a commit, roll back and ask again, as the protocol test does.
    bool LoanExists(const char* loan) {
        db::Query q(fresh.dm->dbLOANS);
        q.SetSQL("select count(*) as N from LOANS where LOAN = :LOAN");
        q.ParamByName("LOAN").SetAsString(loan);
        q.Open();
        return q.FieldByName("N").AsInteger() == 1;
    }
};

TEST_F(BrevantaProtocol, WithNoCurrentLoanTheLoanCommandsAskForOneAndOpenNothing) {
    Open(AllStubs());
    vars.SelectedLoan = QString("   ");
    // Answers any form that opens by mistake, so a broken check shows up as an entry in made and
    // does not leave the test waiting on a dialog. It also cancels the forms of the second half.
    forms::ModalHookScope cancelAll([](forms::Form&) { return forms::mrCancel; });
    for (const char* command : {"ModifyExistingLoan", "PostPayment", "ViewBorrowerInformation",
                                "DisplayUpdateNotesComments", "AmortizationSchedule", "PaymentCoupons",
                                "CustomerStatement", "PayoffWorksheet", "PostPayoff", "ModifyLoanBalances",
                                "PostTransactionHistory", "LoanHistoryProcessing"}) {
        boxes.Clear();
        made.clear();
        vars.SelectedLoan = QString();
        // Comparing the write counter before and after shows that a refused command wrote nothing
        // at all, not merely that it rolled back.
        const quint64 writes = fresh.dm->dbLOANS.WritesDone();
        // The result is true even though the command turns the user away: a missing loan is
        // reported through the message box, not through the return value.
        EXPECT_TRUE(window->RunCommand(command)) << command;
        // Has to stop the test when it fails, because the next lines read the last box.
        ASSERT_EQ(boxes.Count(), 1) << command;
        EXPECT_EQ(boxes.Last().text, "Please Select a Loan") << command;
        EXPECT_EQ(boxes.Last().caption, "Invalid") << command;
        EXPECT_EQ(vars.RetryEntry, 1) << command;
        EXPECT_TRUE(made.isEmpty()) << command << ": " << made.join(",").toStdString();
        EXPECT_EQ(fresh.dm->dbLOANS.WritesDone(), writes) << command;
    }

    // These need no loan: their forms open.
    const std::pair<const char*, const char*> opening[] = {
        {"AddNewLoan", "fmBVSF0101"},      {"LedgerCard", "fmBVSF0900"},
        {"PrintMultipleCustomerStatements", "fmSELECTGRID"},
        {"DailyProcessing", "fmBVPO0101"}, {"MonthEndProcessing", "fmBVPO0201"},
        {"YearEndProcessing", "fmBVPO0301"},
    };
    for (const auto& [command, form] : opening) {
        boxes.Clear();
        made.clear();
        // Cleared for every command, since one that opened before may have left a loan selected.
        vars.SelectedLoan = QString();
        window->RunCommand(command);
        EXPECT_EQ(boxes.Count(), 0) << command << ": " << boxes.Texts().join(";").toStdString();
        EXPECT_EQ(made, QStringList{form}) << command;
    }
}

// The stub writes a loan in every case, also before a cancel or an error, so there is always
// something to roll back. What then counts is whether that row is still there after the command.
TEST_F(BrevantaProtocol, CancelOrAnErrorRollsBackOkCommitsAndTheGridReturnsToItsRow) {
    enum class End { Ok, Cancel, Error };
    struct Case {
        const char* command;
        End end;
        bool saved;
    };
    // Three of the ten cases save, one each for AddNewLoan, DailyProcessing and
    // LoanHistoryProcessing. That is where the second 3 in the record count at the end comes from,
    // so a further saving case must raise it.
    const Case cases[] = {
        {"AddNewLoan", End::Ok, true},           {"AddNewLoan", End::Cancel, false},
        {"AddNewLoan", End::Error, false},       {"DailyProcessing", End::Ok, true},
        {"DailyProcessing", End::Cancel, false}, {"DailyProcessing", End::Error, false},
        {"LoanHistoryProcessing", End::Ok, true}, {"LoanHistoryProcessing", End::Error, false},
        {"ModifyLoanBalances", End::Cancel, false}, {"DisplayUpdateNotesComments", End::Error, false},
    };
    Open(AllStubs());
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a loan number of its own, from 0900 to 0909, so a row from an earlier
        // case cannot be taken for this one's.
        const QByteArray loan = QByteArray("0") + QByteArray::number(900 + n++);
        ClickLoan("1001");
        ASSERT_EQ(vars.SelectedLoan.Value(), "1001");
        boxes.Clear();
        forms::ModalHookScope script([&](forms::Form& form) {
            SaveALoan(loan.constData());
            if (c.end == End::Cancel) vars.EntryCancelled = 1;
            // The flags say OK, but the handler fails after writing.
            if (c.end == End::Error) form.RunHandler([] { throw text::Exception("Procedure LSETUP failed"); });
            return c.end == End::Ok ? forms::mrOk : forms::mrCancel;
        });
        window->RunCommand(c.command);
        const std::string what = std::string(c.command) + " " + std::to_string(int(c.end));
        EXPECT_EQ(LoanExists(loan.constData()), c.saved) << what;
        if (c.end == End::Error) {
            ASSERT_EQ(boxes.Count(), 1) << what;
            EXPECT_EQ(boxes.Last().text, "Procedure LSETUP failed.") << what;
        }
        // Browsed again in a transaction that holds nothing of the command.
        EXPECT_TRUE(fresh.dm->dbLOANS.InTransaction()) << what;
        // Ends the browsing transaction and looks a second time: a row that was only pending would
        // have been visible in the first check and is gone in this one.
        fresh.dm->dbLOANS.Rollback();
        EXPECT_EQ(LoanExists(loan.constData()), c.saved) << what;
        // Puts back the read transaction that the next case's grid click and browsing start from.
        fresh.dm->dbLOANS.StartTransaction(db::TransactionMode::Read);
        // The bookmarked row, for the commands that keep one.
        if (QString(c.command) != "AddNewLoan" && QString(c.command) != "DailyProcessing") {
            EXPECT_EQ(GridLoan(), "1001") << what;
            EXPECT_EQ(vars.SelectedLoan.Value(), "1001") << what;
        }
    }
    // The loans saved show in the grid, reopened.
    EXPECT_EQ(data->quBrevanta.RecordCount(), 3 + 3);
}

// The stub answers OK every time and raises EntryCancelled only on its third showing. Three forms
// made thus show that the loop ends on the flag and not on the modal result.
TEST_F(BrevantaProtocol, PostTransactionHistoryOffersANewFormUntilOneIsCancelled) {
    Open(AllStubs());
    ClickRow(2);
    int shown = 0;
    forms::ModalHookScope script([&](forms::Form&) {
        ++shown;
        vars.EntryCancelled = shown < 3 ? 0 : 1;
        return forms::mrOk;
    });
    window->RunCommand("PostTransactionHistory");
    EXPECT_EQ(made, (QStringList{"fmBVSF1301", "fmBVSF1301", "fmBVSF1301"}));
    EXPECT_EQ(vars.SelectedLoan.Value(), "1002");
}

TEST_F(BrevantaProtocol, PostPaymentPrintsTheReceiptOnlyAfterACleanPostingThatAskedForIt) {
    struct Case {
        int printAfterSave;
        int retryEntry;
        bool printed;
    };
    // In order: asked for and posted, so printed; posted but not asked for; asked for but marked
    // for retry, so not printed.
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
    for (const Case& c : cases) {
        // Each case needs a window with its own receipt counter. The old window goes first and the
        // data it works on after it.
        window.reset();
        data.reset();
        // The variable has the same name as the forms namespace. The lines below still compile
        // because a name in front of :: is looked up only among namespaces and types.
        brevanta::BrevantaForms forms = AllStubs();
        int receipts = 0;
        forms.printReceipt = [&] { ++receipts; };
        Open(forms);
        forms::ModalHookScope script([&](forms::Form&) {
            // Checked while the form is showing: the command must have preset the code and filled
            // the reference with 20 blanks before the form opens.
            EXPECT_EQ(vars.ReceiptTransactionCode.Value(), "01");
            EXPECT_EQ(vars.ReceiptReference.Value(), QString(20, ' '));
            vars.PrintAfterSave = c.printAfterSave;
            vars.RetryEntry = c.retryEntry;
            vars.EntryCancelled = 0;
            return forms::mrOk;
        });
        window->RunCommand("PostPayment");
        EXPECT_EQ(receipts, c.printed ? 1 : 0) << c.printAfterSave << "/" << c.retryEntry;
    }
}

// The card is shown four times: the first asks for the preview, the second for the notes, the
// third for a posting, and the fourth ends the command by OK or cancel. Both endings must leave
// the same loan selected and the same row in the grid.
TEST_F(BrevantaProtocol, TheLedgerCardHubReturnsToTheCardAfterEachSideTripUntilOkOrCancel) {
    for (const bool cancelAtEnd : {false, true}) {
        window.reset();
        data.reset();
        made.clear();
        Open(AllStubs());
        ClickRow(1);
        QStringList shown;
        int card = 0;
        forms::ModalHookScope script([&](forms::Form& form) {
            // Records only what is shown as a dialog. The preview is not, which is why the first
            // two cards stand next to each other in the expected list; its single run is counted
            // through made.
            shown << form.objectName();
            if (form.objectName() == "fmBVSF0501") {
                vars.RetryEntry = 0;
                vars.EntryCancelled = 0;
                return forms::mrOk;
            }
            if (form.objectName() == "fmBVSF1301") {
                vars.EntryCancelled = 1;  // the posting form cancelled at once
                return forms::mrCancel;
            }
            // Reached only for the card itself. Each time it comes back it needs an open
            // transaction and the loan table on the selected loan, also after a side trip that
            // ended its own.
            EXPECT_EQ(fresh.dm->dbLOANS.InTransaction(), true);
            EXPECT_EQ(fresh.dm->taLOANS.FieldByName("LOAN").AsString().trimmed(), "1001");
            switch (card++) {
            // The request flags are raised once and not lowered by this hook. Were the hub to
            // leave one standing, the preview, notes or posting would come up again and the
            // expected list would no longer match.
            case 0: vars.PrintAfterSave = 1; vars.EntryCancelled = 0; break;
            case 1: vars.PostNotesRequested = 1; vars.EntryCancelled = 0; break;
            case 2: vars.PostTransactionRequested = 1; vars.EntryCancelled = 0; break;
            default: vars.EntryCancelled = cancelAtEnd ? 1 : 0; break;
            }
            return forms::mrOk;
        });
        window->RunCommand("LedgerCard");
        EXPECT_EQ(shown, (QStringList{"fmBVSF0900", "fmBVSF0900", "fmBVSF0501", "fmBVSF0900", "fmBVSF1301",
                                      "fmBVSF0900"}))
            << cancelAtEnd;
        EXPECT_EQ(made.count("rfBVSF0901"), 1);
        EXPECT_EQ(made.count("fmBVSF0900"), 4);  // made anew after every side trip
        EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
        EXPECT_EQ(GridLoan(), "1001");
    }
}

// The same hook answers both commands and asks for e-mail each time. The statement must end in one
// request file and one start of the mailer, the payoff in the e-mail form instead of the
// worksheet.
TEST_F(BrevantaProtocol, CustomerStatementWithEmailWritesOneRequestAndPayoffWithEmailShowsNoWorksheet) {
    Open(AllStubs());
    ClickRow(1);
    vars.RangeBeginDate = QDate(2024, 1, 1);
    vars.RangeEndDate = QDate(2024, 1, 31);
    forms::ModalHookScope script([&](forms::Form& form) {
        // The worksheet is made, as the list at the end shows, but must not be shown; were it
        // shown, this hook would see it.
        EXPECT_NE(form.objectName(), "fmBVSF1001");
        vars.EmailRequested = 1;
        vars.RetryEntry = 0;
        vars.EntryCancelled = 0;
        return forms::mrOk;
    });
    window->RunCommand("CustomerStatement");
    QFile request(QDir(fresh.folder.path()).filePath("EMAIL.TXT"));
    ASSERT_TRUE(request.open(QIODevice::ReadOnly));
    // The loan is padded to ten characters, followed by a 1, both dates as MM/DD/YYYY without
    // separators, and CR LF.
    EXPECT_EQ(request.readAll(), QByteArray("1001      101/01/202401/31/2024\r\n"));
    // Must be back at 0, or the next command would start with an e-mail request nobody made.
    EXPECT_EQ(vars.EmailRequested, 0);
    ASSERT_EQ(launcher.Calls().size(), 1);

    made.clear();
    window->RunCommand("PayoffWorksheet");
    EXPECT_EQ(made, (QStringList{"fmBVSF1000", "fmBVSF1001", "fmBVEMAIL2"}));
    EXPECT_EQ(vars.EmailRequested, 0);
}

// Needs neither the window nor loans in the database: the tests set the variables themselves and
// create the e-mail form directly.
class BrevantaHandOff : public BrevantaFixture {};

// The form does its work while being created and is never shown, so the loan and the date range
// have to be set beforehand.
TEST_F(BrevantaHandOff, OneStatementRequestReplacesALeftoverFileAndStartsTheMailerWithoutWaiting) {
    const QString path = QDir(fresh.folder.path()).filePath("EMAIL.TXT");
    {
        QFile leftover(path);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        // Two records of 33 bytes, longer than the single one to come. Appending to the file, or
        // writing over it without cutting it off, would leave some of these bytes and fail the
        // comparison.
        leftover.write("99999     301/01/202301/31/2023\r\n88888     301/01/202301/31/2023\r\n");
    }
    vars.SelectedLoan = QString("12345");
    vars.RangeBeginDate = QDate(2024, 1, 1);
    vars.RangeEndDate = QDate(2024, 1, 31);
    auto form = forms::CreateForm<brevanta::TfmBVEMAIL1>(app, vars, launcher);
    EXPECT_EQ(form->Caption(), "Email Customer Statement");
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("12345     101/01/202401/31/2024\r\n"));
    ASSERT_EQ(launcher.Calls().size(), 1);
    EXPECT_EQ(launcher.Calls().front().program, "Nortavel.exe");
    EXPECT_EQ(launcher.Calls().front().workingFolder, fresh.folder.path());
    // The real launcher runs it by its absolute path in the program folder.
    shell::ProcessLauncher real("/opt/loans/bin");
    // The program name is turned to lower case and loses its .exe before it is joined to the
    // folder.
    EXPECT_EQ(real.ProgramPath("Nortavel.exe"), "/opt/loans/bin/nortavel");
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(BrevantaHandOff, AMissingMailerIsNamedAndTheRequestStays) {
    // The launcher is told to report a failure before the form is created, because creation is
    // when it is called.
    launcher.SetResult(false, "/opt/loans/bin/nortavel was not found");
    vars.SelectedLoan = QString("12345");
    vars.RangeBeginDate = QDate(2024, 1, 1);
    vars.RangeEndDate = QDate(2024, 1, 31);
    // The returned form is not kept and is destroyed at the end of this statement; the message and
    // the file it leaves are what is checked.
    forms::CreateForm<brevanta::TfmBVEMAIL1>(app, vars, launcher);
    ASSERT_EQ(boxes.Count(), 1);
    // The name is sought in the spelling the form uses, with capital and extension, so the
    // launcher's own lower-case path in the message would not be enough.
    EXPECT_TRUE(boxes.Last().text.contains("Nortavel.exe")) << boxes.Last().text.toStdString();
    EXPECT_EQ(boxes.Last().caption, "Email Customer Statement");
    EXPECT_TRUE(QFile::exists(QDir(fresh.folder.path()).filePath("EMAIL.TXT")));
}

} // namespace
