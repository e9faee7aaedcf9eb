/*
 * Hashes, checks and generates passwords with libsodium. Each path calls InitialiseSodium before
 * its first library call, and hashing and checking both encode as UTF-8, so the same characters
 * give the same bytes.
 */
#include "server/Passwords.h"

#include "platform/text/Exception.h"

#include <sodium.h>

namespace server {
namespace {

void InitialiseSodium()
{
    // sodium_init is idempotent and thread-safe; below 0 the library is unusable.
    if (sodium_init() < 0) throw text::Exception("The password library could not be initialised");
}

} // namespace

QString HashPassword(const QString& password)
{
    InitialiseSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw text::Exception("The password could not be hashed");
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& typed, const QString& stored)
{
    // A hash holds no blanks: trailing ones can only come from a fixed-width read.
    const QByteArray hash = stored.trimmed().toLatin1();
    if (hash.isEmpty() || !hash.startsWith("$argon2")) return false;
    InitialiseSodium();
    const QByteArray bytes = typed.toUtf8();
    // The salt and cost limits are read from the stored string, so hashes made under other limits
    // still verify.
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

QString GeneratePassword(int length)
{
    InitialiseSodium();
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    // Without the closing zero byte there are 57 characters, so randombytes_uniform draws an index
    // from 0 to 56, each equally likely.
    const auto size = static_cast<uint32_t>(sizeof(alphabet) - 1);
    QString password;
    for (int i = 0; i < length; ++i) password += QLatin1Char(alphabet[randombytes_uniform(size)]);
    return password;
}

} // namespace server
