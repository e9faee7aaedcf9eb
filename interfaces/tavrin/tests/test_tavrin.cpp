// Tavrin as a user runs it, on both databases: the return file of a date
// imported into "23" and "20" rows through the journal posting, the
// notifications of change listed, the files it refuses as unsound NACHA
// (nothing posted, the file in place, the dialog open), a file imported
// once also when the program is killed between the commit and the move,
// and the round trip from Sorbec's file.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/tavrin/TavrinProgram.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MessageBox.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One returned entry: its amount positions as the bank fills them.
struct Return {
    // Default values make a complete return, so Returns({{}}) stands for one entry: loan 1001,
    // 125.50, reason R01. A case that names fields must keep the order loan, amount, reason,
    // because designated initializers follow the order of declaration.
    QString loan = QStringLiteral("1001");
    // Ten digits in cents with no decimal point: 0000012550 is posted as 125.50.
    QString amount = QStringLiteral("0000012550");
    QString reason = QStringLiteral("R01");
};

// Cuts as well as fills, so the result is exactly WIDTH characters. A field that is too long can't
// push the later fields of a record out of their columns.
QString Pad(const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }

QString EntryLine(const Return& r)
{
    // The widths add up to one record: 12 + 17 + 10 + 15 + 22 + 3 + 15 = 94. The amount therefore
    // lies at 30-39, the columns the refusal messages quote, and the loan at 40-54. Changing one
    // width moves everything behind it.
    return QStringLiteral("627123456789") + Pad(QStringLiteral("5551234"), 17) + Pad(r.amount, 10) + Pad(r.loan, 15) +
           Pad(QStringLiteral("LEE"), 22) + QStringLiteral("  1") + QStringLiteral("987654320000001");
}
QString AddendaLine(const QString& reason)
{
    // The reason lies at 4-6, directly behind the record type 7 and the addenda type 99. A reason
    // of another length would shift the trace number, but the padding still gives 94 characters.
    return Pad(QStringLiteral("799") + reason + QStringLiteral("987654320000001"), 94);
}
// A notification of change: its change code at 4-6, the corrected data at 36-64.
QString ChangeLine(const QString& code, const QString& corrected)
{
    return Pad(Pad(QStringLiteral("798") + code + QStringLiteral("987654320000001"), 35) + Pad(corrected, 29), 94);
}
// The count takes six digits at 5-10: a count of 2 gives "8200000002".
QString BatchControl(int count) { return Pad(QStringLiteral("8200%1").arg(count, 6, 10, QLatin1Char('0')), 94); }
QString FileControl(int count)
{
    // The thirteen characters in front put the eight-digit count at 14-21, where the import
    // compares it with what it has read.
    return Pad(QStringLiteral("9000001000001%1").arg(count, 8, 10, QLatin1Char('0')), 94);
}

// A return file: headers, then LINES, then (with CONTROLS) the batch and
// file control counting LINES' entries and addenda; CR LF line ends.
QByteArray ReturnFile(const QStringList& lines, bool controls = true)
{
    QStringList all = {Pad(QStringLiteral("101 987654320 1234567802403180800A094101"), 94),
                       Pad(QStringLiteral("5200MAIN STREET MORT                    6123456789PPDLoanPaymnt"), 94)};
    all += lines;
    int count = 0;
    // Counts by the first character alone, so malformed entries and addenda count too. A file with
    // one bad record still has controls that agree with it, and the test meets the intended fault,
    // not a wrong count.
    for (const QString& line : lines) count += line.startsWith(QLatin1Char('6')) || line.startsWith(QLatin1Char('7'));
    if (controls) all << BatchControl(count) << FileControl(count);
    // Latin-1 writes one byte for one character. The case with the bytes FF FE depends on this: in
    // UTF-8 the line would grow past 94 bytes and could be refused for its length instead.
    return (all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}
QStringList Returns(const std::vector<Return>& returns)
{
    QStringList lines;
    for (const Return& r : returns) lines << EntryLine(r) << AddendaLine(r.reason);
    return lines;
}

// What RunTavrin saw while the program ran. The form is gone once RunTavrin returns, so whatever a
// test checks about the dialog or its transaction has to be recorded here.
struct Outcome {
    bool started = false;
    bool terminated = false;
    QStringList boxes;
    // A transaction was open while a message waited for the user. It must stay false, since such a
    // transaction could hold its locks for as long as nobody presses OK.
    bool openAtABox = false;
    // A transaction was still open after a press of OK had been handled, so a failed import was
    // neither committed nor rolled back.
    bool openAfterOK = false;
    QString dateShown;
};

class TavrinFixture : public ::testing::Test {
public:
    const QDate today = QDate(2024, 4, 2);  // not the file's date: the rows carry today

    void SetUp() override
    {
        if (IsSkipped()) return;
        // The program takes its day from this clock, not from the machine, so the posted dates and
        // the proposed file date are the same on any day the tests run.
        clock.Set(QDateTime(today, QTime(9, 0)));
        // The fee comes from the loan's branch: 25.00 for BR1, and 0.00 for BR0, which only loan
        // 1003 uses. ABC123 is stored in capitals for the case that returns it as abc123.
        AddBranch("BR1", 25.0);
        AddBranch("BR0", 0.0);
        AddLoan("1001", "BR1");
        AddLoan("1002", "BR1");
        AddLoan("ABC123", "BR1");
        AddLoan("1003", "BR0");
    }

    db::Database& Db() { return fresh.dm->dbLOANS; }
    void AddBranch(const QString& code, double charge)
    {
        Db().ExecSQL("insert into BRANCHS (BRANCHCODE, BRANCHNAME, NSFCHARGE) values (?, ?, ?)", {code, code, charge});
    }
    void AddLoan(const QString& loan, const QString& branch)
    {
        Db().ExecSQL("insert into LOANS (LOAN, LASTNAME, FIRSTNAME, BRANCHCODE) values (?, 'LEE', 'ANN', ?)",
                     {loan, branch});
    }
    QString Folder() const { return QDir(fresh.folder.path()).filePath("ACH Returns Files"); }
    // The name is H, the file's date as yyMMdd and .TXT, so the date 03/15/24 typed in the dialog
    // leads to this file. The archive name below carries the same six digits in the same folder.
    QString ReturnPath(const QString& name = "H240315.TXT") const { return QDir(Folder()).filePath(name); }
    QString ArchivePath() const { return QDir(Folder()).filePath("Tavrin240315.TXT"); }
    void WriteReturnFile(const QByteArray& text, const QString& name = "H240315.TXT")
    {
        // A failed ASSERT here leaves only this helper; the calling test goes on and fails later
        // at its own checks.
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QFile f(ReturnPath(name));
        // Opened without text mode, so the bytes reach the disk exactly as given. The refusals of
        // bare carriage returns and the hash of the file both need that. The file is closed when f
        // goes out of scope, before Tavrin reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Tavrin started; each of DATES typed in turn and OK pressed, as long as
    // the dialog stays open. BETWEEN runs after each press.
    Outcome RunTavrin(const QStringList& dates = {"03/15/24"}, const std::function<void(int)>& between = {},
                      const std::function<void(tavrin::TfmTAVRINDIALOG&)>& prepare = {})
    {
        Outcome run;
        forms::Application app;
        tavrin::TfmTAVRINDIALOG* form = nullptr;
        // Answers message boxes in place of a user, so a run never waits. It has to be in place
        // before the program starts, to catch messages from the start as well. Until the start has
        // succeeded form is null, and the transaction check is passed over.
        forms::MessageBoxHookScope boxes([&](const forms::MessageBoxRequest& request) {
            run.boxes << request.text;
            if (form && form->Database()->Connected() && form->Database()->InTransaction()) run.openAtABox = true;
            return forms::mrOk;
        });
        auto parts = shared::StartProgram(app, fresh.folder.path(), "TAVRIN.HLP",
                                          interfaces::Framed("Tavrin", clock, tavrin::CreateTavrin));
        run.started = parts != nullptr;
        if (!run.started) return run;
        // A plain pointer into parts, which owns the dialog. It is valid only until this function
        // returns, so tests reach the form through PREPARE and not through the outcome.
        form = dynamic_cast<tavrin::TavrinParts&>(*parts).dialog.get();
        EXPECT_EQ(app.MainForm(), form);
        EXPECT_TRUE(form->isVisible());
        run.dateShown = form->deFileDate->text();
        // Runs after the start and before the first press, the moment to set hooks on the form.
        if (prepare) prepare(*form);
        // A finished import terminates the application and ends the loop early. A second date is
        // thus typed only if the first one left the dialog open, as after a message about a bad
        // date.
        for (int i = 0; i < dates.size() && !app.Terminated(); ++i) {
            form->deFileDate->setText(dates[i]);
            form->OKBtn->Click();
            // Checked before BETWEEN runs, so that what a test does between two presses can't hide
            // a transaction the press left open.
            if (form->Database()->Connected() && form->Database()->InTransaction()) run.openAfterOK = true;
            if (between) between(i);
        }
        run.terminated = app.Terminated();
        return run;
    }

    // The returned-payment and fee rows: "LOAN CODE NUMBER TOTAL REFERENCE",
    // each also checked for its principal, dates, employee and money type.
    QStringList Rows()
    {
        db::Query q(Db());
        // The descending code puts a payment ("23") before the fee ("20") of the same number. The
        // expected lists depend on this order: 1002 with payments 1 and 2 and one fee reads 23 1,
        // 20 1, 23 2.
        q.SetSQL("select * from DAILY where TRANSACTIONCODE in ('20', '23') "
                 "order by LOAN, TRANSACTIONNUMBER, TRANSACTIONCODE desc");
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next()) {
            const double total = q.FieldByName("TOTALAMOUNT$").AsFloat();
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(q.FieldByName("LOAN").AsString().trimmed(), q.FieldByName("TRANSACTIONCODE").AsString())
                        .arg(q.FieldByName("TRANSACTIONNUMBER").AsInteger())
                        .arg(total, 0, 'f', 2)
                        .arg(q.FieldByName("REFERENCE").AsString().trimmed());
            // The whole amount goes to principal, with nothing to interest or late charge. These
            // checks use EXPECT because ASSERT can't be used in a function that returns a value.
            EXPECT_DOUBLE_EQ(q.FieldByName("PRINCIPAL$").AsFloat(), total);
            EXPECT_DOUBLE_EQ(q.FieldByName("INTEREST$").AsFloat(), 0.0);
            EXPECT_DOUBLE_EQ(q.FieldByName("LATECHARGE$").AsFloat(), 0.0);
            // Compared with the fixture's fixed day, not with the clock. After a test has moved
            // the clock on, a row posted on the later day would fail here.
            EXPECT_EQ(q.FieldByName("TRANSACTIONDATE").AsDateTime(), today);
            EXPECT_EQ(q.FieldByName("ENTRYDATE").AsDateTime(), today);
            EXPECT_EQ(q.FieldByName("EMPLOYEEID").AsString().trimmed(), "SYSDBA");
            EXPECT_EQ(q.FieldByName("MONEYTYPECODE").AsString(), "J");
        }
        q.Close();
        return rows;
    }

    FreshLoanDatabase fresh;
    interfaces::Clock clock;
};

// The files that import: the rows posted and the message, if any.
struct ImportCase {
    const char* name;
    std::function<void(TavrinFixture&)> setup;
    QStringList lines;
    QStringList rows;
    QString message;  // a part of the one message shown, or empty for none
    QByteArray tail;  // after the file control
};

// A return above ten cents brings a fee: 0000000010 gives one row, 0000000011 gives two. The fee
// row exists even when the branch charges nothing, as for loan 1003. An unknown loan and a
// notification of change are different from unsound records: they are listed in one message, the
// other returns are posted, and the file is still archived. Fillers of nines and empty lines may
// follow the file control.
const ImportCase kImports[] = {
    {"ReturnWithFee", {}, Returns({{}}), {"1001 23 1 125.50 ACH Code R01", "1001 20 1 25.00 ACH Code R01"}, {}},
    {"TenCentsGetNoFee", {}, Returns({{.amount = "0000000010", .reason = "R03"}}), {"1001 23 1 0.10 ACH Code R03"},
     {}},
    {"ElevenCentsGetTheFee", {}, Returns({{.amount = "0000000011"}}),
     {"1001 23 1 0.11 ACH Code R01", "1001 20 1 25.00 ACH Code R01"}, {}},
    {"ABranchChargeOfZeroGivesAFeeRowOfZero", {}, Returns({{.loan = "1003", .amount = "0000001000"}}),
     {"1003 23 1 10.00 ACH Code R01", "1003 20 1 0.00 ACH Code R01"}, {}},
    {"TwoReturnsForOneLoanAreNumbered", {},
     Returns({{}, {.amount = "0000002000", .reason = "R02"}}),
     {"1001 23 1 125.50 ACH Code R01", "1001 20 1 25.00 ACH Code R01", "1001 23 2 20.00 ACH Code R02",
      "1001 20 2 25.00 ACH Code R02"},
     {}},
    {"AReturnAfterTodaysOwnRowTakesTheNextNumber",
     [](TavrinFixture& t) {
         // Numbers run separately for each code. With this "23" row in place, the new payment
         // takes number 2, while its fee takes number 1 because the loan has no "20" row today.
         // The values also have to satisfy the checks in Rows, which reads this row too.
         t.Db().ExecSQL("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
                        "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE) "
                        "values ('1002', ?, '23', 1, 'SYSDBA', 'J', 5, 5, 0, 0, ?, 'ACH Code R01')",
                        {t.today, t.today});
     },
     Returns({{.loan = "1002", .amount = "0000000500"}}),
     {"1002 23 1 5.00 ACH Code R01", "1002 20 1 25.00 ACH Code R01", "1002 23 2 5.00 ACH Code R01"}, {}},
    {"AnUnknownLoanIsListedAndTheOthersPosted", {},
     Returns({{.loan = "X999", .amount = "0000004500", .reason = "R04"}, {}}),
     {"1001 23 1 125.50 ACH Code R01", "1001 20 1 25.00 ACH Code R01"},
     "line 3: loan X999, amount 45.00, reason R04: no loan has this number"},
    {"ANotificationOfChangeIsListedNotPosted", {},
     Returns({{}}) + QStringList{EntryLine({.loan = "1002", .amount = "0000000000"}), ChangeLine("C01", "123456780")},
     {"1001 23 1 125.50 ACH Code R01", "1001 20 1 25.00 ACH Code R01"},
     "line 5: loan 1002, notification of change C01, corrected data \"123456780\""},
    {"FillersAndEmptyLinesAfterTheFileControl", {}, Returns({{}}),
     {"1001 23 1 125.50 ACH Code R01", "1001 20 1 25.00 ACH Code R01"}, {},
     QByteArray(94, '9') + "\r\n" + QByteArray(94, '9') + "\r\n\r\n\r\n"},
    {"TheLoanIsWrittenAsStored", {}, Returns({{.loan = "abc123", .amount = "0000000500"}}),
     {"ABC123 23 1 5.00 ACH Code R01", "ABC123 20 1 25.00 ACH Code R01"}, {}},
};

// googletest calls this to print a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class TavrinImport : public TavrinFixture, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(TavrinImport, PostsEachReturnAndArchivesTheFile)
{
    const ImportCase& c = GetParam();
    if (c.setup) c.setup(*this);
    WriteReturnFile(ReturnFile(c.lines) + c.tail);
    const Outcome run = RunTavrin();
    ASSERT_TRUE(run.started);
    // The dialog proposes today's date, not a file's date; RunTavrin then replaces it with
    // 03/15/24.
    EXPECT_EQ(run.dateShown, "04/02/24");
    EXPECT_EQ(Rows(), c.rows);
    if (c.message.isEmpty()) {
        EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join("; ").toStdString();
    } else {
        ASSERT_EQ(run.boxes.size(), 1);
        EXPECT_TRUE(run.boxes[0].contains(c.message)) << run.boxes[0].toStdString();
    }
    EXPECT_TRUE(run.terminated);
    EXPECT_FALSE(run.openAtABox);
    EXPECT_FALSE(QFileInfo::exists(ReturnPath()));
    EXPECT_TRUE(QFileInfo(ArchivePath()).isFile());
}

// The name of the case becomes part of the test's name, so it must be unique in its table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, TavrinImport, ::testing::ValuesIn(kImports),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// The files refused: their message, no row, the file in place, no
// transaction open and the dialog still there.
struct RefusalCase {
    const char* name;
    std::function<void(TavrinFixture&)> setup;
    QStringList lines;
    QStringList message;  // parts of the one message shown
    // False when LINES brings its own control records or when the missing ones are the point of
    // the case.
    bool controls = true;  // the file ends in its control records
    // Changes the finished bytes, for faults that can't be expressed as a list of lines, such as
    // wrong line ends, a shortened record or a missing header.
    std::function<QByteArray(QByteArray)> bytes = {};  // the file as written, from the one of LINES
};

// Starts the refusals of an unsound file and also the message about a file imported before, so
// both kinds of test depend on this wording.
const QString kRefused = QStringLiteral("The ACH return file ");

const RefusalCase kRefusals[] = {
    {"AnEntryFollowedByAnEntry", {},
     QStringList{EntryLine({}), EntryLine({.loan = "1002"}), AddendaLine("R01")},
     {"H240315.TXT was not imported: line 4 is not the addenda record (7) of the entry at line 3"}},
    {"AnEntryWithoutAddendaAtTheEnd", {}, QStringList{EntryLine({})},
     {"H240315.TXT was not imported: line 4 is missing: the file ends without its file control record (9)"},
     false},
    {"AnEntryBeforeTheBatchControl", {}, Returns({{}}) + QStringList{EntryLine({.loan = "1002"})},
     {"line 6 is not the addenda record (7) of the entry at line 5"}},
    {"AnAmountThatIsNoWholeNumber", {}, Returns({{.loan = "1002"}, {.amount = "00001255O"}}),
     {"line 5 has the amount \"00001255O \" at 30-39: it takes ten digits"}},
    {"ASignedAmount", {}, Returns({{.amount = "-000012345"}}), {"line 3 has the amount \"-000012345\""}},
    {"CarriageReturnsOnly", {}, Returns({{}}), {"line 1 holds a carriage return that ends no line"}, true,
     [](QByteArray file) { return file.replace("\r\n", "\r"); }},
    {"AnEightyCharacterLine", {}, Returns({{}, {.loan = "1002"}}), {"line 5 is 80 characters long: a record has 94"},
     true,
     [](QByteArray file) {
         QList<QByteArray> lines = file.split('\n');
         lines[4] = lines[4].left(80) + "\r";
         return lines.join('\n');
     }},
    {"ABatchCountOffByOne", {}, Returns({{}}) + QStringList{BatchControl(3), FileControl(2)},
     {"line 5 is a batch control whose entry/addenda count (5-10) is \"000003\": the file holds 2"}, false},
    {"AFileCountOffByOne", {}, Returns({{}}) + QStringList{BatchControl(2), FileControl(1)},
     {"line 6 is a file control whose entry/addenda count (14-21) is \"00000001\": the file holds 2"}, false},
    {"AReasonThatIsNoCode", {}, Returns({{.reason = QString::fromLatin1("\xff\xfe")}}),
     {"line 4 holds a character that is not printable ASCII at position 4"}},
    {"AReasonOfAnotherShape", {}, Returns({{.reason = "X01"}}), {"line 4 has the return reason \"X01\""}},
    {"AnAddendaOfAnotherType", {}, QStringList{EntryLine({}), Pad("797R01", 94)},
     {"line 4 is an addenda record of type \"97\""}},
    {"AnotherRecordType", {}, QStringList{Pad("X" + QString(20, '6'), 94)} + Returns({{}}),
     {"line 3 is a record of type \"X\" where an entry (6) or the batch control (8) belongs"}},
    {"AStrayAddenda", {}, Returns({{}}) + QStringList{Pad("799R01 stray", 94)},
     {"line 5 is a record of type \"7\" where an entry (6) or the batch control (8) belongs"}},
    {"ALineAfterTheFileControl", {}, Returns({{}}), {"line 7 follows the file control record"}, true,
     [](QByteArray file) { return file + QByteArray("9999 more").leftJustified(94, ' ') + "\r\n"; }},
    {"NoFileControl", {}, Returns({{}}) + QStringList{BatchControl(2)}, {"line 6 is missing"}, false},
    {"NoFileHeader", {}, Returns({{}}), {"line 1 is not the file header record (1)"}, true,
     [](QByteArray file) { return file.mid(96); }},
    {"AFailingInsert",
     [](TavrinFixture& t) {
         // Refuses just the fee row. The payment row of the same return is accepted, so the test
         // shows that a failure halfway takes back what was already posted.
         FreshLoanDatabase::RefuseWrites(t.Db(), "NOFEES", "insert", "DAILY", "NEW.TRANSACTIONCODE = '20'",
                                         "no fees today");
     },
     Returns({{}}), {"no fees today"}},
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class TavrinRefusal : public TavrinFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TavrinRefusal, PostsNothingAndLeavesTheFile)
{
    const RefusalCase& c = GetParam();
    if (c.setup) c.setup(*this);
    QByteArray file = ReturnFile(c.lines, c.controls);
    if (c.bytes) file = c.bytes(file);
    WriteReturnFile(file);
    const Outcome run = RunTavrin();
    ASSERT_EQ(run.boxes.size(), 1) << run.boxes.join("; ").toStdString();
    for (const QString& part : c.message) EXPECT_TRUE(run.boxes[0].contains(part)) << run.boxes[0].toStdString();
    // The refused insert comes from the database and has no line of the file to name, so its
    // message doesn't have this opening.
    if (QString(c.name) != "AFailingInsert")
        EXPECT_TRUE(run.boxes[0].startsWith(kRefused + QDir::toNativeSeparators(ReturnPath()) + " was not imported: line "))
            << run.boxes[0].toStdString();
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(run.terminated);
    EXPECT_FALSE(run.openAtABox);
    EXPECT_FALSE(run.openAfterOK);
    QFile left(ReturnPath());
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    // Compares the content as well as the presence, so a file that was rewritten or cut short
    // would be noticed.
    EXPECT_EQ(left.readAll(), file);
    EXPECT_FALSE(QFileInfo::exists(ArchivePath()));
}

INSTANTIATE_TEST_SUITE_P(Files, TavrinRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

class Tavrin : public TavrinFixture {};

TEST_F(Tavrin, TheSameDateAfterACompletedImportEndsWithoutAMessage)
{
    WriteReturnFile(ReturnFile(Returns({{}})));
    ASSERT_TRUE(RunTavrin().boxes.isEmpty());
    // The first run has moved the file away, so this one finds nothing under the date. That counts
    // as nothing to do, not as an error, and the earlier archive stays.
    const Outcome again = RunTavrin();
    EXPECT_TRUE(again.boxes.isEmpty());
    EXPECT_TRUE(again.terminated);
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_TRUE(QFileInfo(ArchivePath()).isFile());
}

TEST_F(Tavrin, ADateThatIsNoDateKeepsTheDialogForAnotherTry)
{
    WriteReturnFile(ReturnFile(Returns({{}})), "h240315.txt");  // a bank's file in lower case
    const Outcome run = RunTavrin({"02/30/24", "03/15/24"});
    ASSERT_EQ(run.boxes.size(), 1);
    EXPECT_EQ(run.boxes[0], "'02/30/24' is not a valid date.");
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_TRUE(run.terminated);
    EXPECT_FALSE(QFileInfo::exists(ReturnPath("h240315.txt")));
    EXPECT_TRUE(QFileInfo(ArchivePath()).isFile());
}

TEST_F(Tavrin, AFailedImportIsRolledBackBeforeTheNextTry)
{
    FreshLoanDatabase::RefuseWrites(Db(), "NOFEES", "insert", "DAILY", "NEW.TRANSACTIONCODE = '20'", "no fees today");
    WriteReturnFile(ReturnFile(Returns({{}})));
    const Outcome run = RunTavrin({"03/15/24", "03/15/24"}, [this](int press) {
        // Lifts the refusal after the first press only, so the same dialog fails once and then
        // succeeds on the same file.
        if (press == 0) FreshLoanDatabase::AllowWrites(Db(), "NOFEES", "DAILY");
    });
    ASSERT_EQ(run.boxes.size(), 1);
    EXPECT_TRUE(run.terminated);
    // Only the second try's rows: the first try's "23" row was not kept.
    EXPECT_EQ(Rows(), QStringList({"1001 23 1 125.50 ACH Code R01", "1001 20 1 25.00 ACH Code R01"}));
}

TEST_F(Tavrin, NoReturnFileEndsWithoutAMessageAndCancelEndsToo)
{
    // Not even the folder has been created by the test here, and the run still ends quietly.
    const Outcome run = RunTavrin();
    EXPECT_TRUE(run.boxes.isEmpty());
    EXPECT_TRUE(run.terminated);
    EXPECT_TRUE(Rows().isEmpty());

    forms::Application app;
    // Started by hand, since RunTavrin doesn't press Cancel and doesn't hand out the application,
    // whose title is checked.
    auto parts = shared::StartProgram(app, fresh.folder.path(), "TAVRIN.HLP",
                                      interfaces::Framed("Tavrin", clock, tavrin::CreateTavrin));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(app.Title, "Tavrin");
    auto& form = *dynamic_cast<tavrin::TavrinParts&>(*parts).dialog;
    EXPECT_EQ(form.Caption(), "Tavrin");
    form.CancelBtn->Click();
    EXPECT_TRUE(app.Terminated());
    // Cancelling leaves the form's database unconnected.
    EXPECT_FALSE(form.Database()->Connected());
}

// Sorbec's golden file as the bank returns it: each entry followed by an
// addenda record of reason R01.
TEST_F(Tavrin, RoundTripFromSorbecsFile)
{
    QFile golden(SORBEC_GOLDEN_FILE);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(golden.readAll()).split("\r\n");
    // The file ends in CR LF, so the split gives an empty last piece. Left in, it would become an
    // extra empty line when the lines are joined again.
    lines.removeLast();
    QStringList returned;
    int records = 0;
    for (const QString& line : lines) {
        returned << line;
        if (line.startsWith('6')) {
            returned << AddendaLine("R01");
            // Two records for an entry: itself and the addenda just added. The total is needed
            // before the controls can be corrected, hence the second loop.
            records += 2;
        }
    }
    // The bank's controls count the addenda too.
    for (QString& line : returned) {
        // Index 4 is position 5, and index 13 below is position 14. One total serves both controls
        // because the file has a single batch.
        if (line.startsWith('8')) line.replace(4, 6, QStringLiteral("%1").arg(records, 6, 10, QLatin1Char('0')));
        // The longer prefix picks the file control and passes over filler lines, which consist of
        // nines and must stay as they are.
        if (line.startsWith("9000001")) line.replace(13, 8, QStringLiteral("%1").arg(records, 8, 10, QLatin1Char('0')));
    }
    // The golden file's loans are 1001 and 1002.
    WriteReturnFile((returned.join("\r\n") + "\r\n").toLatin1());
    const Outcome run = RunTavrin();
    EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join("; ").toStdString();
    EXPECT_EQ(Rows(), QStringList({"1001 23 1 125.50 ACH Code R01", "1001 20 1 25.00 ACH Code R01",
                                   "1002 23 1 300.00 ACH Code R01", "1002 20 1 25.00 ACH Code R01"}));
    EXPECT_FALSE(QFileInfo::exists(ReturnPath()));
    EXPECT_TRUE(QFileInfo(ArchivePath()).isFile());
}

// The file's record: its hash, name, day and rows, in the import's
// transaction; "" when there is none.
QString ImportRecord(db::Database& database)
{
    db::Query q(database);
    q.SetSQL("select FILEHASH, FILENAME, IMPORTDATE, ROWSPOSTED from ACHIMPORTS");
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.Fields(0).AsString(), q.Fields(1).AsString(),
                         q.Fields(2).AsDateTime().toString("MM/dd/yyyy"))
                    .arg(q.Fields(3).AsInteger());
    q.Close();
    // Several records would be joined by "; ", so comparing with a single record's text also
    // proves that there is just one.
    return rows.join("; ");
}

TEST_F(Tavrin, AFileAlreadyImportedPostsNothingAgainAndIsArchived)
{
    const QByteArray file = ReturnFile(Returns({{}, {.loan = "1002", .amount = "0000002000"}}));
    WriteReturnFile(file);
    ASSERT_TRUE(RunTavrin().boxes.isEmpty());
    const QString sha256 = QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex();
    // The hash is taken over the file's bytes as written. The 4 counts rows, not returns: two
    // payments and two fees.
    EXPECT_EQ(ImportRecord(Db()), sha256 + " H240315.TXT 04/02/2024 4");
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 4);

    // The bank sends the same file again, on another day.
    clock.Set(QDateTime(today.addDays(3), QTime(9, 0)));
    WriteReturnFile(file);
    const Outcome again = RunTavrin();
    EXPECT_EQ(again.boxes, QStringList{kRefused + QDir::toNativeSeparators(ReturnPath()) +
                                       " was imported on 04/02/2024; nothing was posted again."});
    EXPECT_TRUE(again.terminated);
    EXPECT_FALSE(again.openAtABox);
    EXPECT_EQ(Rows(), rows);
    EXPECT_FALSE(QFileInfo::exists(ReturnPath()));
    EXPECT_TRUE(QFileInfo(ArchivePath()).isFile());
    EXPECT_EQ(ImportRecord(Db()), sha256 + " H240315.TXT 04/02/2024 4");
}

TEST_F(Tavrin, TheImportRecordIsMadeWhenTheDatabaseLacksIt)
{
    // A new database has it; one made before it gets it at its first import.
    EXPECT_EQ(ImportRecord(Db()), "");
    Db().ExecSQL("drop table ACHIMPORTS");
    WriteReturnFile(ReturnFile(Returns({{}})));
    ASSERT_TRUE(RunTavrin().boxes.isEmpty());
    // Compares only the end, leaving out the hash; the 2 is one payment and its fee.
    EXPECT_TRUE(ImportRecord(Db()).endsWith(" H240315.TXT 04/02/2024 2"));
}

// Killed (SIGKILL) right after the commit, before the file is moved: the
// rerun posts nothing, moves the file and names the first import.
TEST_F(Tavrin, AnImportKilledBeforeTheMoveIsNotPostedTwice)
{
    WriteReturnFile(ReturnFile(Returns({{}, {.loan = "1002", .amount = "0000002000"}})));
    // Empties the output buffers first; otherwise the child would inherit the pending text and
    // could print it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL can't be caught, so no destructor or handler in the child tidies up. What
        // remains is just what the commit and the disk hold at that moment.
        RunTavrin({"03/15/24"}, {}, [](tavrin::TfmTAVRINDIALOG& form) { form.AfterCommit = [] { raise(SIGKILL); }; });
        // _exit runs neither destructors nor the rest of the test, so the child can't remove the
        // database its parent still uses. Code 3 is a normal exit, which the check for SIGKILL
        // below rejects.
        _exit(3);  // the hook was not reached
    }
    int status = 0;
    // Waits until the child is gone before the rows are read, so the parent sees the final state.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    const QStringList posted = {"1001 23 1 125.50 ACH Code R01", "1001 20 1 25.00 ACH Code R01",
                                "1002 23 1 20.00 ACH Code R01", "1002 20 1 25.00 ACH Code R01"};
    EXPECT_EQ(Rows(), posted);
    ASSERT_TRUE(QFileInfo(ReturnPath()).isFile());  // the move never happened

    // The same file is still in place, so this run takes the path of a file already imported and
    // completes the move.
    const Outcome rerun = RunTavrin();
    EXPECT_EQ(rerun.boxes, QStringList{kRefused + QDir::toNativeSeparators(ReturnPath()) +
                                       " was imported on 04/02/2024; nothing was posted again."});
    EXPECT_TRUE(rerun.terminated);
    EXPECT_EQ(Rows(), posted);
    EXPECT_FALSE(QFileInfo::exists(ReturnPath()));
    EXPECT_TRUE(QFileInfo(ArchivePath()).isFile());
}

TEST(TavrinFileDate, TwoDigitYearsAreReadInTodaysCentury)
{
    const QDate today(2024, 4, 2);
    // Two digits take the century of TODAY, even when that gives a distant future: 99 becomes
    // 2099, not 1999. Four digits are taken as they stand, and a month or day may have one digit.
    // A month of 13 or an empty text throws EConvertError.
    EXPECT_EQ(tavrin::TfmTAVRINDIALOG::FileDate("03/15/24", today), QDate(2024, 3, 15));
    EXPECT_EQ(tavrin::TfmTAVRINDIALOG::FileDate("12/31/99", today), QDate(2099, 12, 31));
    EXPECT_EQ(tavrin::TfmTAVRINDIALOG::FileDate("3/5/24", today), QDate(2024, 3, 5));
    EXPECT_EQ(tavrin::TfmTAVRINDIALOG::FileDate("03/15/2024", today), QDate(2024, 3, 15));
    EXPECT_THROW(tavrin::TfmTAVRINDIALOG::FileDate("13/01/24", today), text::EConvertError);
    EXPECT_THROW(tavrin::TfmTAVRINDIALOG::FileDate("", today), text::EConvertError);
}

} // namespace
