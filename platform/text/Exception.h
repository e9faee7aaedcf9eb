#pragma once
// The application's base exception. Every error the suite raises on purpose
// (validation, conversion, database) derives from it, so the default error box
// can show any of them by its message.
#include <QString>
#include <stdexcept>

namespace text {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// Raised by the text conversions (StrToDate, StrToFloat, StrToInt) on text they cannot read.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

} // namespace text

// Validation exceptions are plain descendants of the base exception with no
// members of their own; each unit declares the ones it raises with this macro.
#define DECLARE_VALIDATION_EXCEPTION(Name)                 \
    class Name : public ::text::Exception {               \
    public:                                               \
        using ::text::Exception::Exception;               \
    }
