#pragma once
// Employee passwords. The database keeps only a salted hash; every login of
// the suite checks what was typed with VerifyPassword, nothing else.
#include <QString>

namespace server {

// The most characters the login's and the employee forms' password boxes
// take: a longer password could never be typed at the login.
inline constexpr int kPasswordLength = 9;

// A libsodium crypto_pwhash_str hash (Argon2id, interactive limits) of the
// password exactly as typed. Each call draws a new salt. Throws
// text::Exception when the library cannot hash (out of memory).
QString HashPassword(const QString& password);

// True only when `typed` is the password whose hash is `stored`. Exact and
// case-sensitive. An empty stored value never matches, not even an empty box
// (the employee add form refuses an empty password; an employee stored
// without one gets one from the edit form), and neither does a stored value
// that is not a hash (a password must never be kept in the clear).
bool VerifyPassword(const QString& typed, const QString& stored);

// A random password of `length` letters and digits (no look-alikes such as
// 0/O or 1/l), for a first administrator who was given none.
QString GeneratePassword(int length = kPasswordLength);

} // namespace server
