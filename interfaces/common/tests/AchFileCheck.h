#pragma once
// The one reader every test that writes an ACH file parses it back with:
// each line 94 characters and CR LF; file header, batch header, entries,
// batch control and file control in that order; the entry count, the hash
// and the debit and credit totals recomputed from the entries and equal in
// batch and file control; the block count; and the records a multiple of
// ten, all filled with "9"s after the file control.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace achtest {

struct AchRecords {
    QStringList records;  // without their line ends
    QStringList entries;  // the entry detail records
    QString batchControl;
    QString fileControl;
    int fillers = 0;
};

inline QString Digits(qint64 value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

inline AchRecords CheckAchFile(const QByteArray& file)
{
    AchRecords r;
    const QString text = QString::fromLatin1(file);
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n"))) << "the last line has no CR LF";
    QStringList lines = text.split(QLatin1String("\r\n"));
    lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 94) << "line " << i + 1;
        EXPECT_FALSE(lines[i].contains(QLatin1Char('\n')) || lines[i].contains(QLatin1Char('\r'))) << "line " << i + 1;
    }
    r.records = lines;
    if (lines.size() < 4) {
        ADD_FAILURE() << "an ACH file has at least four records, this one " << lines.size();
        return r;
    }
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("101"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("5200"))) << lines[1].toStdString();
    int i = 2;
    while (i < lines.size() && lines[i].startsWith(QLatin1Char('6'))) r.entries << lines[i++];
    if (i + 1 >= lines.size()) {
        ADD_FAILURE() << "no batch and file control after the entries";
        return r;
    }
    r.batchControl = lines[i];
    r.fileControl = lines[i + 1];
    EXPECT_TRUE(r.batchControl.startsWith(QLatin1String("8200"))) << r.batchControl.toStdString();
    EXPECT_TRUE(r.fileControl.startsWith(QLatin1String("9000001"))) << r.fileControl.toStdString();
    for (int f = i + 2; f < lines.size(); ++f) {
        EXPECT_EQ(lines[f], QString(94, QLatin1Char('9'))) << "filler line " << f + 1;
        ++r.fillers;
    }
    EXPECT_EQ(lines.size() % 10, 0) << lines.size() << " records";
    EXPECT_LT(r.fillers, 10);

    qint64 hash = 0, debit = 0, credit = 0;
    for (int e = 0; e < r.entries.size(); ++e) {
        const QString& entry = r.entries[e];
        hash += entry.mid(3, 8).toLongLong();
        const qint64 cents = entry.mid(29, 10).toLongLong();
        const QString code = entry.mid(1, 2);
        EXPECT_TRUE(code == QLatin1String("27") || code == QLatin1String("22")) << entry.toStdString();
        (code == QLatin1String("27") ? debit : credit) += cents;
        EXPECT_EQ(entry.mid(78, 1), QLatin1String("0"));
        EXPECT_EQ(entry.mid(79, 8), lines[1].mid(79, 8)) << "trace number's ODFI";
        EXPECT_EQ(entry.mid(87, 7), Digits(e + 1, 7)) << "trace number's sequence";
    }
    hash %= 10000000000LL;
    const int n = int(r.entries.size());
    EXPECT_EQ(r.batchControl.mid(4, 6), Digits(n, 6));
    EXPECT_EQ(r.batchControl.mid(10, 10), Digits(hash, 10));
    EXPECT_EQ(r.batchControl.mid(20, 12), Digits(debit, 12));
    EXPECT_EQ(r.batchControl.mid(32, 12), Digits(credit, 12));
    EXPECT_EQ(r.batchControl.mid(44, 10), lines[1].mid(40, 10)) << "company identification";
    EXPECT_EQ(r.batchControl.mid(79, 8), lines[1].mid(79, 8));
    EXPECT_EQ(r.fileControl.mid(7, 6), Digits((n + 4 + 9) / 10, 6));
    EXPECT_EQ(r.fileControl.mid(13, 8), Digits(n, 8));
    EXPECT_EQ(r.fileControl.mid(21, 10), r.batchControl.mid(10, 10));
    EXPECT_EQ(r.fileControl.mid(31, 12), r.batchControl.mid(20, 12));
    EXPECT_EQ(r.fileControl.mid(43, 12), r.batchControl.mid(32, 12));
    EXPECT_EQ(r.fileControl.mid(55), QString(39, QLatin1Char(' ')));
    return r;
}

} // namespace achtest
