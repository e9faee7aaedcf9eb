// Kestrum as a user runs it, on both databases: the journal rows of a range
// written as kestrum.txt (installation folder) and as the IIF and MYOB
// files (working folder), the cut account codes and their descriptions,
// the rows only the IIF and MYOB files carry, balanced transactions read as
// their importers read them, an empty range, the date stops and the files
// that cannot be written.
#include "interfaces/common/tests/ExportTestSupport.h"
#include "interfaces/common/tests/OutsideCheck.h"
#include "interfaces/kestrum/KestrumProgram.h"
#include "platform/forms/Label.h"

namespace {

using exporttest::Outcome;

// Spelled out here instead of taken from IifHeader, so that a change to the header in the program
// fails the tests.
const char* const kIifHeader[] = {"!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO",
                                  "!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO", "!ENDTRNS"};

// The defaults describe a row of account 1010 on the default run date, and a test names only what
// differs. Designated initializers must follow the order of these fields: account, loan, debit,
// credit, code, date, number.
struct Journal {
    QString account = QStringLiteral("1010");
    QString loan = QStringLiteral("12345");
    double debit = 0;
    double credit = 0;
    QString code = QStringLiteral("01");
    QDate date = QDate(2024, 3, 15);
    int number = 1;
};

class KestrumRun : public exporttest::ExportFixture {
public:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it uses the database.
        if (IsSkipped()) return;
        SetAccount("1010", "Cash in Bank");
    }
    // The account's description, the row made when there is none.
    void SetAccount(const QString& code, const QString& description)
    {
        // Deleting first leaves one row for the code whether or not there was one before, so a
        // test can set an account again.
        Db().ExecSQL("delete from ACCOUNTS where ACCOUNTCODE = ?", {code});
        Db().ExecSQL("insert into ACCOUNTS (ACCOUNTCODE, ACCOUNTDESCRIPTION) values (?, ?)", {code, description});
    }
    void AddJournal(const Journal& j)
    {
        Db().ExecSQL("insert into GLJE (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                     "DEBITAMOUNT$, CREDITAMOUNT$) values (?, ?, ?, ?, ?, ?, ?)",
                     {j.date, j.account, j.loan, j.code, j.number, j.debit, j.credit});
    }
    // With OK false the dialog is left by Cancel. BEFORE receives the form, for checks on what it
    // shows.
    Outcome RunKestrum(const QString& begin = "03/15/2024", const QString& end = "03/15/2024", bool ok = true,
                       const std::function<void(kestrum::TGLFORM&)>& before = {})
    {
        return RunDateRange<kestrum::TGLFORM>("Kestrum", kestrum::CreateKestrum, begin, end, ok, before);
    }
    QString JournalFile() const { return Installed("kestrum.txt"); }
    // The default names belong to the default end date, 03/15/2024; a run that ends on another day
    // has to pass its own names.
    QString Iif(const QString& name = "QB031524.IIF") const { return Working(name); }
    QString Myob(const QString& name = "MYOB0315.TXT") const { return Working(name); }
    // The IIF file's lines after its header, the header checked.
    QStringList IifTransactions(const QString& name = "QB031524.IIF")
    {
        QStringList lines = Lines(Iif(name));
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // The loop therefore checks the size again, and a file that is too short is reported
        // without reading past its end.
        EXPECT_GE(lines.size(), 3);
        for (int i = 0; i < 3 && i < lines.size(); ++i) EXPECT_EQ(lines[i], kIifHeader[i]);
        return lines.mid(3);
    }
    bool NoFileWritten() const
    {
        // The working folder must be wholly empty, so a file left there under another name is
        // noticed as well.
        return !QFileInfo::exists(JournalFile()) && !QFileInfo::exists(Iif()) && !QFileInfo::exists(Myob()) &&
               QDir(work.path()).isEmpty();
    }
};

// One journal row and what the IIF and MYOB files make of it.
struct RowCase {
    const char* name;
    Journal row;
    QStringList iif;
    QString myob;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// Each row is run alone, on 03/15/2024 and for loan 12345. Account 1010 gets its description in
// SetUp and the other described accounts get theirs in the test; 9999 gets none, so its name field
// must stay empty.
const RowCase kRows[] = {
    {"DebitRow",
     {.debit = 125.50},
     {"TRNS\tGENERAL JOURNAL\t03/15/24\tCash in Bank\tDEBIT\t125.50\t1010\t12345",
      "SPL\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tCREDIT\t-125.50\t000000\t12345", "ENDTRNS"},
     "GJ000001,03/15/2024,Cash in Bank,1010,$125.50,$0.00,,,,12345,DEBIT"},
    {"CreditRow",
     {.account = "4010", .credit = 40.00},
     {"TRNS\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tDEBIT\t40.00\t000000\t12345",
      "SPL\tGENERAL JOURNAL\t03/15/24\tInterest Income\tCREDIT\t-40.00\t4010\t12345", "ENDTRNS"},
     "GJ000001,03/15/2024,Interest Income,4010,$0.00,$40.00,,,,12345,CREDIT"},
    // Both amounts are booked, the debit first: neither is dropped.
    {"DebitAndCreditRow",
     {.debit = 10.00, .credit = 4.00},
     {"TRNS\tGENERAL JOURNAL\t03/15/24\tCash in Bank\tDEBIT\t10.00\t1010\t12345",
      "SPL\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tCREDIT\t-10.00\t000000\t12345", "ENDTRNS",
      "TRNS\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tDEBIT\t4.00\t000000\t12345",
      "SPL\tGENERAL JOURNAL\t03/15/24\tCash in Bank\tCREDIT\t-4.00\t1010\t12345", "ENDTRNS"},
     "GJ000001,03/15/2024,Cash in Bank,1010,$10.00,$4.00,,,,12345,CREDIT"},
    {"HalfCentsToEven",
     {.debit = 0.125},
     {"TRNS\tGENERAL JOURNAL\t03/15/24\tCash in Bank\tDEBIT\t0.12\t1010\t12345",
      "SPL\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tCREDIT\t-0.12\t000000\t12345", "ENDTRNS"},
     "GJ000001,03/15/2024,Cash in Bank,1010,$0.12,$0.00,,,,12345,DEBIT"},
    {"HalfCentsUpToEven",
     {.credit = 0.375},
     {"TRNS\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tDEBIT\t0.38\t000000\t12345",
      "SPL\tGENERAL JOURNAL\t03/15/24\tCash in Bank\tCREDIT\t-0.38\t1010\t12345", "ENDTRNS"},
     "GJ000001,03/15/2024,Cash in Bank,1010,$0.00,$0.38,,,,12345,CREDIT"},
    // Cut to 6 (5 in MYOB); the description is the cut code's.
    {"LongAccountCode",
     {.account = "1010203", .debit = 1.00},
     {"TRNS\tGENERAL JOURNAL\t03/15/24\tCut Account\tDEBIT\t1.00\t101020\t12345",
      "SPL\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tCREDIT\t-1.00\t000000\t12345", "ENDTRNS"},
     "GJ000001,03/15/2024,Cut Account,10102,$1.00,$0.00,,,,12345,DEBIT"},
    {"AccountWithoutDescription",
     {.account = "9999", .debit = 2.00},
     {"TRNS\tGENERAL JOURNAL\t03/15/24\t\tDEBIT\t2.00\t9999\t12345",
      "SPL\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tCREDIT\t-2.00\t000000\t12345", "ENDTRNS"},
     "GJ000001,03/15/2024,,9999,$2.00,$0.00,,,,12345,DEBIT"},
};

class KestrumRow : public KestrumRun, public ::testing::WithParamInterface<RowCase> {};

TEST_P(KestrumRow, WritesItsIifTransactionAndMyobLine)
{
    SetAccount("4010", "Interest Income");
    SetAccount("101020", "Cut Account");
    // The full code has a description of its own, so a lookup by "1010203" instead of "101020"
    // would show "The Uncut Code" and fail the LongAccountCode case.
    SetAccount("1010203", "The Uncut Code");
    AddJournal(GetParam().row);
    const Outcome run = RunKestrum();
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    EXPECT_TRUE(run.terminated);
    EXPECT_EQ(IifTransactions(), GetParam().iif);
    // The flag is true only for account 9999, whose IIF line has an empty account name.
    EXPECT_EQ(outside::IifFaults(Iif(), GetParam().row.account == "9999"), "");
    // The transaction's entry, ended by a blank line.
    EXPECT_EQ(Lines(Myob()), (QStringList{GetParam().myob, ""}));
    // One line even for the row with both amounts, which takes two groups in the IIF file.
    EXPECT_EQ(Lines(JournalFile()).size(), 1);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, KestrumRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(KestrumRun, OpensOnTodayAndNamesItsThreeFiles)
{
    // Collected while the form is there and checked after the run, when only the copied texts
    // remain to be read.
    QStringList texts;
    const Outcome run = RunKestrum("03/15/2024", "03/15/2024", false, [&](kestrum::TGLFORM& form) {
        for (forms::Label* label :
             {form.laCreates, form.laRange, form.laKestrumFile, form.laQuickBooksFile, form.laMyobFile})
            texts << label->text();
        EXPECT_EQ(form.deBeginDate->toolTip(), "(mm/dd/yyyy)");
    });
    EXPECT_EQ(run.caption, "Kestrum");
    EXPECT_EQ(run.beginShown, "03/15/2024");
    EXPECT_EQ(run.endShown, "03/15/2024");
    // Stops the test when a label is missing, since the checks below read the list by index.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[1], "with general ledger transactions for the requested date range:");
    EXPECT_EQ(texts[2], QDir::toNativeSeparators(JournalFile()));
    EXPECT_TRUE(texts[3].endsWith("QBmmddyy.IIF"));
    EXPECT_TRUE(texts[4].endsWith("MYOBmmdd.txt"));
    // Cancel ends the program without a file.
    EXPECT_TRUE(run.terminated);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_TRUE(NoFileWritten());
}

// The rows go in with loan 200 before loan 100, so the expected order can only come from sorting.
// 02/29/2024 and 03/16/2024 lie one day outside the range, while the rows on its first and last
// day must be included.
TEST_F(KestrumRun, TheRangeSelectsItsRowsInJournalOrderIntoTheirFolders)
{
    AddJournal({.loan = "200", .debit = 3.00, .date = QDate(2024, 3, 1)});
    AddJournal({.loan = "100", .debit = 2.00, .date = QDate(2024, 3, 1)});
    AddJournal({.loan = "100", .debit = 1.00, .date = QDate(2024, 2, 29)});   // before the range
    AddJournal({.loan = "100", .debit = 4.00, .date = QDate(2024, 3, 15)});   // its last day
    AddJournal({.loan = "100", .debit = 5.00, .date = QDate(2024, 3, 16)});   // after it
    const Outcome run = RunKestrum("03/01/2024", "03/15/2024");
    ASSERT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    QStringList amounts;
    // Each line is shortened to its date, loan and debit, which are fields 1, 9 and 4 counted from
    // 0. A blank line becomes "-", so the ends of the entries show up in the comparison.
    for (const QString& line : Lines(Myob()))
        amounts << (line.isEmpty() ? QString("-") : line.section(',', 1, 1) + " " + line.section(',', 9, 9) + " " +
                                                        line.section(',', 4, 4));
    // Each transaction an entry of its own, ended by a blank line.
    EXPECT_EQ(amounts,
              (QStringList{"03/01/2024 100 $2.00", "-", "03/01/2024 200 $3.00", "-", "03/15/2024 100 $4.00", "-"}));
    // Three debit rows with a TRNS, an SPL and an ENDTRNS line each.
    EXPECT_EQ(IifTransactions().size(), 9);
    EXPECT_EQ(Lines(JournalFile()), (QStringList{"1010,100,03/01/2024,01,Regular Payment,$2.00,$0.00",
                                             "1010,200,03/01/2024,01,Regular Payment,$3.00,$0.00",
                                             "1010,100,03/15/2024,01,Regular Payment,$4.00,$0.00"}));
    // kestrum.txt in the installation folder only; the other two in the working folder only.
    EXPECT_FALSE(QFileInfo::exists(Working("kestrum.txt")));
    EXPECT_FALSE(QFileInfo::exists(Installed("QB031524.IIF")));
    EXPECT_FALSE(QFileInfo::exists(Installed("MYOB0315.TXT")));
    for (const QString& file : {JournalFile(), Iif(), Myob()}) EXPECT_TRUE(testsupport::IsPrivateFile(file));
}

TEST_F(KestrumRun, TheJournalQuotesItsValuesAndLeavesOutUnknownCodes)
{
    // The comma in the description forces quotes around it. The debit of 1250.00 is quoted for the
    // comma between its thousands, while $0.00 needs no quotes.
    Db().ExecSQL("update TRANSACTIONS set TRANSACTIONDESCRIPTION = 'Payment, regular' where TRANSACTIONCODE = '01'");
    SetAccount("1020", "Cash, Main Street");
    AddJournal({.debit = 1250.00});
    AddJournal({.account = "1020", .loan = "12346", .credit = 7.5, .code = "77"});  // no TRANSACTIONS row
    const Outcome run = RunKestrum();
    ASSERT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    EXPECT_EQ(Lines(JournalFile()), QStringList{"1010,12345,03/15/2024,01,\"Payment, regular\",\"$1,250.00\",$0.00"});
    // The unknown code's row is in both other files; the IIF keeps the
    // description's comma (its fields are tab-separated), MYOB makes it a blank.
    const QStringList iif = IifTransactions();
    // Two rows of three lines each, so index 4 is the SPL line of the second row, where a credit
    // row names its own account.
    ASSERT_EQ(iif.size(), 6);
    EXPECT_EQ(iif[4], "SPL\tGENERAL JOURNAL\t03/15/24\tCash, Main Street\tCREDIT\t-7.50\t1020\t12346");
    for (const QString& line : iif) {
        // ENDTRNS stands alone on its line; the other lines need seven tabs for their eight
        // fields.
        if (line != "ENDTRNS") {
            EXPECT_EQ(line.count('\t'), 7) << line.toStdString();
        }
    }
    const QStringList myob = Lines(Myob());
    // Each of the two rows is a transaction of its own and is followed by a blank line, which puts
    // the second row at index 2.
    ASSERT_EQ(myob.size(), 4);
    EXPECT_EQ(myob[2], "GJ000001,03/15/2024,Cash  Main Street,1020,$0.00,$7.50,,,,12346,CREDIT");
}

// Balanced journal transactions on two dates, as the daily runs book them,
// read as QuickBooks and MYOB read them: tabs, header lines, each IIF
// transaction summing to 0; each MYOB entry balanced on its own date.
TEST_F(KestrumRun, TwoDatesGiveTwoBalancedEntriesTheImportersRead)
{
    // The comma in this name tests both formats: it must stay in the IIF file and must not split a
    // field in the MYOB file.
    SetAccount("1200", "Loans, consumer");
    SetAccount("4010", "Interest Income");
    // A payment of 125.50: cash against principal and interest.
    AddJournal({.account = "1010", .debit = 125.50, .date = QDate(2024, 3, 14)});
    // The credits of 100.00 and 25.50 add up to the debit of 125.50. All five rows share loan,
    // code and number, so the date alone separates the two entries.
    AddJournal({.account = "1200", .credit = 100.00, .date = QDate(2024, 3, 14)});
    AddJournal({.account = "4010", .credit = 25.50, .date = QDate(2024, 3, 14)});
    // The next day's payment, 60.00 to principal.
    AddJournal({.account = "1010", .debit = 60.00, .date = QDate(2024, 3, 15)});
    AddJournal({.account = "1200", .credit = 60.00, .date = QDate(2024, 3, 15)});
    const Outcome run = RunKestrum("03/14/2024", "03/15/2024");
    ASSERT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    EXPECT_EQ(outside::IifFaults(Iif()), "");
    EXPECT_EQ(outside::MyobFaults(Myob()), "");
    // "Loans, consumer" keeps its comma in the IIF.
    EXPECT_TRUE(IifTransactions().contains(
        "SPL\tGENERAL JOURNAL\t03/14/24\tLoans, consumer\tCREDIT\t-100.00\t1200\t12345"));
    const QStringList myob = Lines(Myob());
    // Three lines and a blank for the first date, then two lines and a blank for the second, with
    // the blanks at index 3 and 6.
    ASSERT_EQ(myob.size(), 7);
    EXPECT_EQ(myob[3], "");
    EXPECT_EQ(myob[6], "");
    EXPECT_TRUE(myob[0].startsWith("GJ000001,03/14/2024,Cash in Bank,1010,$125.50,"));
    EXPECT_TRUE(myob[4].startsWith("GJ000001,03/15/2024,Cash in Bank,1010,$60.00,"));
}

// kestrum.txt guards its text items (account, loan, code, description)
// against a spreadsheet running them; the amounts are money, as they are.
TEST_F(KestrumRun, TheJournalsTextThatLooksLikeAFormulaGetsAnApostrophe)
{
    Db().ExecSQL("update TRANSACTIONS set TRANSACTIONDESCRIPTION = '=HYPERLINK(1)' where TRANSACTIONCODE = '01'");
    // The minus sign at the start of the loan and the equals sign at the start of the description
    // each call for an apostrophe. The debit is quoted because of its comma but gets no
    // apostrophe.
    AddJournal({.loan = "-12345", .debit = 1250.00});
    const Outcome run = RunKestrum();
    ASSERT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    EXPECT_EQ(Lines(JournalFile()), QStringList{"1010,'-12345,03/15/2024,01,'=HYPERLINK(1),\"$1,250.00\",$0.00"});
    // Read back as fields, the amount is one value without its quotes, whereas the apostrophes are
    // part of the values.
    EXPECT_EQ(outside::CsvFaults(JournalFile(), {{"1010", "'-12345", "03/15/2024", "01", "'=HYPERLINK(1)",
                                                  "$1,250.00", "$0.00"}}),
              "");
}

TEST_F(KestrumRun, AnEmptyRangeWritesAnEmptyJournalTheIifHeaderAndAnEmptyMyobFile)
{
    // The table holds a row one day before the range, so the empty result comes from the date
    // condition and not from an empty table.
    AddJournal({.debit = 1.00, .date = QDate(2024, 3, 14)});
    const Outcome run = RunKestrum();
    ASSERT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    EXPECT_TRUE(QFileInfo(JournalFile()).isFile());
    EXPECT_EQ(QFileInfo(JournalFile()).size(), 0);
    EXPECT_EQ(IifTransactions(), QStringList());
    EXPECT_EQ(outside::IifFaults(Iif()), "");
    EXPECT_TRUE(QFileInfo(Myob()).isFile());
    // Not even a blank line is written, because there was no entry to end.
    EXPECT_EQ(QFileInfo(Myob()).size(), 0);
}

TEST_F(KestrumRun, ASecondRunWithTheSameEndDateReplacesTheFiles)
{
    AddJournal({.debit = 1.00});
    ASSERT_TRUE(RunKestrum().boxes.empty());
    ASSERT_EQ(Lines(Myob()).size(), 2);
    AddJournal({.loan = "12346", .debit = 2.00});
    // The earlier begin date does not change the file names, which depend on the end date alone.
    // Both rows are now in the range: had the files been appended to, MYOB would have 6 lines
    // instead of 4 and kestrum.txt 3 instead of 2.
    const Outcome again = RunKestrum("03/01/2024", "03/15/2024");
    ASSERT_TRUE(again.boxes.empty()) << again.texts().join("; ").toStdString();
    EXPECT_EQ(Lines(Myob()).size(), 4);
    EXPECT_EQ(IifTransactions().size(), 6);
    EXPECT_EQ(Lines(JournalFile()).size(), 2);
}

// A stop: its box, no file anywhere, the program ended.
struct StopCase {
    const char* name;
    QString begin, end;
    QString text, caption;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// The first three cases fail on a single date and show the program's name as caption. The last has
// two valid dates in the wrong order, and its box has the caption "Invalid".
const StopCase kStops[] = {
    {"BeginNoDate", "02/30/2024", "03/15/2024", "Invalid Begin Date.", "Kestrum"},
    {"BeginEmpty", "", "03/15/2024", "Invalid Begin Date.", "Kestrum"},
    {"EndNoDate", "03/01/2024", "3/15/24x", "Invalid End Date.", "Kestrum"},
    {"EndBeforeBegin", "03/15/2024", "03/14/2024", "End Date Prior To Begin Date", "Invalid"},
};

class KestrumStop : public KestrumRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(KestrumStop, ShowsItsBoxAndWritesNoFile)
{
    const StopCase& c = GetParam();
    AddJournal({.debit = 1.00});
    const Outcome run = RunKestrum(c.begin, c.end);
    // Exactly one box: the run stops at the first problem and nothing after it reports another.
    // The size is asserted because the next lines read element 0.
    ASSERT_EQ(run.boxes.size(), 1u) << run.texts().join("; ").toStdString();
    EXPECT_EQ(run.boxes[0].text, c.text);
    EXPECT_EQ(run.boxes[0].caption, c.caption);
    EXPECT_TRUE(run.terminated);
    EXPECT_TRUE(NoFileWritten());
}

INSTANTIATE_TEST_SUITE_P(Stops, KestrumStop, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(KestrumRun, AJournalThatCannotBeWrittenIsNamedAndNoOtherFileFollows)
{
    AddJournal({.debit = 1.00});
    // A folder of the same name makes the write fail. Exported or the file's existence check then
    // keeps OKBtnClick from calling WriteJournalFiles, so neither of the other two files may
    // appear.
    ASSERT_TRUE(QDir(fresh.folder.path()).mkdir("kestrum.txt"));  // a folder where the file goes
    const Outcome run = RunKestrum();
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_TRUE(run.boxes[0].text.contains(JournalFile())) << run.boxes[0].text.toStdString();
    EXPECT_TRUE(run.terminated);
    EXPECT_FALSE(QFileInfo::exists(Iif()));
    EXPECT_FALSE(QFileInfo::exists(Myob()));
}

TEST_F(KestrumRun, AnIifFileThatCannotBeWrittenIsNamed)
{
    AddJournal({.debit = 1.00});
    // The folder blocks only the IIF file, which is written after kestrum.txt. The journal is
    // therefore already complete, with its one line, when the box appears, and it stays.
    ASSERT_TRUE(QDir(work.path()).mkdir("QB031524.IIF"));
    const Outcome run = RunKestrum();
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_TRUE(run.boxes[0].text.contains(QDir::toNativeSeparators(Iif()))) << run.boxes[0].text.toStdString();
    EXPECT_TRUE(run.terminated);
    EXPECT_EQ(Lines(JournalFile()).size(), 1);
    // The failed write must leave what stood at the path: the folder is still there and was not
    // replaced by a file.
    EXPECT_TRUE(QFileInfo(Iif()).isDir());
}

} // namespace
