// The request line as Nortavel reads it, and the run over the request file:
// each line to the form of its type with its tables, the file deleted, the
// program ended.
#include "nortavel/tests/NortavelFixture.h"
#include "platform/db/Table.h"
#include "platform/text/Dates.h"

namespace {

using nortavel::NortavelVariables;

// Feeds request lines to ReadRequestLine and compares what it returns and sets. Counted from 1,
// columns 1-10 hold the loan with its blanks, 11 the type, 12-21 the begin date and 22-31 the end
// date. The rate index comes from columns 12-13 whatever the type, so a statement beginning
// 01/01/2024 gives "01".
TEST(NortavelRequestLine, ColumnsGoToTheirVariables)
{
    struct Case {
        const char* name;
        QString line;
        QChar type;
        QString loan;
        QString rateIndex;
        QDate begin;
        QDate end;
        QDate payoff;
    };
    const QDate kept(2023, 7, 4);  // RangeBeginDate of the line before
    // A rate letter has its index code where other lines have a begin date, so RangeBeginDate must
    // stay as it was. Among these rows the payoff date is set for type 2 alone. Type 9, which has
    // no form, is still read and returned.
    const Case cases[] = {
        {"statement", "12345     101/01/202401/31/2024", '1', "12345     ", "01", QDate(2024, 1, 1),
         QDate(2024, 1, 31), QDate()},
        {"rate letter", "12345     7P         03/01/2024", '7', "12345     ", "P ", kept, QDate(2024, 3, 1),
         QDate()},
        {"cut at 31", "9876543210301/01/202402/29/2024EXTRA-TEXT", '3', "9876543210", "01", QDate(2024, 1, 1),
         QDate(2024, 2, 29), QDate()},
        {"unknown type", "12345     901/02/202401/03/2024", '9', "12345     ", "01", QDate(2024, 1, 2),
         QDate(2024, 1, 3), QDate()},
        {"payoff", "12345     203/15/202403/15/2024", '2', "12345     ", "03", QDate(2024, 3, 15),
         QDate(2024, 3, 15), QDate(2024, 3, 15)},
        {"short line padded", "77        7P 03/01/2024", '7', "77        ", "P ", kept, QDate(), QDate()},
    };
    for (const Case& c : cases) {
        NortavelVariables vars;
        vars.RangeBeginDate = kept;
        if (c.end.isValid()) {
            EXPECT_EQ(nortavel::ReadRequestLine(c.line, vars), c.type) << c.name;
        } else {
            // Columns 22-31 of the short line are blanks: no date.
            EXPECT_THROW(nortavel::ReadRequestLine(c.line, vars), text::Exception) << c.name;
            // The throw is the check here; the variables are not compared after it.
            continue;
        }
        EXPECT_EQ(vars.SelectedLoan.Value(), c.loan) << c.name;
        EXPECT_EQ(vars.SelectedRateIndex.Value(), c.rateIndex) << c.name;
        EXPECT_EQ(vars.RangeBeginDate, c.begin) << c.name;
        EXPECT_EQ(vars.RangeEndDate, c.end) << c.name;
        EXPECT_EQ(vars.SelectedPayoffDate, c.payoff) << c.name;
    }
}

// Runs the main form over real request files with recorders in place of the mailers, so a test
// sees which line was dispatched, which tables were open and what the file still held at that
// moment. A recorder adds one entry to seen and one to fileWhenDispatched.
class NortavelRun : public NortavelFixture, public ::testing::Test {
protected:
    // What each recording form saw when it was created.
    struct Seen {
        QChar type;
        QString loan;
        QStringList openTables;
    };
    std::vector<Seen> seen;
    // Starts from the program's own dispatch and replaces only run, so the types and the opening
    // of tables stay those under test. The recorders hold this, so the list must not outlive the
    // fixture.
    std::vector<nortavel::DispatchEntry> RecordingDispatch() {
        // The data module opens its code tables as it is made; the run starts from none.
        for (const char* t : {"LOANS", "DAILY", "PROPERTY", "TRANSACTIONS", "RATEINDEX"})
            dm().TableByName(QLatin1String(t))->Close();
        std::vector<nortavel::DispatchEntry> dispatch = nortavel::NortavelDispatch();
        for (auto& entry : dispatch)
            entry.run = [this, type = entry.type](nortavel::MailerContext context, QWidget*) {
                seen.push_back({type, context.vars.SelectedLoan, OpenTables(context.dm)});
                // The file stays until the last line is done, holding this
                // line and those after it.
                EXPECT_TRUE(QFile::exists(RequestFile()));
                fileWhenDispatched.push_back(RequestFileLines());
            };
        return dispatch;
    }
    // Which of the tables the dispatch opens are open.
    static QStringList OpenTables(TdmLOANS& dm) {
        // The fixed order of the names lets the tests compare whole lists: a rate letter gives
        // LOANS, DAILY, RATEINDEX.
        QStringList open;
        for (const char* t : {"LOANS", "DAILY", "PROPERTY", "TRANSACTIONS", "RATEINDEX"})
            if (dm.TableByName(QLatin1String(t))->Active()) open << QLatin1String(t);
        return open;
    }
    QStringList OpenNow() { return OpenTables(dm()); }
    QStringList RequestFileLines() const {
        QFile f(RequestFile());
        // A missing file and an empty one both give an empty list, so the tests check existence
        // separately.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    std::vector<QStringList> fileWhenDispatched;
};

TEST_F(NortavelRun, LinesGoInOrderWithTheirTablesThenTheFileGoes)
{
    WriteRequests({"100       101/01/202401/31/2024", "200       302/01/202402/29/2024",
                   "300       603/20/202403/20/2024"});
    RunNortavel(RecordingDispatch());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, QLatin1Char('1'));
    EXPECT_EQ(seen[0].loan, QStringLiteral("100       "));
    EXPECT_EQ(seen[0].openTables, QStringList({"LOANS", "DAILY", "PROPERTY", "TRANSACTIONS"}));
    EXPECT_EQ(seen[1].type, QLatin1Char('3'));
    EXPECT_EQ(seen[1].openTables, QStringList({"LOANS", "DAILY"}));
    EXPECT_EQ(seen[2].type, QLatin1Char('6'));
    EXPECT_EQ(seen[2].loan, QStringLiteral("300       "));
    EXPECT_FALSE(QFile::exists(RequestFile()));
    EXPECT_EQ(fresh.terminations, 1);
    EXPECT_FALSE(dm().dbLOANS.Connected());
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
    // The tables are looked at on an open connection, so an empty list means that the run closed
    // them, not merely that the connection is down.
    Reconnect();
    EXPECT_TRUE(OpenNow().isEmpty()) << OpenNow().join(",").toStdString();
}

// Each line handled leaves the file before the next is dispatched: a run
// killed at line 2 of 3 leaves lines 2 and 3, and the run after it mails
// only those.
TEST_F(NortavelRun, AHandledLineLeavesTheFileSoARerunAfterAKillMailsOnlyTheRest)
{
    const QStringList lines = {"100       101/01/202401/31/2024", "200       302/01/202402/29/2024",
                               "300       603/20/202403/20/2024"};
    WriteRequests(lines);
    {
        // Built by hand, not through RunNortavel, because KilledAfterLine has to be set between
        // construction and DoCreate.
        nortavel::TfmNortavelForm form(app, dm(), nvars, *binding, nullptr, RecordingDispatch());
        form.KilledAfterLine = [](int number) { return number == 2; };
        form.DoCreate();
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(fileWhenDispatched[0], lines);
    EXPECT_EQ(fileWhenDispatched[1], lines.mid(1));
    EXPECT_EQ(RequestFileLines(), lines.mid(1));  // line 2 was under way when the run died
    // The killed run stops short of its usual end, so the program was not asked to terminate.
    EXPECT_EQ(fresh.terminations, 0);

    seen.clear();
    fileWhenDispatched.clear();
    RunNortavel(RecordingDispatch());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].loan, QStringLiteral("200       "));
    EXPECT_EQ(seen[1].loan, QStringLiteral("300       "));
    EXPECT_EQ(fileWhenDispatched[1], lines.mid(2));
    EXPECT_FALSE(QFile::exists(RequestFile()));
    EXPECT_EQ(fresh.terminations, 1);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
}

// Type 9 has no entry in the dispatch: its line is dropped without a message and the next one
// still goes. A rate letter opens RATEINDEX but not the statement's PROPERTY and TRANSACTIONS.
TEST_F(NortavelRun, RateLetterTablesAndUnknownTypes)
{
    WriteRequests({"100       901/01/202401/31/2024", "100       7P         03/01/2024"});
    RunNortavel(RecordingDispatch());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, QLatin1Char('7'));
    EXPECT_EQ(seen[0].openTables, QStringList({"LOANS", "DAILY", "RATEINDEX"}));
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(QFile::exists(RequestFile()));
}

TEST_F(NortavelRun, WithoutARequestFileTheProgramEndsSilently)
{
    RunNortavel(RecordingDispatch());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(fresh.terminations, 1);
    // The basis is 365 as long as no payoff line has read another from SYSTEMPARAMETERS.
    EXPECT_EQ(nvars.InterestDayBasis, 365);
}

TEST_F(NortavelRun, LineWhoseDateIsNoDateIsReportedAndDropped)
{
    WriteRequests({"100       301/01/202401/31/2024", "200       301/01/2024          ",
                   "300       301/01/202401/31/2024"});
    RunNortavel(RecordingDispatch());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].loan, QStringLiteral("100       "));
    EXPECT_EQ(seen[1].loan, QStringLiteral("300       "));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains(QLatin1String("Line 2 of EMAIL.TXT"))) << boxes.Last().text.toStdString();
    EXPECT_TRUE(boxes.Last().text.contains(QLatin1String("200       301/01/2024"))) << boxes.Last().text.toStdString();
    EXPECT_FALSE(QFile::exists(RequestFile()));
    EXPECT_EQ(fresh.terminations, 1);
}

// Reading and deleting fail separately, each with its own message in that order, and the program
// still ends.
TEST_F(NortavelRun, RequestFileThatCannotBeReadOrRemovedIsNamed)
{
    // A folder in the file's place: it neither reads nor deletes as a file.
    ASSERT_TRUE(QDir(app.InstallationFolder).mkdir(QLatin1String(email::kRequestFileName)));
    RunNortavel(RecordingDispatch());
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(boxes.Count(), 2) << boxes.Texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.Texts().at(0).startsWith(QStringLiteral("The request file %1 cannot be read").arg(RequestFile())));
    EXPECT_EQ(boxes.Texts().at(1),
              QStringLiteral("The request file %1 cannot be deleted; remove it by hand.").arg(RequestFile()));
    EXPECT_EQ(fresh.terminations, 1);
}

// The throwing entry records nothing, so the one entry in seen is the line after the failure. The
// message is the exception's text with a full stop added, and the tables are closed after a
// failure too.
TEST_F(NortavelRun, AnErrorOfOneFormDoesNotStopTheNext)
{
    auto dispatch = RecordingDispatch();
    for (auto& entry : dispatch)
        if (entry.type == QLatin1Char('3'))
            entry.run = [](nortavel::MailerContext, QWidget*) { throw text::Exception(QStringLiteral("Report failed")); };
    WriteRequests({"100       301/01/202401/31/2024", "300       603/20/202403/20/2024"});
    RunNortavel(dispatch);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, QLatin1Char('6'));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, QStringLiteral("Report failed."));
    Reconnect();
    EXPECT_TRUE(OpenNow().isEmpty());
}

} // namespace
