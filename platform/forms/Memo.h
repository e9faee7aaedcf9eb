#pragma once
// A multi-line edit box. Its text joins lines with CR LF, and a line break
// counts as those two characters against the maximum length, as the class
// library's memo counted it.
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

namespace forms {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    Memo(QWidget* parent, const QString& name, int maxLength = 0);

    QString Text() const;
    // Takes CR LF, LF or CR line breaks.
    void SetText(const QString& value);
    QStringList Lines() const;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }

    std::function<void()> OnChange;

    // TEXT with its line breaks as CR LF, cut to LENGTH characters (0: whole).
    static QString WindowsText(const QString& text, int length = 0);

private:
    void EnforceMaxLength();

    int maxLength_ = 0;
    bool enforcing_ = false;
};

} // namespace forms
