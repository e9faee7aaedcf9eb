// Sorbec as a user runs it, on both databases: the golden file of a day's
// two payments, one file per company, the dialog's defaults and company
// pick, each stop with its message (no copy in "ACH Files", no transaction
// left open), a day without payments, and a rerun that keeps the first file.
// Every file written is read by the outside readers too.
#include "interfaces/common/tests/AchFileCheck.h"
#include "interfaces/sorbec/tests/SorbecTestSupport.h"
#include "testsupport/PrivateModes.h"

#include <QFileInfo>

namespace {

using sorbectest::Company;
using sorbectest::Loan;
using sorbectest::Outcome;

class SorbecRun : public sorbectest::SorbecFixture {};

// Both loans owe 0.0, so ACHPAY adds nothing and the file holds just the two rows entered here.
// The fixture's clock keeps the creation time at 10:05, without which no byte-for-byte comparison
// with a stored file could hold.
TEST_F(SorbecRun, WritesTheGoldenFileIntoAchFilesAndRemovesTheWorkingCopy)
{
    AddCompany();
    AddLoan({});
    AddLoan({.loan = "1002", .lastName = "NGUYEN", .routing = "021000021", .account = "0099887766"});
    AddPaymentRow("1001", -125.50);
    AddPaymentRow("1002", -300.00);

    // This mask alone would leave new files readable by everyone (644) and folders open to them
    // (755), so the private modes checked below must come from the program.
    const testsupport::UmaskScope openUmask(022);
    const Outcome run = RunSorbec();
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(testsupport::IsPrivateFolder(AchFiles()));
    EXPECT_TRUE(testsupport::IsPrivateFile(Delivered()));
    EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join("; ").toStdString();
    EXPECT_TRUE(run.terminated);
    const QByteArray written = Read(Delivered());
    EXPECT_EQ(written, Read(SORBEC_GOLDEN_FILE));
    const achtest::AchRecords records = achtest::CheckAchFile(written);
    // 2 entries + 4 header and control records + 4 fillers.
    EXPECT_EQ(records.records.size(), 10);
    EXPECT_EQ(records.fillers, 4);
    EXPECT_EQ(outside::NachaFaults(Delivered()), "");
    // Once the file is delivered, no second copy of the account numbers stays in the working
    // folder.
    EXPECT_FALSE(QFileInfo::exists(Working()));
    EXPECT_FALSE(run.openAfterOK);
}

// No payment rows are entered here: they come from ACHPAY, which each run calls for its own
// company. Both runs share one database, so rows of the first run are there to leak into the
// second file if the company were not part of the selection.
TEST_F(SorbecRun, EachCompanyGetsAFileOfItsOwnLoans)
{
    AddCompany();
    AddCompany({.code = "ZZZ", .name = "ZENITH LOANS", .taxID = "98-7654321", .bankName = "SECOND BANK",
                .destination = "021000021", .origin = "111000025"});
    AddLoan({.loan = "1001", .due = 125.50});
    AddLoan({.loan = "1002", .lastName = "NGUYEN", .routing = "021000021", .due = 300.00});
    AddLoan({.loan = "2001", .lastName = "PARK", .company = "ZZZ", .due = 80.00});
    // Nothing is picked, so this run takes the default company, MMM.
    ASSERT_TRUE(RunSorbec().boxes.isEmpty());
    const Outcome second =
        RunSorbec("03/15/2024", [](sorbec::TACHFORM& form) { form.dcCompanyName->Choose("ZENITH LOANS"); });
    ASSERT_TRUE(second.boxes.isEmpty()) << second.boxes.join("; ").toStdString();

    struct Expected {
        QString file;
        QStringList loans;
        QString company;  // company identification, batch header 41-50
        // File header 4-13: ten characters, so a nine-digit number gets a leading blank whether or
        // not the company row has one.
        QString destination;
    } const files[] = {{"ACH031524_MMM.TXT", {"1001", "1002"}, "6123456789", " 123456780"},
                       {"ACH031524_ZZZ.TXT", {"2001"}, "6987654321", " 021000021"}};
    for (const Expected& e : files) {
        SCOPED_TRACE(e.file.toStdString());
        const achtest::AchRecords records = achtest::CheckAchFile(Read(Delivered(e.file)));
        QStringList loans;
        // Entry positions 40-54 hold the loan number, padded with blanks to 15.
        for (const QString& entry : records.entries) loans << entry.mid(39, 15).trimmed();
        EXPECT_EQ(loans, e.loans);
        EXPECT_EQ(records.records[1].mid(40, 10), e.company);
        EXPECT_EQ(records.records[0].mid(3, 10), e.destination);
        EXPECT_EQ(outside::NachaFaults(Delivered(e.file)), "");
    }
    // Each company's run posted its own loans only.
    EXPECT_EQ(Count("select count(*) from DAILY where REFERENCE = 'ACH'"), 3);
}

// An accented letter falls back to its base letter, while a letter that has none becomes one
// blank. Either way one character stays one character and one byte, which the fixed 94-character
// records depend on.
TEST_F(SorbecRun, NamesAreWrittenInAsciiAndKeepTheirWidths)
{
    AddCompany({.name = "CRÉDIT MUÑOZ ÅND SØNS"});
    AddLoan({.lastName = "José Muñoz", .due = 125.50});
    AddLoan({.loan = "1002", .lastName = "Bjørnsæter", .due = 10.00});
    ASSERT_TRUE(RunSorbec().boxes.isEmpty());
    const achtest::AchRecords records = achtest::CheckAchFile(Read(Delivered()));
    ASSERT_EQ(records.entries.size(), 2);
    // Ten characters and twelve blanks fill the 22-character name field.
    EXPECT_EQ(records.entries[0].mid(54, 22), "Jose Munoz            ");
    // No base letter: a blank, so the fields after it keep their places.
    EXPECT_EQ(records.entries[1].mid(54, 22), "Bj rns ter            ");
    // The 16 characters end just before the last word, so its letter without a base shows up in
    // the 23-character field checked next.
    EXPECT_EQ(records.records[1].mid(4, 16), "CREDIT MUNOZ AND");
    EXPECT_EQ(records.records[0].mid(63, 23), "CREDIT MUNOZ AND S NS  ");
    EXPECT_EQ(outside::NachaFaults(Delivered()), "");
}

// The due loan belongs to ZZZ and the run is for MMM, so ACHPAY finds nothing to post and there
// are no rows to write. The working file must be gone too, not left behind empty.
TEST_F(SorbecRun, ADayWithoutPaymentsGivesAMessageAndNoFile)
{
    AddCompany();
    AddCompany({.code = "ZZZ", .name = "ZENITH LOANS"});
    // Due, but another company's: none of MMM's.
    AddLoan({.loan = "2001", .company = "ZZZ", .due = 80.00});
    const Outcome run = RunSorbec();
    EXPECT_EQ(run.boxes, QStringList{"No ACH payments for company MMM on 03/15/2024: no file was made."});
    EXPECT_TRUE(run.terminated);
    // The box waits for the user; a transaction open meanwhile would stay open as long as nobody
    // answers.
    EXPECT_FALSE(run.openAtABox);
    EXPECT_FALSE(QFileInfo::exists(Working()));
    EXPECT_FALSE(QFileInfo::exists(Delivered()));
    // The other company's due loan was not posted along the way.
    EXPECT_EQ(Count("select count(*) from DAILY"), 0);
}

TEST_F(SorbecRun, OpensOnTodayAndCompanyMMMAndAPickMovesTheCompanies)
{
    AddCompany();
    AddCompany({.code = "ZZZ", .name = "ZENITH LOANS"});
    QString pickedCode;
    const Outcome run = RunSorbec(
        "03/15/2024",
        [&](sorbec::TACHFORM& form) {
            form.dcCompanyName->Choose("ZENITH LOANS");
            // Read inside the callback, because the form no longer exists when RunSorbec returns.
            pickedCode = form.deCompanyCode->text();
        },
        false);
    // The date comes from the fixture's clock, not from the one typed: it was noted before the
    // typing and the pick.
    EXPECT_EQ(run.dateShown, "03/15/2024");
    EXPECT_EQ(run.codeShown, "MMM");
    EXPECT_EQ(run.nameShown, "MAIN STREET MORTGAGE COMPANY");
    EXPECT_EQ(pickedCode, "ZZZ");
    // Cancel ends the program and writes nothing.
    EXPECT_TRUE(run.terminated);
    EXPECT_TRUE(run.boxes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Working()));
    // Cancel leaves not even the folder, which a delivery would have made.
    EXPECT_FALSE(QFileInfo::exists(AchFiles()));
}

// The code, name, tax number and origin must all come from the picked row, not from MMM, which the
// dialog opened on. The loan owes 0.0, so the row entered by hand is the one entry.
TEST_F(SorbecRun, TheNewFileOfTheChosenCompanyCarriesItsValues)
{
    AddCompany();
    AddCompany({.code = "ZZZ", .name = "ZENITH LOANS", .taxID = "98-7654321", .origin = "111000025"});
    AddLoan({.company = "ZZZ"});
    AddPaymentRow("1001", -125.50);
    const Outcome run = RunSorbec("03/15/2024", [](sorbec::TACHFORM& form) { form.dcCompanyName->Choose("ZENITH LOANS"); });
    ASSERT_TRUE(run.boxes.isEmpty()) << run.boxes.join("; ").toStdString();
    const achtest::AchRecords records = achtest::CheckAchFile(Read(Delivered("ACH031524_ZZZ.TXT")));
    ASSERT_EQ(records.entries.size(), 1);
    EXPECT_EQ(records.records[1].mid(4, 16), "ZENITH LOANS    ");
    EXPECT_EQ(records.records[1].mid(40, 10), "6987654321");
    // File header 14-23: the origin, with a blank before its nine digits.
    EXPECT_EQ(records.records[0].mid(13, 10), " 111000025");
    EXPECT_EQ(outside::NachaFaults(Delivered("ACH031524_ZZZ.TXT")), "");
}

// Each stop: its message, nothing copied into "ACH Files", no transaction
// left open, and the working file as the stop leaves it.
enum class WorkingFile { None, Empty, Any };
// WORKING and achPayRuns together tell how far the run got before it stopped.
struct StopCase {
    const char* name;
    // May be empty: the case then starts without any company row.
    std::function<void(sorbectest::SorbecFixture&)> setup;
    QString date;
    QString message;  // the start of the box's text
    WorkingFile working;
    bool achPayRuns;  // whether ACHPAY posted the due loan's row
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SorbecStop : public sorbectest::SorbecFixture, public ::testing::WithParamInterface<StopCase> {};

using F = sorbectest::SorbecFixture;

// The expected values follow the order of the run. A bad date or a file name clash stops it before
// the working file exists. The company checks come next and leave that file empty, with ACHPAY not
// yet run. The loan checks come after ACHPAY, so its row for the due loan stays posted although no
// entry was written. A company that does not exist is reported as one without a tax ID.
const StopCase kStops[] = {
    {"NoDate", {}, "02/30/2024", "Invalid ACH Date.", WorkingFile::None, false},
    {"BlankTaxID", [](F& t) { t.AddCompany({.taxID = ""}); }, "03/15/2024", "Missing Tax ID for Company: MMM",
     WorkingFile::Empty, false},
    {"NoSuchCompany", {}, "03/15/2024", "Missing Tax ID for Company: MMM", WorkingFile::Empty, false},
    {"ShortOrigin", [](F& t) { t.AddCompany({.origin = "9876543"}); }, "03/15/2024",
     "Invalid ACH Origin Routing Number for Company: MMM", WorkingFile::Empty, false},
    {"NoRoutingNumber",
     [](F& t) {
         t.AddCompany();
         t.AddLoan({.routing = ""});
         // Entered by hand, because ACHPAY passes over a loan without a routing number; the check
         // must also hold for rows from elsewhere.
         t.AddPaymentRow("1001", -125.50);
     },
     "03/15/2024", "Missing Bank Routing Number for Loan: 1001", WorkingFile::Empty, true},
    {"NoCheckingAccount",
     [](F& t) {
         t.AddCompany();
         // An account of blanks counts as missing, not as invalid.
         t.AddLoan({.account = "  "});
         t.AddPaymentRow("1001", -125.50);
     },
     "03/15/2024", "Missing Checking Account Number for Loan: 1001", WorkingFile::Empty, true},
    {"EightCharacterRoutingNumber",
     [](F& t) {
         t.AddCompany();
         t.AddLoan({.routing = "12345678"});
         t.AddPaymentRow("1001", -125.50);
     },
     "03/15/2024", "Invalid Bank Routing Number for Loan: 1001", WorkingFile::Empty, true},
    {"RoutingNumberNotANumber",
     [](F& t) {
         t.AddCompany();
         // Nine characters, so the length is right and the letter has to be what refuses it.
         t.AddLoan({.routing = "12A456789"});
         t.AddPaymentRow("1001", -125.50);
     },
     "03/15/2024", "Invalid Bank Routing Number for Loan: 1001", WorkingFile::Empty, true},
    {"WrongCheckDigit",
     [](F& t) {
         t.AddCompany();
         // Nine digits with a weighted sum of 159, not a multiple of 10; with a last digit of 0 it
         // would be 150 and pass.
         t.AddLoan({.routing = "123456789"});
         t.AddPaymentRow("1001", -125.50);
     },
     "03/15/2024", "Invalid Bank Routing Number for Loan: 1001", WorkingFile::Empty, true},
    {"TenDigitRoutingNumber",
     [](F& t) {
         t.AddCompany();
         // Its first nine digits, 123456780, are a valid number, so cutting it to length would let
         // it through.
         t.AddLoan({.routing = "1234567800"});
         t.AddPaymentRow("1001", -125.50);
     },
     "03/15/2024", "Invalid Bank Routing Number for Loan: 1001", WorkingFile::Empty, true},
    {"NineteenCharacterAccount",
     [](F& t) {
         t.AddCompany();
         // Two characters above the limit of 17.
         t.AddLoan({.account = "1234567890123456789"});
         t.AddPaymentRow("1001", -125.50);
     },
     "03/15/2024", "Invalid Checking Account Number for Loan: 1001", WorkingFile::Empty, true},
    {"EightDigitDestination", [](F& t) { t.AddCompany({.destination = "12345678"}); }, "03/15/2024",
     "Invalid ACH Destination Routing Number for Company: MMM", WorkingFile::Empty, false},
    {"DestinationWithAWrongCheckDigit", [](F& t) { t.AddCompany({.destination = " 123456789"}); }, "03/15/2024",
     "Invalid ACH Destination Routing Number for Company: MMM", WorkingFile::Empty, false},
    {"CodesGivingTheSameFileName",
     [](F& t) {
         t.AddCompany();
         // Blanks are dropped from the code in the file name, so "M M M" and "MMM" would both
         // write ACH031524_MMM.TXT.
         t.AddCompany({.code = "M M M", .name = "M M M LOANS"});
     },
     "03/15/2024", "Companies M M M and MMM give the same ACH file name: rename one code.", WorkingFile::None,
     false},
    {"WorkingFileCannotBeWritten",
     [](F& t) {
         t.AddCompany();
         QDir(t.work.path()).mkdir("ACH031524_MMM.TXT");  // a folder where the file goes
     },
     "03/15/2024", "Cannot write the file ", WorkingFile::Any, false},
    {"AchFilesCannotBeMade",
     [](F& t) {
         t.AddCompany();
         QFile blocker(t.AchFiles());  // a plain file where the folder goes
         // The folder is made late in the run, after ACHPAY, which is why this case expects the
         // posted row.
         ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
     },
     "03/15/2024", "Cannot make the folder ", WorkingFile::Any, true},
};

// Runs one row of kStops. Exactly one box is expected, so a run that went on past its first stop
// and complained again would fail too.
TEST_P(SorbecStop, ShowsItsMessageAndCopiesNothing)
{
    const StopCase& c = GetParam();
    if (c.setup) c.setup(*this);
    // The probe for achPayRuns: this loan is due and has no fault, so it gets a row in DAILY
    // exactly when ACHPAY ran and its work was kept.
    AddLoan({.loan = "2001", .lastName = "DUE", .due = 250.0});

    const Outcome run = RunSorbec(c.date);
    ASSERT_EQ(run.boxes.size(), 1) << run.boxes.join("; ").toStdString();
    // Only the start is compared, since some messages go on with a path that differs from run to
    // run.
    EXPECT_TRUE(run.boxes[0].startsWith(c.message)) << run.boxes[0].toStdString();
    EXPECT_TRUE(run.terminated);
    EXPECT_FALSE(run.openAtABox);
    EXPECT_FALSE(run.openAfterOK);
    EXPECT_FALSE(QFileInfo(Delivered()).isFile());
    switch (c.working) {
    case WorkingFile::None: EXPECT_FALSE(QFileInfo::exists(Working())); break;
    case WorkingFile::Empty:
        // The file must exist and be empty; its size alone would not tell that, as QFileInfo gives
        // 0 for a missing file too.
        EXPECT_TRUE(QFileInfo(Working()).isFile());
        EXPECT_EQ(QFileInfo(Working()).size(), 0);
        break;
    case WorkingFile::Any: break;
    }
    EXPECT_EQ(Count("select count(*) from DAILY where LOAN = :LOAN", {"2001"}), c.achPayRuns ? 1 : 0);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stops, SorbecStop, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The first run delivers a file with both loans, one entered by hand and one posted by ACHPAY. The
// second finds that name taken: it must leave the delivered file alone, keep its own in the
// working folder and name both paths, so that the user does not send the same debits twice.
TEST_F(SorbecRun, ARerunKeepsTheFirstFileAndNamesTheSecond)
{
    AddCompany();
    AddLoan({});
    AddLoan({.loan = "2001", .lastName = "DUE", .routing = "021000021", .due = 250.0});
    AddPaymentRow("1001", -125.50);
    ASSERT_TRUE(RunSorbec().boxes.isEmpty());
    const QByteArray first = Read(Delivered());
    const achtest::AchRecords records = achtest::CheckAchFile(first);
    // The loan due on the day came in through ACHPAY.
    ASSERT_EQ(records.entries.size(), 2);
    // The amount in cents, 0000025000, then the loan number padded to 15.
    EXPECT_EQ(records.entries[1].mid(29, 25), "00000250002001           ");

    // A later time makes the two files differ in their headers, so an overwritten first file would
    // be noticed.
    clock.Set(QDateTime(achDay, QTime(11, 30)));
    const testsupport::UmaskScope openUmask(022);
    const Outcome rerun = RunSorbec();
    EXPECT_TRUE(testsupport::IsPrivateFile(Working()));  // the working copy kept
    ASSERT_EQ(rerun.boxes.size(), 1);
    EXPECT_TRUE(rerun.boxes[0].contains(QDir::toNativeSeparators(Delivered()))) << rerun.boxes[0].toStdString();
    EXPECT_TRUE(rerun.boxes[0].contains(QDir::toNativeSeparators(Working()))) << rerun.boxes[0].toStdString();
    EXPECT_TRUE(rerun.boxes[0].contains("repeats that day's entries"));
    EXPECT_EQ(Read(Delivered()), first);
    // The second file stays in the working folder, with the same entries:
    // ACHPAY posted nothing twice.
    const achtest::AchRecords again = achtest::CheckAchFile(Read(Working()));
    // Whole records are compared, so the order and the trace numbers must repeat as well.
    EXPECT_EQ(again.entries, records.entries);
    // The creation time, right after the six-digit date that starts at offset 23.
    EXPECT_EQ(again.records[0].mid(29, 4), "1130");
    EXPECT_EQ(outside::NachaFaults(Working()), "");
    EXPECT_EQ(Count("select count(*) from DAILY where LOAN = :LOAN", {"2001"}), 1);
}

} // namespace
