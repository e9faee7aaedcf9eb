/*
 * Keeps text with LF breaks inside the widget and hands it out with CR LF, measuring the maximum
 * length on the CR LF form. Typing past the limit is cut back before OnChange runs.
 */
#include "platform/forms/Memo.h"

#include "platform/forms/EventHost.h"


namespace forms {

Memo::Memo(QWidget* parent, const QString& name, int maxLength) : QPlainTextEdit(parent), maxLength_(maxLength)
{
    setObjectName(name);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Cutting the text changes it again; that inner signal is ignored, so one edit gives one
        // OnChange.
        if (enforcing_) return;
        EnforceMaxLength();
        Dispatch(this, OnChange);
    });
}

QString Memo::WindowsText(const QString& text, int length)
{
    QString normal = text;
    // Every break becomes LF first, or a CR LF would end up as two breaks.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normal.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (length > 0 && normal.size() > length) normal.truncate(length);
    return normal;
}

QString Memo::Text() const { return WindowsText(toPlainText()); }

void Memo::SetText(const QString& value)
{
    QString plain = WindowsText(value, maxLength_);
    // A cut can split a break: "ab", a break and "c" limited to 3 leaves "ab" and a lone CR, which
    // is dropped here.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).remove(QLatin1Char('\r'));
    setPlainText(plain);
}

QStringList Memo::Lines() const { return toPlainText().split(QLatin1Char('\n')); }

void Memo::SetMaxLength(int length)
{
    maxLength_ = length;
    EnforceMaxLength();
}

void Memo::EnforceMaxLength()
{
    if (maxLength_ <= 0 || Text().size() <= maxLength_) return;
    enforcing_ = true;
    SetText(Text());
    moveCursor(QTextCursor::End);
    enforcing_ = false;
}

} // namespace forms
