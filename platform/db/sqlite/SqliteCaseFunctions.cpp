#include "platform/db/sqlite/SqliteCaseFunctions.h"

#include "platform/db/DatabaseError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>

#include <sqlite3.h>

namespace db {
namespace {

enum class Fold { Upper, Lower };

template <Fold fold>
void Folded(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i) ascii = (static_cast<unsigned char>(text[i]) < 0x80);
    if (ascii) {
        // Most names and codes: byte by byte, without a round trip through UTF-16.
        auto* out = static_cast<char*>(sqlite3_malloc(size + 1));
        if (!out) {
            sqlite3_result_error_nomem(context);
            return;
        }
        for (int i = 0; i < size; ++i) {
            const char c = text[i];
            if constexpr (fold == Fold::Upper)
                out[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
            else
                out[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        }
        out[size] = '\0';
        sqlite3_result_text(context, out, size, sqlite3_free);
        return;
    }
    const QString unicode = QString::fromUtf8(text, size);
    const QByteArray result = (fold == Fold::Upper ? unicode.toUpper() : unicode.toLower()).toUtf8();
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

} // namespace

void RegisterCaseFunctions(QSqlDatabase& connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("The SQLite driver gave no handle to register UPPER and LOWER on"));
    sqlite3* database = *static_cast<sqlite3* const*>(handle.constData());
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function_v2(database, "UPPER", 1, flags, nullptr, &Folded<Fold::Upper>, nullptr, nullptr,
                                   nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(database, "LOWER", 1, flags, nullptr, &Folded<Fold::Lower>, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("SQLite refused UPPER and LOWER: %1")
                                .arg(QString::fromUtf8(sqlite3_errmsg(database))));
}

} // namespace db
