// Drovane as a user runs it, on both databases: the company picked, the
// activity date typed, OK pressed; the credit-bureau file read back from the
// working folder, byte for byte against the checked-in file and field by
// field at the positions of its records.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/common/tests/OutsideCheck.h"
#include "interfaces/drovane/DrovaneProgram.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "testsupport/RowInsert.h"
#include "testsupport/FreshLoanDatabase.h"
#include "testsupport/PrivateModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace {

// What one run showed and left.
struct Outcome {
    // True when StartProgram returned the program's parts; it does not tell whether a file was
    // written.
    bool started = false;
    bool terminated = false;
    // The texts of the message boxes in the order shown; an empty list means the run ended without
    // any message.
    QStringList boxes;
    bool inTransaction = false;  // a transaction was open at a box or after OK
    // The date and path are read before anything is typed, so they show the dialog's own defaults;
    // the code is read after the company is picked, so it shows what the choice filled in.
    QString dateShown, pathShown, codeShown;
};

// One company's columns and its loans' defaults.
const QVariantMap kCompany = {
    {"COMPANYCODE", "MMM"},
    {"COMPANYNAME", "Main Street Mortgage Company"},
    {"STREET", "100 Main St"},
    {"CITY", "Springfield"},
    {"STATE", "IL"},
    {"ZIPCODE", "62701"},
    {"PHONE", "(555)123-4567"},
    {"CCAID", "INNOV12345"},
    {"EQUIFAXID", "EQFX000042"},
    {"EXPERIANID", "EX987"},
    {"TRANSUNIONID", "TU55501234"},
    {"PROGRAMDATE", "01012020"},
    {"REVISIONDATE", ""},
    {"PORTFOLIOTYPECODE", "I"},
};

// A loan with no spouse, nothing past due and no delinquency, so each case has to change just the
// columns it is about. The balance of 9876.5 is a deliberate tie: halves to even make it 9876,
// where ordinary rounding would give 9877.
const QVariantMap kLoan = {
    {"LOAN", "1001"},
    {"COMPANYCODE", "MMM"},
    {"BRANCHCODE", "01"},
    {"LASTNAME", "Lee"},
    {"FIRSTNAME", "Ann"},
    {"MIDDLEINITL", "Q"},
    {"SOCIALSECURITY", "123-45-6789"},
    {"BIRTHDATE", QDate(1970, 4, 1)},
    {"HOMEPHONE", "(217)555-0101"},
    {"ADDRESSLINE1", "12 Elm St"},
    {"ADDRESSLINE2", "Apt 4"},
    {"CITY", "Springfield"},
    {"STATE", "IL"},
    {"ZIPCODE", "62701"},
    {"NOTEDATE", QDate(2023, 1, 15)},
    {"NOTEAMOUNT$", 12000.0},
    {"AMOUNTFINANCED$", 11500.0},
    {"MATURITYTERM", 60},
    {"PAYMENTFREQUENCYCODE", "M"},
    {"PAYMENTAMOUNT$", 300.0},
    {"LASTPAYMENTAMOUNT$", 300.0},
    {"LASTPAYMENTRECEIVEDDATE", QDate(2024, 2, 15)},
    {"CURRENTPRINCIPALBALANCE$", 9876.5},
    {"CURRENTPAYMENTDUE$", 300.0},
    {"CURRENTDUEDATE", QDate(2024, 3, 15)},
    {"CURRENTDAYSLATE", 0},
    {"GRACEDAYS", 10},
    {"ACCOUNTTYPECODE", "00"},
    {"ACCOUNTSTATUSCODE", "11"},
    {"PAYMENTRATINGCODE", "0"},
    {"SPECIALCOMMENTSCODE", "  "},
    {"COMPLIANCECONDITIONCODE", "XA"},
    {"ECOACODE", "1"},
    {"CONSUMERINFORMATIONINDICATOR", "  "},
    {"COUNTRYCODE", "US"},
};

// Belongs to loan 1001 unless LOAN is changed. The second address line and the long zip code are
// filled so that a test can see them dropped: the J2 segment shows blanks for "Unit 2" and "61602"
// for "61602-1234".
const QVariantMap kCoborrower = {
    {"LOAN", "1001"},
    {"COBORROWER", 1},
    {"LASTNAME", "Park"},
    {"FIRSTNAME", "Sam"},
    {"MIDDLEINITL", "J"},
    {"SOCIALSECURITY", "987-65-4321"},
    {"BIRTHDATE", QDate(1972, 8, 9)},
    {"HOMEPHONE", "(217)555-0199"},
    {"STREET", "9 Oak Ave"},
    {"ADDRESSLINE2", "Unit 2"},
    {"CITY", "Peoria"},
    {"STATE", "IL"},
    {"ZIPCODE", "61602-1234"},
    {"ECOACODE", "2"},
    {"CONSUMERINFORMATIONINDICATOR", "  "},
    {"COUNTRYCODE", "US"},
};

// ROW is taken by value, so the shared defaults stay as they are. A key of CHANGES replaces the
// default of that name or adds a column the defaults lack, as SPOUSELASTNAME does for a loan.
QVariantMap With(QVariantMap row, const QVariantMap& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) row[it.key()] = it.value();
    return row;
}

// The characters FIRST to LAST (from 1) of LINE.
QString At(const QString& line, int first, int last) { return line.mid(first - 1, last - first + 1); }

// Each test gets its own database and an empty working folder. The rows must be inserted before
// RunDrovane, which starts the program, drives its dialog and returns when it is done; after that
// the file is read back with Read or Lines.
class Drovane : public ::testing::Test {
public:
    // The same day is set on the clock in SetUp and typed by default in RunDrovane, so the
    // header's two dates agree unless a test types another one.
    const QDate activity = QDate(2024, 3, 15);

    void SetUp() override
    {
        // Returning here leaves previous empty, which TearDown takes as the sign that the working
        // folder was not changed.
        if (IsSkipped()) return;
        ASSERT_TRUE(work.isValid());
        previous = QDir::currentPath();
        // The working folder belongs to the whole process, so the old one is remembered first. The
        // program's file is looked for here, apart from the installation folder in fresh.
        QDir::setCurrent(work.path());
        clock.Set(QDateTime(activity, QTime(10, 5)));
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the process has left the temporary
        // folder by the time QTemporaryDir removes it.
        if (!previous.isEmpty()) QDir::setCurrent(previous);
    }

    db::Database& Db() { return fresh.dm->dbLOANS; }
    // A row of TABLE with COLUMNS.
    void Insert(const QString& table, const QVariantMap& columns)
    {
        testsupport::ColumnValues values;
        // A QVariantMap is walked in key order, so the columns are passed sorted by name and not
        // in the order of the tables above.
        for (auto it = columns.begin(); it != columns.end(); ++it) values.emplace_back(it.key(), it.value());
        testsupport::InsertRow(Db(), table, values);
    }
    void AddCompany(const QVariantMap& changes = {}) { Insert("COMPANYS", With(kCompany, changes)); }
    void AddLoan(const QVariantMap& changes = {}) { Insert("LOANS", With(kLoan, changes)); }
    void AddCoborrower(const QVariantMap& changes = {}) { Insert("COBORROWERS", With(kCoborrower, changes)); }

    // Drovane started on the installation: the company COMPANY picked in the
    // list, then BEFORE may change the dialog, DATE is typed and OK pressed
    // (or Cancel, when OK is false).
    Outcome RunDrovane(const QString& date = QStringLiteral("03/15/2024"),
                       const std::function<void(drovane::TCRFORM&)>& before = {}, bool ok = true,
                       const QString& company = kCompany["COMPANYNAME"].toString())
    {
        // The two hook scopes below must be alive while StartProgram runs, since the whole dialog
        // is played from inside that call. The lambdas write to run and form by reference, which
        // is why both are declared first.
        Outcome run;
        forms::Application app;
        drovane::TCRFORM* form = nullptr;
        // There is no form until the dialog is shown, and the connection may be closed by the time
        // of the check, so both are tested before the transaction is asked for.
        auto open = [&] { return form && form->Database()->Connected() && form->Database()->InTransaction(); };
        // Every box is answered with OK at once, so no run waits for a user. The transaction is
        // checked while the box is up, because one held open at that moment would last as long as
        // the user leaves the box there.
        forms::MessageBoxHookScope boxes([&](const forms::MessageBoxRequest& request) {
            run.boxes << request.text;
            if (open()) run.inTransaction = true;
            return forms::mrOk;
        });
        forms::ModalHookScope script([&](forms::Form& shown) {
            // A modal form of another type is cancelled, and the shown texts of the outcome then
            // stay empty.
            form = dynamic_cast<drovane::TCRFORM*>(&shown);
            if (!form) return forms::mrCancel;
            run.dateShown = form->deActivityDate->text();
            run.pathShown = form->laFilePath->Caption();
            form->dcCompanyName->Choose(company);
            // Must follow the choice of the company, which is what fills the code.
            run.codeShown = form->deCompanyCode->text();
            // At this point the program is running and the company is chosen, but OK has not been
            // pressed, so a test can change the dialog or the database beneath it just before the
            // file is written.
            if (before) before(*form);
            form->deActivityDate->setText(date);
            (ok ? form->OKBtn : form->CancelBtn)->Click();
            // Click returns after the button's handler has run, so this sees a transaction that
            // the work left open even when no box appeared.
            if (open()) run.inTransaction = true;
            return forms::mrNone;
        });
        // The program gets the fixture's clock, not the system's, so the date the dialog offers is
        // the same on every run.
        auto parts = shared::StartProgram(app, fresh.folder.path(), QStringLiteral("DROVANE.HLP"),
                                          interfaces::Framed(QStringLiteral("Drovane"), clock, drovane::CreateDrovane));
        run.started = parts != nullptr;
        run.terminated = app.Terminated();
        return run;
    }

    // The name is made of DVN, the activity date as mmddyy and the company code: 03/15/2024 for
    // MMM gives DVN031524_MMM.TXT. A test with another date or company has to pass its name.
    QString Written(const QString& name = QStringLiteral("DVN031524_MMM.TXT")) const
    {
        return QDir(work.path()).filePath(name);
    }
    // An empty path means the default file. A file that cannot be opened reads as no bytes, so a
    // missing file fails the comparison that follows and not this call.
    QByteArray Read(const QString& path = {}) const
    {
        QFile f(path.isEmpty() ? Written() : path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file's lines without their CR LF; each must end with one.
    QStringList Lines()
    {
        // Latin-1 turns each byte into one character, so character positions are byte positions,
        // whatever the file holds.
        const QString text = QString::fromLatin1(Read());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // The split leaves an empty piece after the last CR LF: "a", CR LF, "b", CR LF gives "a",
        // "b" and "". It is dropped so that the size is the number of records.
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }

    FreshLoanDatabase fresh;
    QTemporaryDir work;  // the current working folder of the run
    QString previous;
    interfaces::Clock clock;
};

// The four loans of the checked-in file: alone, with a spouse and a
// coborrower, with a coborrower only, paid off.
void AddGoldenBook(Drovane& t)
{
    t.AddCompany();
    t.AddLoan({{"LOAN", "1001"}});
    // The figures agree with one another: 600 due less the payment of 300 leaves 300 past due, and
    // 02/13/2024 is 31 days before the activity date, beyond the 10 grace days. The due date is
    // therefore expected as the first delinquency.
    t.AddLoan({{"LOAN", "1002"}, {"LASTNAME", "Moss"}, {"FIRSTNAME", "Ben"}, {"SPOUSELASTNAME", "Moss"},
               {"SPOUSEFIRSTNAME", "Cara"}, {"SPOUSEMI", "T"}, {"SPOUSESSN", "222-33-4444"},
               {"SPOUSEBIRTHDATE", QDate(1975, 12, 3)}, {"CURRENTPAYMENTDUE$", 600.0}, {"CURRENTDAYSLATE", 31},
               {"CURRENTDUEDATE", QDate(2024, 2, 13)}, {"ACCOUNTSTATUSCODE", "71"}, {"PAYMENTRATINGCODE", "1"}});
    t.AddCoborrower({{"LOAN", "1002"}});
    // The loan number is in lower case here to show that the file has it in capitals, as AB1003.
    t.AddLoan({{"LOAN", "ab1003"}, {"LASTNAME", "Ortiz"}, {"FIRSTNAME", "Dee"}, {"MIDDLEINITL", ""},
               {"ADDRESSLINE2", ""}, {"ZIPCODE", "62704-5555"}});
    // ECOA code Z feeds a trailer count of its own. The blank telephone and the null birth date,
    // typed as a date, must be written as zeros and left out of the trailer's counts.
    t.AddCoborrower({{"LOAN", "ab1003"}, {"LASTNAME", "Ortiz"}, {"FIRSTNAME", "Eli"}, {"ECOACODE", "Z"},
                     {"HOMEPHONE", ""}, {"BIRTHDATE", QVariant(QMetaType(QMetaType::QDate))}});
    // The charge-off status meets a balance of 0, so the charged-off amount must be zeros. The
    // blank social security number makes the base count 3 for four loans.
    t.AddLoan({{"LOAN", "1004"}, {"LASTNAME", "Vance"}, {"FIRSTNAME", "Fay"}, {"ACCOUNTSTATUSCODE", "64"},
               {"CURRENTPRINCIPALBALANCE$", 0.0}, {"PAYOFFDATE", QDate(2024, 3, 1)}, {"SOCIALSECURITY", ""},
               {"LASTPAYMENTAMOUNT$", 9876.5}, {"LASTPAYMENTRECEIVEDDATE", QDate(2024, 3, 1)}});
}

TEST_F(Drovane, WritesTheCheckedInFileForTheCompanyAndDate)
{
    AddGoldenBook(*this);
    // Under this mask a file created with the usual permissions could be read by other users, so
    // the privacy check below cannot pass merely because the tester's own mask is strict.
    const testsupport::UmaskScope openUmask(022);
    const Outcome run = RunDrovane();
    EXPECT_TRUE(testsupport::IsPrivateFile(Written()));
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.terminated);
    EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join("; ").toStdString();
    EXPECT_FALSE(run.inTransaction);
    EXPECT_EQ(run.dateShown, "03/15/2024");
    EXPECT_EQ(run.codeShown, "MMM");
    EXPECT_EQ(run.pathShown, QDir::toNativeSeparators(QDir(fresh.folder.path()).filePath("DVNmmddyy_code.TXT")));
    // With this variable set the run's own output becomes the checked-in file, and the byte
    // comparison below then passes by construction; only the other checks still judge the content.
    // The inner QFile closes at the end of the block, before the file is opened again for reading.
    if (qEnvironmentVariableIsSet("LOANS_WRITE_DROVANE_GOLDEN")) {
        QFile golden(DROVANE_GOLDEN_FILE);
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(Read());
    }
    QFile golden(DROVANE_GOLDEN_FILE);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(Read(), golden.readAll());
    EXPECT_EQ(outside::Metro2Faults(Written()), "");

    const QStringList lines = Lines();
    // The header, four loans and the trailer; spouses and coborrowers lengthen their loan's line
    // and add none.
    ASSERT_EQ(lines.size(), 6);
    // Each record begins with its own length in four digits, and that count includes the four
    // digits themselves.
    for (const QString& line : lines) EXPECT_EQ(line.size(), At(line, 1, 4).toInt()) << line.left(4).toStdString();
    EXPECT_EQ(At(lines[0], 5, 10), "HEADER");
    // Alone; with spouse and coborrower; coborrower only; paid off.
    EXPECT_EQ(At(lines[1], 1, 4), "0426");
    // The length is 426 for the base segment, 100 for J1 and 200 for J2, 726 in all.
    EXPECT_EQ(At(lines[2], 1, 4), "0726");
    EXPECT_EQ(At(lines[2], 427, 428), "J1");
    EXPECT_EQ(At(lines[2], 527, 528), "J2");
    EXPECT_EQ(At(lines[3], 1, 4), "0626");
    // Without a spouse no gap is left for J1: the J2 segment follows the base segment directly.
    EXPECT_EQ(At(lines[3], 427, 428), "J2");
    EXPECT_EQ(At(lines[3], 43, 48), "AB1003");
    EXPECT_EQ(At(lines[4], 1, 4), "0426");
    EXPECT_EQ(At(lines[4], 198, 205), "03012024");  // date closed

    const QString& trailer = lines[5];
    // Pairs of first and last position, counted from 1, with the text expected there. Each count
    // is 9 digits wide. The number of blocks is 6 because it counts lines, 4 loans with the header
    // and trailer, and not the segments within them.
    const std::pair<std::pair<int, int>, const char*> counts[] = {
        {{5, 11}, "TRAILER"},
        {{12, 20}, "000000004"},   // base segments
        {{21, 29}, "000000004"},   // and again
        {{30, 38}, "000000000"},   // status DF
        {{39, 47}, "000000001"},   // J1
        {{48, 56}, "000000002"},   // J2
        {{57, 65}, "000000006"},   // blocks: the records, header and trailer included
        {{66, 74}, "000000000"},   // DA
        {{84, 92}, "000000002"},   // 11
        {{129, 137}, "000000001"}, // 64
        {{138, 146}, "000000000"}, // 65
        {{147, 155}, "000000001"}, // 71
        {{255, 263}, "000000000"}, // 97
        {{264, 272}, "000000001"}, // ECOA Z (the coborrower of ab1003)
        {{273, 326}, "000000000000000000000000000000000000000000000000000000"},
        // SSNs: 3 base (not 1004's blank), 1 J1, 2 J2.
        {{327, 335}, "000000006"}, {{336, 344}, "000000003"}, {{345, 353}, "000000001"}, {{354, 362}, "000000002"},
        // Birth dates: 4 base, 1 J1, 1 J2 (not ab1003's coborrower).
        {{363, 371}, "000000006"}, {{372, 380}, "000000004"}, {{381, 389}, "000000001"}, {{390, 398}, "000000001"},
        // Telephones: 4 base, 1 J1 (the borrower's), 1 J2 (not ab1003's coborrower).
        {{399, 407}, "000000006"},
    };
    for (const auto& [at, text] : counts)
        EXPECT_EQ(At(trailer, at.first, at.second), text) << at.first << "-" << at.second;
    // The trailer's last count ends at 407, and 19 blanks bring it to the common length of 426.
    EXPECT_EQ(At(trailer, 408, 426), QString(19, ' '));
}

TEST_F(Drovane, TheHeaderCarriesTheCompanyAndTheSegmentsTheirPeople)
{
    AddGoldenBook(*this);
    RunDrovane();
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 6);
    // Here line is an index into the file's lines: 0 is the header, and 1 to 4 are loans 1001,
    // 1002, ab1003 and 1004.
    struct Field { int line, first, last; QString text; };
    // Neighbouring fields are often joined into one expected text, which also proves that nothing
    // stands between them. The widths have to add up to last - first + 1, or the comparison fails:
    // a J1 segment is 3 + 25 + 20 + 20 + 10 + 8 + 10 + 4 = 100, positions 427 to 526.
    const Field fields[] = {
        {0, 11, 12, "  "},
        {0, 13, 22, "INNOV12345"},
        {0, 23, 32, "EQFX000042"},
        {0, 33, 37, "EX987"},
        {0, 38, 47, "TU55501234"},
        {0, 48, 55, "03152024"},
        {0, 56, 63, "03152024"},
        {0, 64, 71, "01012020"},
        {0, 72, 79, "00000000"},  // no revision date
        {0, 80, 119, QString("MAIN STREET MORTGAGE COMPANY").leftJustified(40)},
        {0, 120, 215, QString("100 MAIN ST SPRINGFIELD IL 62701").leftJustified(96)},
        {0, 216, 225, "5551234567"},
        {0, 226, 426, QString(201, ' ')},
        // The borrower alone.
        {1, 5, 20, "1031520241200000"},
        {1, 21, 42, QString("MMM01").leftJustified(22)},
        {1, 43, 72, QString("1001").leftJustified(30)},
        {1, 73, 83, "I0001152023"},
        {1, 102, 105, "060M"},
        {1, 127, 150, QString(24, 'B')},
        {1, 153, 154, "XA"},
        {1, 155, 163, "000009876"},  // 9876.50: halves to even
        {1, 182, 213, "03152024000000000000000002152024"},
        {1, 232, 256, QString("LEE").leftJustified(25)},
        {1, 257, 296, QString("ANN").leftJustified(20) + QString("Q").leftJustified(20)},
        {1, 298, 329, QString("123456789") + "04011970" + "2175550101" + "1" + "  " + "US"},
        {1, 330, 361, QString("12 ELM ST").leftJustified(32)},
        {1, 362, 393, QString("APT 4").leftJustified(32)},
        {1, 394, 426, QString("SPRINGFIELD").leftJustified(20) + "IL62701      "},
        // The spouse: ECOA "2" and the borrower's phone.
        {2, 427, 526, "J1 " + QString("MOSS").leftJustified(25) + QString("CARA").leftJustified(20) +
                          QString("T").leftJustified(20) + " 222334444" + "12031975" + "2175550101" + "2   "},
        // Coborrower 1: the second address line blank.
        {2, 527, 726, "J2 " + QString("PARK").leftJustified(25) + QString("SAM").leftJustified(20) +
                          QString("J").leftJustified(20) + " 987654321" + "08091972" + "2175550199" + "2  US" +
                          QString("9 OAK AVE").leftJustified(32) + QString(32, ' ') +
                          QString("PEORIA").leftJustified(20) + "IL61602    " + "    "},
        // Its first delinquency: 31 days late with 10 grace days.
        {2, 164, 172, "000000300"},
        {2, 190, 197, "02132024"},
        {3, 427, 626, "J2 " + QString("ORTIZ").leftJustified(25) + QString("ELI").leftJustified(20) +
                          QString("J").leftJustified(20) + " 987654321" + "00000000" + "0000000000" + "Z  US" +
                          QString("9 OAK AVE").leftJustified(32) + QString(32, ' ') +
                          QString("PEORIA").leftJustified(20) + "IL61602    " + "    "},
        {3, 416, 424, "62704    "},
        // Paid off, charged off at its balance of 0.
        {4, 173, 181, "000000000"},
        {4, 298, 306, "000000000"},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(At(lines[f.line], f.first, f.last), f.text)
            << "line " << f.line << " at " << f.first << "-" << f.last;
    }
}

// One loan changed from the defaults per case, the company's portfolio type
// as given; the base segment's field at FIRST reads TEXT. A trailer field
// may be checked too.
struct BaseCase {
    const char* name;
    QString portfolio;
    QVariantMap loan;
    // Counted from 1 over the whole line, so a place in the J1 segment is written as 426 plus its
    // place there: 426 + 70 is 496, the spouse's social security number.
    int first;
    QString text;
    // 0 means that the case checks nothing in the trailer.
    int trailerFirst = 0;
    QString trailerText = {};
};

const BaseCase kBaseCases[] = {
    {"M30", "M", {{"MATURITYTERM", 30}}, 102, "002"},
    {"M42", "M", {{"MATURITYTERM", 42}}, 102, "004"},
    {"I60", "I", {{"MATURITYTERM", 60}}, 102, "060M000000300"},
    {"LineOfCredit", "C", {}, 102, "LOC 000000000"},
    {"Revolving", "R", {}, 102, "REV"},
    {"Open", "O", {}, 102, "001"},
    {"I0", "I", {{"MATURITYTERM", 0}}, 102, "000"},
    {"OtherType", "X", {}, 102, "000"},
    {"MoneyHalfDown", "I", {{"CURRENTPRINCIPALBALANCE$", 1234.50}}, 155, "000001234"},
    {"MoneyHalfUp", "I", {{"CURRENTPRINCIPALBALANCE$", 1235.50}}, 155, "000001236"},
    {"MoneyZero", "I", {{"CURRENTPRINCIPALBALANCE$", 0.0}}, 155, "000000000"},
    {"MoneyNegative", "I", {{"CURRENTPRINCIPALBALANCE$", -5.0}}, 155, "000000000"},
    {"CreditLimitC", "C", {}, 84, "000011500"},
    {"CreditLimitR", "R", {}, 84, "000011500"},
    {"NoCreditLimitI", "I", {}, 84, "000000000"},
    {"HighestCreditNote", "I", {}, 93, "000012000"},
    {"HighestCreditBalance", "I", {{"CURRENTPRINCIPALBALANCE$", 12500.0}}, 93, "000012500"},
    {"Status11NotPastDue", "I", {{"CURRENTPAYMENTDUE$", 450.0}}, 164, "000000000000000000"},
    {"Status71PastDue", "I", {{"CURRENTPAYMENTDUE$", 450.0}, {"ACCOUNTSTATUSCODE", "71"}}, 164, "000000150", 147,
     "000000001"},
    {"ChargeOff64", "I", {{"ACCOUNTSTATUSCODE", "64"}}, 164, "000000000000009876", 129, "000000001"},
    {"ChargeOff97", "I", {{"ACCOUNTSTATUSCODE", "97"}}, 173, "000009876", 255, "000000001"},
    {"ElevenDaysLate", "I", {{"CURRENTDAYSLATE", 11}}, 190, "03152024"},
    {"TenDaysLate", "I", {{"CURRENTDAYSLATE", 10}}, 190, "00000000"},
    {"ZipPlusFour", "I", {{"ZIPCODE", "12345-6789"}}, 416, "12345    "},
    {"CompanyAndBranch", "I", {{"BRANCHCODE", "01"}}, 21, QString("MMM01").leftJustified(20)},
    {"OpenLoanNotClosed", "I", {}, 198, "00000000"},
    {"PaidOffClosed", "I", {{"PAYOFFDATE", QDate(2024, 3, 4)}}, 198, "03042024"},
    {"NoLastPayment", "I", {{"LASTPAYMENTRECEIVEDDATE", QVariant(QMetaType(QMetaType::QDate))}}, 206, "00000000"},
    {"NotMonthlyTermsNoFrequency", "R", {}, 105, " 000000000"},
    {"Ssn", "I", {}, 298, "123456789", 336, "000000001"},
    {"SsnBlank", "I", {{"SOCIALSECURITY", ""}}, 298, "000000000", 336, "000000000"},
    {"SsnShort", "I", {{"SOCIALSECURITY", "12345"}}, 298, "000000000", 327, "000000000"},
    {"SsnWithoutDashes", "I", {{"SOCIALSECURITY", "123456789"}}, 298, "000000000", 327, "000000000"},
    {"Phone", "I", {}, 315, "2175550101", 399, "000000001"},
    {"PhoneShort", "I", {{"HOMEPHONE", "555-0101"}}, 315, "0000000000", 399, "000000000"},
    {"PhoneBlank", "I", {{"HOMEPHONE", ""}}, 315, "0000000000", 399, "000000000"},
    // The marks for a missing birth date are no date.
    {"BirthDateNotGiven", "I", {{"BIRTHDATE", QDate(9999, 9, 9)}}, 307, "00000000", 363, "000000000"},
    {"BirthDateZero", "I", {{"BIRTHDATE", QDate(1899, 12, 30)}}, 307, "00000000", 372, "000000000"},
    {"BirthDate", "I", {}, 307, "04011970", 372, "000000001"},
    {"SpouseBirthDateZero", "I",
     {{"SPOUSELASTNAME", "Lee"}, {"SPOUSEBIRTHDATE", QDate(1899, 12, 30)}, {"SPOUSESSN", "111-22-3333"}},
     426 + 70, "11122333300000000", 381, "000000000"},
};

// Joins the fixture with the table of cases, so each case runs against a database and working
// folder of its own.
class DrovaneBase : public Drovane, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(DrovaneBase, PlacesTheFieldAtItsPositions)
{
    const BaseCase& c = GetParam();
    // The portfolio type is a column of the company and not of the loan, so it is changed here and
    // the rest in the loan's row.
    AddCompany({{"PORTFOLIOTYPECODE", c.portfolio}});
    AddLoan(c.loan);
    RunDrovane();
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 3);
    // The length of the expected text sets how much is compared, so a case may check part of a
    // field or run over several.
    EXPECT_EQ(lines[1].mid(c.first - 1, c.text.size()), c.text);
    if (c.trailerFirst) {
        EXPECT_EQ(lines[2].mid(c.trailerFirst - 1, 9), c.trailerText);
    }
}

// The case's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DrovaneBase, ::testing::ValuesIn(kBaseCases),
                         [](const ::testing::TestParamInfo<BaseCase>& info) { return std::string(info.param.name); });

TEST_F(Drovane, AnActivityDateThatIsNoDateWritesNoFile)
{
    AddGoldenBook(*this);
    const Outcome run = RunDrovane("13/45/2024");
    EXPECT_EQ(run.boxes, QStringList{"Invalid Activity Date."});
    EXPECT_TRUE(run.terminated);
    // No file of any name may exist, so the date has to be checked before the file is created.
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Drovane, CancelEndsWithoutAFile)
{
    AddGoldenBook(*this);
    const Outcome run = RunDrovane("03/15/2024", {}, false);
    EXPECT_TRUE(run.boxes.isEmpty());
    EXPECT_TRUE(run.terminated);
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Drovane, ACompanyWithoutLoansGetsTheHeaderAndAZeroTrailer)
{
    AddGoldenBook(*this);
    // The four loans of MMM stay in the database, so the zero counts also show that loans are
    // selected by company.
    AddCompany({{"COMPANYCODE", "NNN"}, {"COMPANYNAME", "Nobody's Loans"}});
    // The typed date differs from the clock's 03/15/2024, so the file name and header field
    // checked below must come from the dialog.
    const Outcome run = RunDrovane("04/30/2024", {}, true, "Nobody's Loans");
    EXPECT_EQ(run.codeShown, "NNN");
    EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join("; ").toStdString();
    // Lines reads the default file name, so this file is split here in the same way.
    const QStringList lines = [&] {
        const QString text = QString::fromLatin1(Read(Written("DVN043024_NNN.TXT")));
        QStringList l = text.split("\r\n");
        l.removeLast();
        return l;
    }();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(At(lines[0], 48, 55), "04302024");
    EXPECT_EQ(At(lines[0], 80, 93), "NOBODY'S LOANS");
    EXPECT_EQ(At(lines[1], 1, 11), "0426TRAILER");
    EXPECT_EQ(At(lines[1], 12, 56), QString(45, '0'));
    EXPECT_EQ(At(lines[1], 57, 65), "000000002");  // blocks: the header and the trailer
    // The 38 counts from 66 to 407, 9 digits each, make 342 zeros.
    EXPECT_EQ(At(lines[1], 66, 407), QString(342, '0'));
    EXPECT_EQ(outside::Metro2Faults(Written("DVN043024_NNN.TXT")), "");
}

// Each company has a file of its own; names are written in ASCII, a
// letter with a diacritic as its base letter.
TEST_F(Drovane, EachCompanyHasItsFileAndNamesAreAscii)
{
    AddGoldenBook(*this);
    AddCompany({{"COMPANYCODE", "NNN"}, {"COMPANYNAME", "Crédit Núñez"}});
    AddLoan({{"LOAN", "2001"}, {"COMPANYCODE", "NNN"}, {"LASTNAME", "Muñoz"}, {"FIRSTNAME", "José"},
             {"CITY", "Bogotá"}});
    ASSERT_TRUE(RunDrovane().boxes.isEmpty());
    const Outcome second = RunDrovane("03/15/2024", {}, true, "Crédit Núñez");
    ASSERT_TRUE(second.boxes.isEmpty()) << second.boxes.join("; ").toStdString();
    // Both runs share the working folder and the date, so only the company code keeps the two
    // names apart.
    EXPECT_EQ(Lines().size(), 6);  // the first company's file stays
    const QString text = QString::fromLatin1(Read(Written("DVN031524_NNN.TXT")));
    QStringList lines = text.split("\r\n");
    lines.removeLast();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(At(lines[0], 80, 91), "CREDIT NUNEZ");
    // The base letter takes the place of one character, so the fields after it keep their
    // positions.
    EXPECT_EQ(At(lines[1], 232, 236), "MUNOZ");
    EXPECT_EQ(At(lines[1], 257, 260), "JOSE");
    EXPECT_EQ(At(lines[1], 394, 399), "BOGOTA");
    EXPECT_EQ(outside::Metro2Faults(Written("DVN031524_NNN.TXT")), "");
}

// A database error while the loans are read: the box shows it, and the file
// stays as far as written, without its trailer.
TEST_F(Drovane, ADatabaseErrorLeavesTheFileAsFarAsWritten)
{
    AddGoldenBook(*this);
    // The table is dropped once the program is running and its dialog is open, so the failure
    // comes while the file is being written and not at the start.
    const Outcome run = RunDrovane("03/15/2024", [this](drovane::TCRFORM&) {
        Db().ExecSQL(QStringLiteral("drop table COBORROWERS"));
    });
    ASSERT_EQ(run.boxes.size(), 1);
    EXPECT_TRUE(run.boxes[0].contains("COBORROWERS", Qt::CaseInsensitive)) << run.boxes[0].toStdString();
    EXPECT_TRUE(run.terminated);
    const QStringList lines = Lines();
    // Not even loan 1001, which has no coborrower, is in the file, so the coborrowers are read
    // before the first loan's line is written. Lines has also checked that the header ends with
    // its CR LF.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(At(lines[0], 5, 10), "HEADER");
}

// Nothing of the database changes.
TEST_F(Drovane, ReadsOnly)
{
    AddGoldenBook(*this);
    // Joins the loans' codes, statuses and balances with the row counts of two more tables into
    // one text. The fixed order of the loans makes two snapshots comparable, and a new query each
    // time reads the rows afresh.
    auto snapshot = [this] {
        db::Query q(Db());
        q.SetSQL("select LOAN, ACCOUNTSTATUSCODE, CURRENTPRINCIPALBALANCE$ from LOANS order by LOAN");
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0).AsString() + q.Fields(1).AsString() + q.Fields(2).AsString();
        return rows.join("|") + QString::number(fresh.Count("DAILY")) + QString::number(fresh.Count("COBORROWERS"));
    };
    const QString before = snapshot();
    const Outcome run = RunDrovane();
    EXPECT_FALSE(run.inTransaction);
    EXPECT_EQ(snapshot(), before);
}

} // namespace
