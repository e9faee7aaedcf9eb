/*
 * Checks how passwords are hashed, verified and generated. A hash made from a typed password goes
 * back into verification together with right, wrong, padded or malformed input, and just the exact
 * password may match. The tests share no state, so they can run in any order.
 */
#include "server/LoanSchema.h"
#include "server/Passwords.h"

#include <gtest/gtest.h>

namespace {

TEST(Passwords, HashVerifiesOnlyTheSamePasswordExactly)
{
    const QString stored = server::HashPassword(QStringLiteral("Secret9"));
    EXPECT_NE(stored, QStringLiteral("Secret9"));
    // A hash must fit the EMPLOYEEPASSWORD column, which has this width.
    EXPECT_LE(stored.size(), server::kPasswordHashWidth);
    EXPECT_TRUE(server::VerifyPassword(QStringLiteral("Secret9"), stored));
    for (const char* wrong : {"secret9", "SECRET9", "Secret9 ", " Secret9", "Secret", ""})
        EXPECT_FALSE(server::VerifyPassword(QString::fromLatin1(wrong), stored)) << wrong;
}

TEST(Passwords, EachHashHasItsOwnSalt)
{
    const QString a = server::HashPassword(QStringLiteral("same"));
    const QString b = server::HashPassword(QStringLiteral("same"));
    // With a random salt, equal passwords give different strings, so hashes can't be compared
    // directly; verification has to read the salt from the stored value.
    EXPECT_NE(a, b);
    EXPECT_TRUE(server::VerifyPassword(QStringLiteral("same"), a));
    EXPECT_TRUE(server::VerifyPassword(QStringLiteral("same"), b));
}

TEST(Passwords, StoredValuesThatAreNoHashNeverMatch)
{
    // An empty stored password, or one kept in the clear, must not log anybody in.
    EXPECT_FALSE(server::VerifyPassword(QString(), QString()));
    EXPECT_FALSE(server::VerifyPassword(QStringLiteral(""), QStringLiteral("         ")));
    EXPECT_FALSE(server::VerifyPassword(QStringLiteral("plain"), QStringLiteral("plain")));
    // Has the prefix of an Argon2id hash but no valid body, so a prefix check alone is not enough.
    EXPECT_FALSE(server::VerifyPassword(QStringLiteral("x"), QStringLiteral("$argon2id$garbage")));
}

TEST(Passwords, HashReadBackPaddedStillVerifies)
{
    const QString stored = server::HashPassword(QStringLiteral("pädagogik"));
    // A fixed-width column may return the hash filled with spaces. Those must be ignored in the
    // stored value, though a trailing space in the typed password still counts.
    EXPECT_TRUE(server::VerifyPassword(QStringLiteral("pädagogik"), stored.leftJustified(128)));
}

TEST(Passwords, GeneratedPasswordsAreRandomLettersAndDigits)
{
    const QString a = server::GeneratePassword();
    // As long as the login's password box takes, no longer.
    EXPECT_EQ(a.size(), server::kPasswordLength);
    EXPECT_EQ(server::kPasswordLength, 9);
    EXPECT_NE(a, server::GeneratePassword());
    for (QChar c : a) EXPECT_TRUE(c.isLetterOrNumber()) << a.toStdString();
    EXPECT_EQ(server::GeneratePassword(16).size(), 16);
}

} // namespace
