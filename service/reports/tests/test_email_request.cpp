// The request line byte for byte, the request file, and the dates read back
// the way the e-mail program reads them, whatever the workstation's locale.
#include "service/reports/EmailRequest.h"

#include "platform/text/Dates.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using email::RequestFields;
using email::RequestLine;

// One row of the table below: the arguments handed to RequestLine and the exact text expected
// back. The label reaches SCOPED_TRACE, so a failure says which row it came from.
struct LineCase {
    const char* what;
    QString loan;
    QChar type;
    RequestFields fields;
    QString line;
};

TEST(RequestLine, IsThirtyOneCharactersOfFixedFields) {
    const QDate jan1(2024, 1, 1), jan31(2024, 1, 31), payoff(2024, 7, 4);
    const LineCase cases[] = {
        {"statement", "12345", '1', RequestFields::Dates(jan1, jan31), "12345     101/01/202401/31/2024"},
        {"ten characters, then the digit", "ABCDE12345", '3', RequestFields::Dates(jan1, jan31),
         "ABCDE12345301/01/202401/31/2024"},
        {"a longer loan is cut", "ABCDE123456789", '4', RequestFields::Dates(jan1, jan31),
         "ABCDE12345401/01/202401/31/2024"},
        {"payoff date twice", "77", '2', RequestFields::Dates(payoff, payoff), "77        207/04/202407/04/2024"},
        {"rate index of one", "12345", '7', RequestFields::RateIndex("1", jan31), "12345     71         01/31/2024"},
        {"rate index of two", "12345", '7', RequestFields::RateIndex("12", jan31), "12345     712        01/31/2024"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString line = RequestLine(c.loan, c.type, c.fields);
        EXPECT_EQ(line, c.line);
        // Ten columns of loan, one of type and two fields of ten make 31. Loan "12345" is padded
        // with five blanks, so its type digit still lands in column 11.
        EXPECT_EQ(line.size(), 31);
    }
    // Type 7: the code in columns 12-21, the date in 22-31.
    const QString rate = RequestLine("12345", '7', RequestFields::RateIndex("12", jan31));
    // QString counts from 0, so column 12 is index 11 and column 22 is index 21.
    EXPECT_EQ(rate.mid(11, 10), "12        ");
    EXPECT_EQ(text::StrToDate(rate.mid(21, 10)), jan31);
}

TEST(RequestLine, DatesUseTheSlashUnderAnyLocaleAndReadBack) {
    // A default-constructed QLocale holds the current default. It is put back at the end because
    // setDefault acts on the whole process and would reach later tests; the EXPECT checks between
    // do not return early, so a mismatch still gets there.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // "." separates its dates
    const QString line = RequestLine("12345", '1', RequestFields::Dates(QDate(2024, 1, 1), QDate(2024, 1, 31)));
    EXPECT_EQ(line.mid(11), "01/01/202401/31/2024");
    EXPECT_EQ(text::StrToDate(line.mid(11, 10)), QDate(2024, 1, 1));
    EXPECT_EQ(text::StrToDate(line.mid(21, 10)), QDate(2024, 1, 31));
    QLocale::setDefault(saved);
}

TEST(RequestFile, HoldsTheLineAndCrLfAndReplacesAnOldOne) {
    QTemporaryDir folder;
    const QString path = email::RequestFilePath(folder.path());
    EXPECT_TRUE(path.endsWith("/EMAIL.TXT"));
    // Longer than the second line on purpose: if the second write did not truncate the file, the
    // tail of this one would follow the CR LF.
    email::WriteRequestFile(folder.path(), "OLD LINE THAT IS LONGER THAN THE NEW ONE, MUCH LONGER");
    email::WriteRequestFile(folder.path(), "12345     101/01/202401/31/2024");
    QFile f(path);
    // Opened without QIODevice::Text, which would turn CR LF into a bare LF on reading and hide
    // the line ending under test.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, QByteArray("12345     101/01/202401/31/2024\r\n"));
    EXPECT_EQ(bytes.size(), 33);
    // Windows refuses to delete a file that is still open, so the handle goes first.
    f.close();
    email::DeleteRequestFile(folder.path());
    EXPECT_FALSE(QFile::exists(path));
    email::DeleteRequestFile(folder.path());  // none left: nothing to do
}

TEST(RequestFile, ThatCannotBeCreatedIsAnInputOutputError) {
    QTemporaryDir folder;
    // filePath only joins the names and creates nothing, so the folder really is absent.
    const QString missing = folder.filePath("no such folder");
    try {
        email::WriteRequestFile(missing, "12345     101/01/202401/31/2024");
        ADD_FAILURE() << "no error";
    } catch (const email::EInOutError& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("EMAIL.TXT"), -1) << e.what();
    }
}

TEST(RequestWaitBound, IsTheInstallationsSettingInMinutes) {
    QTemporaryDir folder;
    // With no loans.ini in the folder the bound is ten minutes.
    EXPECT_EQ(email::WaitBound(folder.path()), std::chrono::minutes(10));
    QFile ini(folder.filePath("loans.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Email]\nwaitminutes=2\n");
    // Closing flushes the buffered text to disk. The second call must then give 2, so the earlier
    // 10 may not be remembered for the folder.
    ini.close();
    EXPECT_EQ(email::WaitBound(folder.path()), std::chrono::minutes(2));
}

} // namespace
