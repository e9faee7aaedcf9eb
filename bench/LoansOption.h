#pragma once
// The benchmarks' one option, "--loans N" (default 100000): the number of
// loans, or 0 after printing what is wrong to stderr.
#include <QStringList>

#include <cstdio>

inline int LoansOption(const QStringList& args, const char* program)
{
    int loans = 100000;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--loans") && i + 1 < args.size()) {
            bool ok = false;
            loans = args[++i].toInt(&ok);
            if (!ok || loans < 1) {
                std::fprintf(stderr, "--loans needs a positive number\n");
                return 0;
            }
        } else {
            std::fprintf(stderr, "usage: %s [--loans N]\n", program);
            return 0;
        }
    }
    return loans;
}
