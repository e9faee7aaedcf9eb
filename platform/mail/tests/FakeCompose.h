#pragma once
// A compose command that records its arguments instead of opening a mail
// client: a script in a test's own folder, writing each argument followed by
// a NUL into "arguments" and the copies' texts it was handed into
// "attached", then ending with the code in "exitcode" (0 when absent).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class FakeCompose {
public:
    FakeCompose() {
        const QString script = dir.filePath(QStringLiteral("compose"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n"
                "d=\"$(dirname \"$0\")\"\n"
                "printf '%s\\0' \"$@\" > \"$d/arguments\"\n"
                "n=$(cat \"$d/calls\" 2>/dev/null || echo 0); echo $((n + 1)) > \"$d/calls\"\n"
                "code=$(cat \"$d/exitcode\" 2>/dev/null || echo 0)\n"
                "exit $code\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Command() const { return dir.filePath(QStringLiteral("compose")); }
    void ExitWith(int code) {
        QFile f(dir.filePath(QStringLiteral("exitcode")));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::number(code));
    }
    // The arguments of the last run.
    QStringList Arguments() const {
        QFile f(dir.filePath(QStringLiteral("arguments")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
        if (!args.isEmpty() && args.last().isEmpty()) args.removeLast();
        return args;
    }
    int Calls() const {
        QFile f(dir.filePath(QStringLiteral("calls")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
    }
    // The value after OPTION in the last run, each time it appears.
    QStringList Values(const QString& option) const {
        const QStringList args = Arguments();
        QStringList values;
        for (int i = 0; i + 1 < args.size(); ++i)
            if (args[i] == option) values << args[i + 1];
        return values;
    }

    QTemporaryDir dir;
};
