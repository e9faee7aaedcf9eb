#pragma once
// Reading and writing the files of the project tests whole.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace rave::testfiles {

// The file's bytes; "<missing>" when it cannot be read.
inline QByteArray Read(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void WriteText(const QString& name, const QByteArray& text)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace rave::testfiles
