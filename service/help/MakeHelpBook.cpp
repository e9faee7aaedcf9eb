// Writes the help book of service at build time:
//   service_helpbook <topics.txt> <book folder>
#include "service/help/HelpBook.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: service_helpbook TOPICS BOOK-FOLDER\n");
        return 2;
    }
    const QStringList errors = service::WriteHelpBook(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    for (const QString& e : errors) std::fprintf(stderr, "%s\n", qPrintable(e));
    return errors.isEmpty() ? 0 : 1;
}
