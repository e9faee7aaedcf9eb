#pragma once
// A one-line edit box (prefix de): maximum length, password mode, read-only.
#include <QLineEdit>
#include <functional>

namespace forms {

class Edit : public QLineEdit {
    Q_OBJECT
public:
    Edit(QWidget* parent, const QString& name, int maxLength = 0);

    QString Text() const { return text(); }  // MaskEdit: with its mask's rules
    void SetText(const QString& value) { setText(value); }
    // 0: no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }
    // Typed characters are not shown (the password boxes).
    void SetPasswordChar(bool hidden) { setEchoMode(hidden ? Password : Normal); }

    // OnChange: the text changed, by typing or by the program.
    // OnExit: the focus left the box (Exit() does the same for tests).
    std::function<void()> OnChange;
    std::function<void()> OnExit;
    virtual void Exit();

protected:
    // The text changed; runs OnChange.
    virtual void Changed();
    void focusOutEvent(QFocusEvent* event) override;

private:
    int maxLength_ = 0;
};

} // namespace forms
