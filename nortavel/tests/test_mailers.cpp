// The mailers on a small installation: the PDF each writes into the
// installation folder, the mail each offers, and what happens without an
// address, without the report, without a mail client; the payoff worksheet
// with its fee dialog.
#include "nortavel/PAYOFF01.h"
#include "nortavel/tests/NortavelFixture.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/mail/ComposeBinding.h"
#include "platform/mail/tests/FakeCompose.h"
#include "testsupport/PrivateModes.h"

namespace {

using namespace nortavel;

// Loan 12345 is ready for each test, and the mail API records unless a test replaces the binding.
// The balance of 10,000.00 at 7.3 % keeps interest easy to follow: 10,000.00 x 7.3 / 365 / 100 =
// 2.00 a day.
class Mailers : public NortavelFixture, public ::testing::Test {
protected:
    Mailers() {
        TestLoan loan;
        loan.loan = QStringLiteral("12345");
        loan.lastName = QStringLiteral("Lindqvist");
        AddLoan(loan);
        Set("12345", {{"CURRENTPRINCIPALBALANCE$", 10000.0}, {"CURRENTINTERESTRATE", 7.3},
                      {"CURRENTINTERESTACCRUED$", 0.0}, {"CURRENTDUEDATE", QDate(2024, 4, 19)}});
    }
    // A column name cannot be bound as a parameter, so it is written into the statement, one
    // update per column; the value and the loan are bound.
    void Set(const QString& loan, const std::vector<std::pair<const char*, QVariant>>& columns) {
        for (const auto& [column, value] : columns)
            Exec(QStringLiteral("update LOANS set %1 = ? where LOAN = ?").arg(QLatin1String(column)), {value, loan});
    }
    // Checks that exactly one message was sent and returns it. A function with a result cannot use
    // ASSERT, so an empty message is returned when none was sent. The reference points into the
    // recorder's list and does not survive sent.clear().
    const mail::MapiMessage& OnlyMail() {
        EXPECT_EQ(Recorded().sent.size(), 1u);
        static const mail::MapiMessage none;
        return Recorded().sent.empty() ? none : Recorded().sent.front();
    }
};

TEST_F(Mailers, StatementIsRenderedAndOffered)
{
    // The statement shows its own loan's property, found by the request's
    // number without its blanks.
    TestLoan neighbour;
    neighbour.loan = QStringLiteral("23456");
    AddLoan(neighbour);
    Exec("insert into PROPERTY (LOAN, PROPERTY, STREET) values (?, 1, ?)", {"12345", "4 Elm Court"});
    Exec("insert into PROPERTY (LOAN, PROPERTY, STREET) values (?, 1, ?)", {"23456", "9 Oak Row"});
    WriteRequests({"12345     101/01/202401/31/2024"});
    {
        // Under umask 022 a file created with ordinary permissions is readable by everyone, so the
        // private check below passes only if the program restricts the PDF itself.
        const testsupport::UmaskScope openUmask(022);
        RunNortavel();
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
    const QString pdf = InstallationFile(QStringLiteral("CustomerStatement.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(testsupport::IsPrivateFile(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Ann Q Lindqvist"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("4 Elm Court"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("9 Oak Row"))) << text.toStdString();
    const mail::MapiMessage& m = OnlyMail();
    EXPECT_EQ(m.lpszSubject, QStringLiteral("Customer Statement for loan account 12345     "));
    EXPECT_EQ(m.lpszNoteText, QStringLiteral("We are sending a customer statement for your loan account.    "));
    ASSERT_EQ(m.lpRecips.size(), 1u);
    EXPECT_EQ(m.lpRecips[0].lpszAddress, QStringLiteral("ann@example.com"));
    ASSERT_EQ(m.lpFiles.size(), 1u);
    EXPECT_EQ(m.lpFiles[0].lpszPathName, pdf);
    EXPECT_EQ(m.lpFiles[0].lpszFileName, QStringLiteral("CustomerStatement.pdf"));
    // MAPI_DIALOG asks the client for its compose window, so the message is offered to the user
    // and not sent unseen.
    EXPECT_EQ(Recorded().calls.at(0).flags, mail::MAPI_LOGON_UI | mail::MAPI_NEW_SESSION | mail::MAPI_DIALOG);
    EXPECT_EQ(nvars.RecipientEmail.Value(), QStringLiteral("ann@example.com"));
    EXPECT_FALSE(QFile::exists(RequestFile()));
}

// An address of blanks counts as none. The letter is still written, but the mail API records no
// call and no message box appears.
TEST_F(Mailers, BlankAddressWritesThePdfAndOffersNothing)
{
    Set("12345", {{"EMAIL", QStringLiteral("     ")}});
    WriteRequests({"12345     603/20/202403/20/2024"});
    RunNortavel();
    EXPECT_TRUE(QFile::exists(InstallationFile(QStringLiteral("ReturnedCheckLetter.pdf"))));
    EXPECT_TRUE(Recorded().calls.empty());
    EXPECT_EQ(boxes.Count(), 0);
}

// The notice of an earlier run goes even when the new one cannot be made, so an old PDF is not
// left lying under the name of the new document.
TEST_F(Mailers, OldPdfGoesAndAMissingReportMailsNothing)
{
    const QString old = InstallationFile(QStringLiteral("Delinquent10DayNotice.pdf"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an old notice");
    }
    DropReport(QStringLiteral("Delinquent10DayNotice"));
    WriteRequests({"12345     301/01/202403/31/2024", "12345     603/20/202403/20/2024"});
    RunNortavel();
    EXPECT_FALSE(QFile::exists(old));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains(QLatin1String("Delinquent10DayNotice"))) << boxes.Last().text.toStdString();
    // The next line is still handled.
    EXPECT_EQ(OnlyMail().lpszSubject, QStringLiteral("Returned Check Letter for loan account 12345     "));
}

TEST_F(Mailers, EachLetterOffersItsOwnDocument)
{
    struct Case { const char* line; const char* pdf; const char* subject; };
    const Case cases[] = {
        {"12345     301/01/202403/31/2024", "Delinquent10DayNotice.pdf", "Delinquent 10 Day Notice for loan account "},
        {"12345     401/01/202403/31/2024", "DelinquentCollectionLetter.pdf",
         "Delinquent Collection Letter for loan account "},
        {"12345     501/01/202403/31/2024", "DelinquentDemandLetter.pdf", "Delinquent Demand Letter for loan account "},
    };
    for (const Case& c : cases) {
        // OnlyMail wants exactly one message, so what the last pass sent is cleared first. The
        // last run also closed the connection, which is why it is opened again below.
        Recorded().sent.clear();
        WriteRequests({QLatin1String(c.line)});
        Reconnect();
        RunNortavel();
        const QString pdf = InstallationFile(QLatin1String(c.pdf));
        EXPECT_TRUE(PdfText(pdf).contains(QLatin1String("Lindqvist"))) << c.pdf;
        EXPECT_EQ(OnlyMail().lpszSubject, QLatin1String(c.subject) + QStringLiteral("12345     "));
        EXPECT_EQ(OnlyMail().lpFiles.at(0).lpszPathName, pdf);
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
}

// The request gives the code as two characters, "P ", while the loan and the rate hold "P", so the
// trailing blank must not keep them from matching.
TEST_F(Mailers, RateLetterOfCodePFindsItsLoan)
{
    Set("12345", {{"RATEINDEXCODE", QStringLiteral("P")}, {"RATETYPECODE", QStringLiteral("V")},
                  {"RATEMARGIN", 2.5}, {"CURRENTANNUALCAP", 12.0}, {"CURRENTLIFETIMECAP", 15.0}});
    Exec("insert into RATES (RATEINDEXCODE, BEGINDATE, ANNUALRATE, ENDDATE) values (?, ?, ?, ?)",
         {"P", QDate(2024, 3, 1), 6.0, QDate(2024, 12, 31)});
    WriteRequests({"12345     7P         03/01/2024"});
    RunNortavel();
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(OnlyMail().lpszSubject, QStringLiteral("Interest Rate Letter for loan account 12345     "));
    EXPECT_EQ(OnlyMail().lpszNoteText, QStringLiteral("We are sending an Interest Rate Letter for your loan account.    "));
    EXPECT_TRUE(PdfText(InstallationFile(QStringLiteral("InterestRateLetter.pdf"))).contains(QLatin1String("Lindqvist")));
}

// The basis lives in nvars, which outlasts a line and a run. A statement alone does not read the
// 360 of SYSTEMPARAMETERS; a payoff line does, and the statement after it uses what it left.
TEST_F(Mailers, StatementTakesTheBasisAPayoffLineRead)
{
    Exec("update SYSTEMPARAMETERS set INTERESTDAYS = 360 where SYSTEMID = 'QVX'");
    // Thirty days before the due date: 30 days of 10,000.00 at 7.3 %.
    struct Case { QStringList lines; const char* interest; int basis; };
    // At 365 a day is 10,000.00 x 7.3 / 365 / 100 = 2.00, and 30 days are 60.00. At 360 the
    // divisor is 372, giving 1.9624 a day and 58.87 for 30 days; dividing by 360 would give 60.83.
    // The 365 case has to come first, because nvars keeps the 360 for later passes.
    const Case cases[] = {
        {{"12345     101/01/202401/31/2024"}, "$60.00", 365},
        {{"12345     203/20/202403/20/2024", "12345     101/01/202401/31/2024"}, "$58.87", 360},
    };
    for (const Case& c : cases) {
        Reconnect();
        WriteRequests(c.lines);
        // Cancels the fee dialog of the payoff line; the basis it read stays in force even so.
        forms::ModalHookScope cancel([](forms::Form& f) {
            forms::Find<forms::Button>(f, QStringLiteral("CancelBtn"))->Click();
            return forms::mrNone;
        });
        RunNortavel();
        EXPECT_EQ(nvars.InterestDayBasis, c.basis);
        const QString text = PdfText(InstallationFile(QStringLiteral("CustomerStatement.pdf")));
        EXPECT_TRUE(text.contains(QLatin1String(c.interest))) << c.interest << "\n" << text.toStdString();
    }
}

// Exit code 4 of the compose command reaches the user as General MAPI failure. Both lines are
// tried, each with its own message, and both leave the file though nothing was mailed. The message
// names the loan without its padding.
TEST_F(Mailers, FailedHandOffIsShown)
{
    FakeCompose fake;
    fake.ExitWith(4);
    // Recorded() casts binding to a RecordingBinding, so it must not be used once another binding
    // is in its place.
    binding = std::make_unique<mail::ComposeBinding>(app.InstallationFolder,
                                                     mail::MailSettings{std::nullopt, fake.Command()});
    WriteRequests({"12345     603/20/202403/20/2024", "12345     101/01/202401/31/2024"});
    RunNortavel();
    EXPECT_EQ(fake.Calls(), 2);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Texts().at(0), QStringLiteral("The returned check letter for loan 12345 was not mailed: General MAPI failure"));
    EXPECT_FALSE(QFile::exists(RequestFile()));
}

// Without a mail client nothing is sent, with or without a profile: one
// message per document names the command and where the PDF is, and the
// next line is still handled.
TEST_F(Mailers, NoMailClientIsNamedWithThePdf)
{
    // First with a profile present, then with nullopt, which means none. Both must give the same
    // messages, so a logon may not add one of its own.
    for (const std::optional<QString>& profile : {std::optional<QString>(QString()), std::optional<QString>()}) {
        boxes.Clear();
        Reconnect();
        const QString command = InstallationFile(QStringLiteral("no-such-client"));
        binding = std::make_unique<mail::ComposeBinding>(app.InstallationFolder, mail::MailSettings{profile, command});
        WriteRequests({"12345     603/20/202403/20/2024", "12345     101/01/202401/31/2024"});
        RunNortavel();
        const QString letter = InstallationFile(QStringLiteral("ReturnedCheckLetter.pdf"));
        const QString statement = InstallationFile(QStringLiteral("CustomerStatement.pdf"));
        EXPECT_TRUE(QFile::exists(letter));
        EXPECT_TRUE(QFile::exists(statement));
        const QString advice = QStringLiteral(" was not found or cannot be run. Install xdg-utils, or name a compose "
                                              "command under [Mail] compose in loans.ini. ");
        // Comparing the complete list also fixes the order, letter before statement as in the
        // request file.
        EXPECT_EQ(boxes.Texts(),
                  (QStringList{QStringLiteral("No mail client: ") + command + advice +
                                   QStringLiteral("The returned check letter for loan 12345 is in ") + letter + ".",
                               QStringLiteral("No mail client: ") + command + advice +
                                   QStringLiteral("The customer statement for loan 12345 is in ") + statement + "."}));
        EXPECT_FALSE(QFile::exists(RequestFile()));
    }
}

// With a mail client present the fake compose command receives the message.
TEST_F(Mailers, InstalledClientReceivesTheMessage)
{
    FakeCompose fake;
    binding = std::make_unique<mail::ComposeBinding>(app.InstallationFolder,
                                                     mail::MailSettings{std::nullopt, fake.Command()});
    // Without an installed client the run would take the path of the test above and the fake would
    // receive nothing.
    ASSERT_TRUE(static_cast<mail::ComposeBinding&>(*binding).Installed());
    WriteRequests({"12345     101/01/202401/31/2024"});
    RunNortavel();
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(fake.Calls(), 1);
    EXPECT_EQ(fake.Values(QStringLiteral("--attach")).size(), 1);
    EXPECT_TRUE(fake.Arguments().join(' ').contains(QLatin1String("ann@example.com")));
}

// Gives the loan a prepayment penalty: a note of 2023-01-01 with a term of 24 months runs to
// 2024-12-31, and the penalty covers the days from the payoff date to that day. At a basis of 360
// the rate of 7.44 % makes an even daily interest, 2.00.
class PayoffMailer : public Mailers {
protected:
    PayoffMailer() {
        Set("12345", {{"NOTEDATE", QDate(2023, 1, 1)}, {"PREPAYTERM", 24}, {"PREPAYINDICATOR", QStringLiteral("Y")},
                      {"CURRENTINTERESTRATE", 7.44}, {"CURRENTLATEDUE$", 0.0}, {"SOCIALSECURITY", QStringLiteral("555-12-3456")}});
    }
    // Shows the fee dialog to SCRIPT as the user; a line for 12345 on PAYOFF.
    void RunPayoff(const QString& payoff, const std::function<void(nortavel::TfmPAYOFF01DIALOG&)>& script) {
        // Both %1 take the payoff date, which fills columns 12-21 and 22-31: for 03/15/2024 the
        // line is the padded loan, then 203/15/202403/15/2024.
        WriteRequests({QStringLiteral("12345     2%1%1").arg(payoff)});
        forms::ModalHookScope hook([&](forms::Form& f) {
            auto* dialog = dynamic_cast<nortavel::TfmPAYOFF01DIALOG*>(&f);
            // A lambda with a result cannot use ASSERT, so the null case is tested again before
            // the script runs.
            EXPECT_NE(dialog, nullptr);
            if (dialog) script(*dialog);
            return forms::mrNone;
        });
        RunNortavel();
    }
    QString Pdf() const { return InstallationFile(QStringLiteral("PayoffWorksheet.pdf")); }
};

TEST_F(PayoffMailer, DialogShowsTheLoanItselfAndOkMailsTheWorksheet)
{
    RunPayoff(QStringLiteral("03/15/2024"), [](nortavel::TfmPAYOFF01DIALOG& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Loan Payoff Worksheet"));
        EXPECT_EQ(d.deLoan->Text(), QStringLiteral("12345     "));
        EXPECT_EQ(d.deLastName->Text(), QStringLiteral("Lindqvist"));
        EXPECT_EQ(d.deSocialSecurity->Text(), QStringLiteral("555-12-3456"));
        EXPECT_EQ(d.dePayoffDate->Text(), QStringLiteral("03/15/2024"));
        // 2024-12-31 less 2024-03-15: 291 days of 10,000.00 x 7.44 % / 365.
        EXPECT_EQ(d.dePrepayPenalty->Text(), QStringLiteral("593.16"));
        // These thirteen fields start at 0.00, dePrincipal and deInterest included although the
        // loan has a balance. dePrepay is a different field from dePrepayPenalty, which holds the
        // 593.16.
        int zeros = 0;
        for (forms::Edit* e : {d.deImpound, d.deForeclosure, d.deDemand, d.deInspection, d.deForwarding,
                               d.deReconveyance, d.deRecording, d.deStatement, d.deOther, d.dePrepay, d.deLate,
                               d.dePrincipal, d.deInterest})
            zeros += e->Text() == QLatin1String("0.00");
        EXPECT_EQ(zeros, 13);
        d.OKBtn->Click();
    });
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(OnlyMail().lpszSubject, QStringLiteral("Payoff Worksheet For Loan Account 12345     "));
    EXPECT_EQ(OnlyMail().lpszNoteText, QStringLiteral("We are sending a payoff worksheet for your loan account.    "));
    EXPECT_EQ(OnlyMail().lpFiles.at(0).lpszPathName, Pdf());
    EXPECT_TRUE(PdfText(Pdf()).contains(QLatin1String("Lindqvist")));
    EXPECT_FALSE(QFile::exists(RequestFile()));
}

// Cancelling counts as handling the line: it leaves the request file and does not come up again at
// the next run.
TEST_F(PayoffMailer, CancelWritesNothingAndTheFileStillGoes)
{
    RunPayoff(QStringLiteral("03/15/2024"), [](nortavel::TfmPAYOFF01DIALOG& d) { d.CancelBtn->Click(); });
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_TRUE(Recorded().calls.empty());
    EXPECT_FALSE(QFile::exists(RequestFile()));
    EXPECT_EQ(fresh.terminations, 1);
}

// The text is rejected after OK, with one message that names the field. No worksheet is made from
// the other amounts, and the line still leaves the file, so the payoff has to be requested again.
TEST_F(PayoffMailer, AmountThatIsNoNumberGivesNoWorksheet)
{
    RunPayoff(QStringLiteral("03/15/2024"), [](nortavel::TfmPAYOFF01DIALOG& d) {
        d.deImpound->SetText(QStringLiteral("abc"));
        d.OKBtn->Click();
    });
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, QStringLiteral("Invalid Impound Fee Amount."));
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_TRUE(Recorded().calls.empty());
    EXPECT_FALSE(QFile::exists(RequestFile()));
}

// The basis of 360 is used in two ways: the prepayment penalty divides by 360 itself, the
// worksheet's daily interest by 372, which is 12 x 31. A change to one divisor must leave the
// other alone.
TEST_F(PayoffMailer, BasisOf360DividesByThe360AndByTwelveMonths)
{
    Exec("update SYSTEMPARAMETERS set INTERESTDAYS = 360 where SYSTEMID = 'QVX'");
    app.Clock.Set(QDate(2024, 1, 10));
    RunPayoff(QStringLiteral("01/31/2024"), [](nortavel::TfmPAYOFF01DIALOG& d) {
        // 335 days of 10,000.00 x 7.44 % / 360 = 692.33 (365 would give 682.85).
        EXPECT_EQ(d.dePrepayPenalty->Text(), QStringLiteral("692.33"));
        d.OKBtn->Click();
    });
    EXPECT_EQ(nvars.InterestDayBasis, 360);
    // The worksheet's daily interest: 10,000.00 x 7.44 / 372 / 100 = 2.00 (7.44 / 360 would give 2.07).
    const QString text = PdfText(Pdf());
    // A basis of 365 would give 2.04 a day, so $2.00 rules that out as well.
    EXPECT_TRUE(text.contains(QLatin1String("$2.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("$2.07")));
}

} // namespace
