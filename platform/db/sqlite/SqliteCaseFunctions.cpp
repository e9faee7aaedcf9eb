/*
 * Adds SQL functions to an open SQLite connection through the raw handle beneath Qt's driver.
 * RegisterFunctions fetches the handle and creates the case functions, CENTS and an entry for each
 * program function. SQLite then calls back while it runs a statement: Folded and Cents work on its
 * values directly, while CallProgramFunction finds its target in the user data and hands it a
 * SqliteCall. The registrations belong to one connection, so each new connection needs them before
 * a statement relies on them.
 */
#include "platform/db/sqlite/SqliteCaseFunctions.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ProgramFunctions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>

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
    // The text is fetched before the size, because the fetch may convert the value to UTF-8 and
    // the byte count must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    // SQL null has been dealt with above, so a null pointer here means the conversion ran out of
    // memory.
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    bool ascii = true;
    // In UTF-8 a byte of 0x80 or more belongs to a letter outside ASCII, which the byte loop below
    // cannot fold; one such byte sends the whole text through QString.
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
        // SQLite takes over the buffer and frees it with sqlite3_free, so it must come from
        // sqlite3_malloc. The size excludes the closing zero.
        sqlite3_result_text(context, out, size, sqlite3_free);
        return;
    }
    const QString unicode = QString::fromUtf8(text, size);
    // The result may differ in length from the input, as "ß" becomes "SS" in upper case, so its
    // own size is passed on.
    const QByteArray result = (fold == Fold::Upper ? unicode.toUpper() : unicode.toLower()).toUtf8();
    // TRANSIENT makes SQLite copy the bytes, which are gone when this function returns.
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

// CENTS(V): V rounded to cents as Dialect::WrittenOutCents works it on
// SQLite, step for step, so each gives the same double to the bit; at once
// where the written-out form interprets some forty operations a value.
void Cents(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const double value = sqlite3_value_double(argv[0]);
    const double hundredfold = std::fabs(value) * 100;
    // The short way is taken only when the cents are clearly off a half, where adding 0.5 and
    // cutting cannot pick the wrong side. For 12.344 the cents are 1234.4, 0.1 from the half, and
    // 1234.9 is cut to 1234, giving 12.34.
    if (std::fabs(value) < 100000 &&
        std::fabs(hundredfold - static_cast<double>(CastToInteger(hundredfold)) - 0.5) > 0.000001) {
        const qint64 nearest = CastToInteger(hundredfold + 0.5);
        sqlite3_result_double(context, static_cast<double>(value < 0 ? -nearest : nearest) / 100.0);
        return;
    }
    // Near a half cent, or large: the cents snapped to six places as
    // round(V * 100, 6) does it (SQLite's own printf, read back), then half
    // to even.
    double snapped = value * 100;
    // Beyond these bounds a double has no fraction left, so there is nothing to snap.
    if (snapped >= -4503599627370496.0 && snapped <= 4503599627370496.0) {
        char* text = sqlite3_mprintf("%.*f", 6, snapped);
        if (!text) {
            sqlite3_result_error_nomem(context);
            return;
        }
        snapped = std::strtod(text, nullptr);
        sqlite3_free(text);
    }
    snapped = std::fabs(snapped);
    const qint64 whole = CastToInteger(snapped);
    const double part = snapped - static_cast<double>(whole);
    // A tie adds the remainder of WHOLE by 2, which moves an odd number up and leaves an even one:
    // 2.345 snaps to 234.5 and gives 2.34, 2.355 snaps to 235.5 and gives 2.36.
    const qint64 rounded = whole + (part > 0.5 ? 1 : part < 0.5 ? 0 : whole % 2);
    // The sign comes from VALUE, since SNAPPED lost it above.
    sqlite3_result_double(context, static_cast<double>(value < 0 ? -rounded : rounded) / 100.0);
}

// A program function's call over SQLite's own values.
class SqliteCall final : public FunctionCall {
public:
    // Both pointers are borrowed from SQLite and hold only during the callback, so a SqliteCall
    // must not outlive it.
    SqliteCall(sqlite3_context* context, sqlite3_value** argv) : context_(context), argv_(argv) {}
    bool IsNull(int i) const override { return sqlite3_value_type(argv_[i]) == SQLITE_NULL; }
    qint64 Integer(int i) const override { return sqlite3_value_int64(argv_[i]); }
    double Real(int i) const override { return sqlite3_value_double(argv_[i]); }
    QByteArrayView Text(int i) const override
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv_[i]));
        // A null argument reads as an empty view, so only IsNull tells it from empty text. The
        // view points into SQLite's memory and is not a copy.
        return text ? QByteArrayView(text, sqlite3_value_bytes(argv_[i])) : QByteArrayView();
    }
    void ReturnNull() override { sqlite3_result_null(context_); }
    void ReturnInteger(qint64 value) override { sqlite3_result_int64(context_, value); }
    void ReturnReal(double value) override { sqlite3_result_double(context_, value); }
    void ReturnText(QByteArrayView text) override
    {
        // The bytes are copied, so TEXT may be a temporary of the function. A view with a null
        // pointer makes the result SQL null.
        sqlite3_result_text(context_, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_context* context_;
    sqlite3_value** argv_;
};

void CallProgramFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    SqliteCall call(context, argv);
    // The user data is the function pointer that RegisterFunctions stored. If the function returns
    // nothing through the call, SQLite's result is null.
    reinterpret_cast<ProgramFunction>(sqlite3_user_data(context))(call);
}

sqlite3* Handle(QSqlDatabase& connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    // The driver hands out an untyped QVariant, so the type name is checked before the cast below
    // reads the pointer stored inside it.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("The SQLite driver gave no handle to register the program's functions on"));
    return *static_cast<sqlite3* const*>(handle.constData());
}

using Callback = void (*)(sqlite3_context*, int, sqlite3_value**);

// Deterministic, so indexes and the planner may use it.
void Create(sqlite3* database, const char* name, int arguments, Callback callback, void* data = nullptr)
{
    // INNOCUOUS keeps the functions usable in views, triggers and index expressions when
    // trusted_schema is off. SQLite gets no destructor for DATA, so DATA must stay valid as long
    // as the connection.
    if (sqlite3_create_function_v2(database, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   data, callback, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("SQLite refused the function %1: %2")
                                .arg(QLatin1String(name), QString::fromUtf8(sqlite3_errmsg(database))));
}

} // namespace

void RegisterFunctions(QSqlDatabase& connection)
{
    sqlite3* database = Handle(connection);
    // The same name and argument count replace SQLite's own UPPER and LOWER on this connection. An
    // index on UPPER(...) must be written and read with the same folding, or letters such as "ü"
    // miss their entries.
    Create(database, "UPPER", 1, &Folded<Fold::Upper>);
    Create(database, "LOWER", 1, &Folded<Fold::Lower>);
    Create(database, "CENTS", 1, &Cents);
    // All program functions share one callback and differ only in the pointer passed as user data.
    for (const ProgramFunctionEntry& f : ProgramFunctions())
        Create(database, f.name, f.arguments, &CallProgramFunction, reinterpret_cast<void*>(f.function));
}

} // namespace db
