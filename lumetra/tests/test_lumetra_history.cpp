// Investor History Processing as the user runs it (an investor selected, a
// begin date typed, OK): the calls of the run in order with their values,
// against a registry that records every call and passes it on; the dates
// refused before anything runs; a failing step that takes the whole run,
// its "I" log row included, back with it.
#include "LumetraFixture.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/text/Dates.h"
#include "server/RecordProcedures.h"
#include "shared/tests/RecordingProcedures.h"

namespace {

const QString kTenBlanks = QStringLiteral("          ");

class LumetraHistory : public LumetraFixture {
protected:
    void SetUp() override {
        LumetraFixture::SetUp();
        if (IsSkipped()) return;
        server::RegisterAllProcedures(real);
        Db().SetProcedures(&rec.Registry());
        Investor("INV1", "Able");
        Balance("INV1", 2024, 1);
    }
    void RunHistory(const QDate& today, const QString& begin) {
        app.Clock.Set(today);
        Open();
        ClickInvestor("INV1");
        Then("fmLUPO0211", [begin](forms::Form& f) {
            EXPECT_EQ(f.Caption(), "Investor History Processing");
            Enter(f, "deBeginDate", begin);
            Press(f, "OKBtn");
        });
        Run("InvestorHistoryProcessing");
        EXPECT_TRUE(script.empty());
        EXPECT_TRUE(Db().InTransaction());  // the window's, begun again by the refresh
    }
    static QString Log(const QDate& today, const QDate& begin, const QDate& end) {
        return QString("LOG(\"I\", %1, \"%2\", %3, %4)")
            .arg(text::DateToStr(today), kTenBlanks, text::DateToStr(begin), text::DateToStr(end));
    }
    static QString Daily(const QDate& day, bool monthEnd) {
        return QString("IDAILY(%1, %2, \"%3\")")
            .arg(text::DateToStr(QDate(day.year(), day.month(), 1)), text::DateToStr(day), monthEnd ? "1" : "0");
    }
    static QString Update(int year, int month) {
        const QDate first(year, month, 1);
        return QString("IUPDATE(%1, %2)").arg(text::DateToStr(first), text::DateToStr(first.addMonths(1).addDays(-1)));
    }

    db::ProcedureRegistry real;
    RecordingProcedures rec{&real};
};

TEST_F(LumetraHistory, TheRunCallsTheInvestorStepsFromTheFirstOfTheMonthThroughYesterday) {
    struct Case {
        const char* name;
        QDate today;
        const char* begin;
        QStringList calls;
    };
    // Begin 03/15 with today 03/20: February brought up to date, the days of March to the 19th.
    QStringList march = {Update(2024, 2), Log(QDate(2024, 3, 20), QDate(2024, 2, 1), QDate(2024, 3, 19))};
    for (int day = 1; day <= 19; ++day) march << Daily(QDate(2024, 3, day), false);
    // Begin 01/10 with today 03/02 of a leap year: December before, January and
    // February to their ends, each month closed after its last day, then March 1.
    QStringList leap = {Update(2023, 12), Log(QDate(2024, 3, 2), QDate(2023, 12, 1), QDate(2024, 3, 1))};
    for (QDate d(2024, 1, 1); d <= QDate(2024, 3, 1); d = d.addDays(1)) {
        leap << Daily(d, d.day() == d.daysInMonth());
        if (d.addDays(1).day() == 1) leap << Update(d.year(), d.month()) << QString("IMONTHLY(%1, 2024)").arg(d.month());
    }
    // Begin today, the first of a month: the month before, the log to yesterday, one day.
    const QStringList first = {Update(2024, 4), Log(QDate(2024, 5, 1), QDate(2024, 4, 1), QDate(2024, 4, 30)),
                               Daily(QDate(2024, 5, 1), false)};
    const Case cases[] = {
        {"MidMonth", QDate(2024, 3, 20), "03/15/2024", march},
        {"LeapYear", QDate(2024, 3, 2), "01/10/2024", leap},
        {"TodayTheFirst", QDate(2024, 5, 1), "05/01/2024", first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.Clear();
        boxes.Clear();
        RunHistory(c.today, c.begin);
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("; ").toStdString();
        EXPECT_EQ(rec.Calls(), c.calls);
        EXPECT_EQ(Value("select count(*) from PROCESSINGLOG where PROCESSINGTYPECODE = 'I' and PROCESSINGDATE = :D",
                        {c.today})
                      .toInt(),
                  1);
    }
}

TEST_F(LumetraHistory, ABeginDateThatIsNoDateOrLiesAfterTodayCallsNothing) {
    struct Case {
        const char* begin;
        const char* refusal;
        const char* error;
    } const cases[] = {
        {"03/21/2024", "Invalid Begin Date Greater Than Today", nullptr},
        {"13/40/2024", nullptr, "Invalid History Processing Begin Date."},
        {"soon", nullptr, "Invalid History Processing Begin Date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        rec.Clear();
        boxes.Clear();
        RunHistory(QDate(2024, 3, 20), c.begin);
        EXPECT_TRUE(rec.Calls().isEmpty()) << rec.Calls().join("; ").toStdString();
        EXPECT_EQ(Refusals(), c.refusal ? QStringList{c.refusal} : QStringList{});
        EXPECT_EQ(Errors(), c.error ? QStringList{c.error} : QStringList{});
        EXPECT_EQ(Count("PROCESSINGLOG"), 0);
    }
}

TEST_F(LumetraHistory, AFailingDailyStepLeavesNoLogRowAndNothingOfTheRun) {
    rec.FailAt("IDAILY", 5);
    RunHistory(QDate(2024, 3, 20), "03/15/2024");
    EXPECT_EQ(Errors(), QStringList{"IDAILY failed."});
    EXPECT_EQ(rec.CallsOf("IDAILY").size(), 5);
    EXPECT_EQ(rec.CallsOf("LOG").size(), 1);
    EXPECT_EQ(Count("PROCESSINGLOG"), 0);
    EXPECT_EQ(Count("INVESTORBALANCES"), 1);
}

} // namespace
