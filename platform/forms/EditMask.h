#pragma once
// The class library's edit masks ("!99/99/0000;1;_", "00000\ 9999;1; ")
// turned into Qt input masks, and the text a masked box gives back.
#include <QString>
#include <vector>

class QLineEdit;

namespace forms {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool IsEmpty() const { return inputMask_.isEmpty(); }
    // For QLineEdit::setInputMask.
    const QString& InputMask() const { return inputMask_; }
    // Whether the literals belong to the text ("1" in the mask's second part).
    bool SaveLiterals() const { return saveLiterals_; }
    QChar Blank() const { return blank_; }

    // The box's text as the class library gave it: every position kept,
    // a blank position as a space; without the literals when they are not
    // saved. Empty when nothing but literals was entered.
    QString TextOf(const QLineEdit& box) const;

private:
    QString inputMask_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
    std::vector<bool> literal_;  // per displayed position
};

} // namespace forms
