// The fixed-width record builder: fill, placing and cutting of each kind of
// field, the table checked against the record's length, lines in CR LF; and
// the interface clock driving the forms' today.
#include "interfaces/common/FixedWidthRecord.h"
#include "interfaces/common/InterfaceClock.h"
#include "platform/forms/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace interfaces;

TEST(FixedWidthRecord, FillsPlacesAndCutsEachKindOfField)
{
    struct Case {
        RecordField field;
        QString value;
        QString expected;
    } const cases[] = {
        {Text(1, 5), "AB", "AB   "},
        {Text(1, 5), "ABCDEFG", "ABCDE"},
        {Number(1, 6), "42", "000042"},
        {Number(1, 6), "", "000000"},
        {RightText(1, 6), "1234", "  1234"},
        {Text(1, 3), "", "   "},
    };
    for (const Case& c : cases) {
        const RecordLayout layout(c.field.Width(), {c.field});
        EXPECT_EQ(layout.Record({c.value}), c.expected) << c.value.toStdString();
    }
}

TEST(FixedWidthRecord, FixedFieldsTakeNoValueAndLinesEndInCrLf)
{
    const RecordLayout layout(12, {Fixed(1, 1, "8"), Number(2, 4), Blanks(5, 6), Text(7, 12)});
    EXPECT_EQ(layout.ValueCount(), 2);
    EXPECT_EQ(layout.Record({"7", "NAME"}), "8007  NAME  ");
    EXPECT_EQ(layout.Line({"7", "NAME"}), QByteArray("8007  NAME  \r\n"));
    EXPECT_THROW(layout.Record({"7"}), std::logic_error);
}

TEST(FixedWidthRecord, TheTableIsCheckedAgainstTheRecordsLength)
{
    EXPECT_NO_THROW(RecordLayout(10, {Text(1, 4), Number(5, 10)}));
    // A gap, an overlap, a short and a long table, a fixed value too wide.
    EXPECT_THROW(RecordLayout(10, {Text(1, 4), Number(6, 10)}), std::logic_error);
    EXPECT_THROW(RecordLayout(10, {Text(1, 5), Number(5, 10)}), std::logic_error);
    EXPECT_THROW(RecordLayout(10, {Text(1, 4), Number(5, 9)}), std::logic_error);
    EXPECT_THROW(RecordLayout(10, {Text(1, 4), Number(5, 11)}), std::logic_error);
    EXPECT_THROW(RecordLayout(3, {Fixed(1, 3, "ABCD")}), std::logic_error);
}

TEST(InterfaceClock, ASetMomentIsTodayAndNowAndTheFormsToday)
{
    Clock clock;
    forms::Application app;
    clock.Drive(app.Clock);
    clock.Set(QDateTime(QDate(2024, 3, 15), QTime(10, 5)));
    EXPECT_EQ(clock.Today(), QDate(2024, 3, 15));
    EXPECT_EQ(clock.Now().time(), QTime(10, 5));
    EXPECT_EQ(app.Clock.Today(), QDate(2024, 3, 15));
    clock.Reset();
    EXPECT_EQ(app.Clock.Today(), QDate::currentDate());
}

} // namespace
