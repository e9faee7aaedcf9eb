/*
 * Keeps value_ within N UTF-16 code units by passing each stored text through left(N); the const
 * char* forms decode UTF-8 first and then take the QString path.
 */
#pragma once
// A text variable of at most N characters; a longer value is cut when stored.
#include <QString>

template <int N>
class ShortString {
public:
    ShortString() = default;
    ShortString(const QString& value) : value_(value.left(N)) {}
    ShortString(const char* value) : ShortString(QString::fromUtf8(value)) {}
    ShortString& operator=(const QString& value) {
        value_ = value.left(N);
        return *this;
    }
    ShortString& operator=(const char* value) { return *this = QString::fromUtf8(value); }
    operator const QString&() const { return value_; }
    const QString& Value() const { return value_; }
    bool IsEmpty() const { return value_.isEmpty(); }
    // The other text is not cut: a ShortString<3> given "abcd" holds "abc" and does not equal
    // "abcd".
    bool operator==(const QString& other) const { return value_ == other; }
    bool operator==(const char* other) const { return value_ == QString::fromUtf8(other); }

private:
    QString value_;
};
