#pragma once
// The main of a benchmark over N loans in a month: the offscreen platform,
// "--loans N", then BENCH on a new SQLite installation in a temporary folder
// and, when LOANS_TEST_PG names a server, on a fresh PostgreSQL database;
// an error is printed to stderr and ends the run with 1.
#include "platform/db/ConnectionSettings.h"
#include "testsupport/TestConnection.h"

#include "LoansOption.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <functional>

inline int BenchOnBothDatabases(int argc, char** argv, const char* program, const char* month,
                                const std::function<void(const QString& folder, int loans)>& bench)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int loans = LoansOption(application.arguments(), program);
    if (loans == 0) return 2;

    try {
        // BENCH_DATABASE=postgres leaves SQLite out (one database at a time on a large book).
        if (qEnvironmentVariable("BENCH_DATABASE") != QLatin1String("postgres")) {
            QTemporaryDir folder;
            std::printf("sqlite, %d loans, %s:\n", loans, month);
            bench(folder.path(), loans);
        }
        if (testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres, %d loans, %s:\n", loans, month);
            bench(folder.path(), loans);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
    return 0;
}
