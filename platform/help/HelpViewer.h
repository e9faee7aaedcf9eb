#pragma once
// The help viewer: a program opens its help file at a context number
// (0 = the contents).
#include <QString>

namespace help {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void ShowContext(const QString& helpFile, int context) = 0;
    // Why the last ShowContext showed nothing; empty after a success. The
    // caller shows it in a message box.
    const QString& ErrorText() const { return errorText_; }

protected:
    void SetErrorText(const QString& text) { errorText_ = text; }

private:
    QString errorText_;
};

} // namespace help
